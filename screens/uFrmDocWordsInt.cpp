#include "screens/uFrmDocWordsInt.h"

#include "shell/uFrmMain.h"

TFrmDocWordsInt* FrmDocWordsInt = nullptr;

TFrmDocWordsInt::TFrmDocWordsInt(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmDocWordsInt"));
    FormCreate();
}

void TFrmDocWordsInt::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(0, FAyuda);
}
