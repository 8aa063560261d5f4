#include "screens/uFrmIndicadores.h"

TFrmIndicadores* FrmIndicadores = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 8;
    m.IconoCabecera = true;
    m.BotonImprimir = true;
    m.BotonCerrar = QStringLiteral("dxButton21");
    return m;
}
} // namespace

TFrmIndicadores::TFrmIndicadores(QWidget* parent) : TFrmMarco(QStringLiteral("FrmIndicadores"), marco(), parent) {}

void TFrmIndicadores::SetCiaId(int32_t CiaId) {}

void TFrmIndicadores::MostrarIndicador(int32_t Indicador) {}
