#include "screens/uFrmDatosGenerales.h"

#include "shell/uFrmMain.h"

TFrmDatosGenerales* FrmDatosGenerales = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 5;
    m.IconoCabecera = true;
    m.BotonImprimir = true;
    m.BotonCerrar = QStringLiteral("dxButton21");
    return m;
}
} // namespace

TFrmDatosGenerales::TFrmDatosGenerales(QWidget* parent) : TFrmMarco(QStringLiteral("FrmDatosGenerales"), marco(), parent) {}

void TFrmDatosGenerales::MostrarDatos(int32_t CiaId) { Show(); }

void TFrmDatosGenerales::SpeedButton2Click() { FrmMain->ImprimirReporte(6); }
