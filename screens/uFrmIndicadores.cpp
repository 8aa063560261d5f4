#include "screens/uFrmIndicadores.h"

#include "shell/uFrmMain.h"

TFrmIndicadores* FrmIndicadores = nullptr;

TFrmIndicadores::TFrmIndicadores(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmIndicadores"));
    FormCreate();
}

void TFrmIndicadores::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(8, FAyuda);
}
