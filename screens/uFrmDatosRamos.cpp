#include "screens/uFrmDatosRamos.h"

TFrmDatosRamos* FrmDatosRamos = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 7;
    m.IconoCabecera = true;
    m.BotonImprimir = true;
    return m;
}
} // namespace

TFrmDatosRamos::TFrmDatosRamos(QWidget* parent) : TFrmMarco(QStringLiteral("FrmDatosRamos"), marco(), parent) {}

void TFrmDatosRamos::MostrarDatos(int32_t CiaId) {}

void TFrmDatosRamos::AjustarColumnas() {}
