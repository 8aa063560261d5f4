#include "screens/uFrmDocWords.h"

#include "shell/uFrmMain.h"

TFrmDocWords* FrmDocWords = nullptr;

TFrmDocWords::TFrmDocWords(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmDocWords"));
    FormCreate();
}

void TFrmDocWords::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(12, FAyuda);
}
