#include "screens/uFrmEstadosContables.h"

#include "shell/uFrmMain.h"

TFrmEstadosContables* FrmEstadosContables = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 6;
    m.IconoCabecera = true;
    m.BotonImprimir = true;
    return m;
}
} // namespace

TFrmEstadosContables::TFrmEstadosContables(QWidget* parent) : TFrmMarco(QStringLiteral("FrmEstadosContables"), marco(), parent) {}

void TFrmEstadosContables::MostrarDatos(int32_t CiaId, bool EsBalance) { FEsBalance = EsBalance; }

void TFrmEstadosContables::SpeedButton2Click() { FrmMain->ImprimirReporte(FEsBalance ? 7 : 10); }
