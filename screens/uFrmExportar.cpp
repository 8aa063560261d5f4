#include "screens/uFrmExportar.h"

#include "shell/uFrmMain.h"

TFrmExportar* FrmExportar = nullptr;

TFrmExportar::TFrmExportar(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmExportar"));
    FormCreate();
}

void TFrmExportar::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(10, FAyuda);
}
