#include "screens/uFrmExcel.h"

TFrmExcel* FrmExcel = nullptr;

TFrmExcel::TFrmExcel(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmExcel"), TMarcoPantalla(1).ConImpresion().ConCierre("dxButton21"), parent)
{
}

void TFrmExcel::CargarDocumento(const QString& Ruta) {}
