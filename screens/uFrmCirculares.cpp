#include "screens/uFrmCirculares.h"

#include "shell/uFrmMain.h"

TFrmCirculares* FrmCirculares = nullptr;

TFrmCirculares::TFrmCirculares(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmCirculares"), TMarcoPantalla(3).ConImpresion().ConCierre("dxButton21"), parent)
{
}

void TFrmCirculares::SpeedButton2Click() { FrmMain->ImprimirReporte(4); }
