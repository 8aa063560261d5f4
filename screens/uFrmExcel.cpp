#include "screens/uFrmExcel.h"

#include "shell/uFrmMain.h"

TFrmExcel* FrmExcel = nullptr;

TFrmExcel::TFrmExcel(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmExcel"));
    FormCreate();
}

void TFrmExcel::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(1, FAyuda);
}
