#include "screens/uFrmIndicadores.h"

TFrmIndicadores* FrmIndicadores = nullptr;

TFrmIndicadores::TFrmIndicadores(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmIndicadores"), TMarcoPantalla(8).ConIcono().ConImpresion().ConCierre("dxButton21"), parent)
{
}

void TFrmIndicadores::SetCiaId(int32_t CiaId) {}

void TFrmIndicadores::MostrarIndicador(int32_t Indicador) {}
