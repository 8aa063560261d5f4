#include "screens/uFrmEstadosContables.h"

#include "shell/uFrmMain.h"

TFrmEstadosContables* FrmEstadosContables = nullptr;

TFrmEstadosContables::TFrmEstadosContables(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmEstadosContables"), TMarcoPantalla(6).ConIcono().ConImpresion(), parent)
{
}

void TFrmEstadosContables::MostrarDatos(int32_t CiaId, bool EsBalance) { FEsBalance = EsBalance; }

void TFrmEstadosContables::SpeedButton2Click() { FrmMain->ImprimirReporte(FEsBalance ? 7 : 10); }
