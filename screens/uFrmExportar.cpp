#include "screens/uFrmExportar.h"

TFrmExportar* FrmExportar = nullptr;

TFrmExportar::TFrmExportar(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmExportar"), TMarcoPantalla(10).ConCierre("dxButton22"), parent)
{
}
