#include "screens/uFrmDatosGenerales.h"

#include "shell/uFrmMain.h"

TFrmDatosGenerales* FrmDatosGenerales = nullptr;

TFrmDatosGenerales::TFrmDatosGenerales(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDatosGenerales"), TMarcoPantalla(5).ConIcono().ConImpresion().ConCierre("dxButton21"), parent)
{
}

void TFrmDatosGenerales::MostrarDatos(int32_t CiaId) { Show(); }

void TFrmDatosGenerales::SpeedButton2Click() { FrmMain->ImprimirReporte(6); }
