#include "screens/uFrmCirculares.h"

#include "shell/uFrmMain.h"

TFrmCirculares* FrmCirculares = nullptr;

TFrmCirculares::TFrmCirculares(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmCirculares"));
    FormCreate();
}

void TFrmCirculares::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(3, FAyuda);
}
