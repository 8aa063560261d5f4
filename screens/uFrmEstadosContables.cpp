#include "screens/uFrmEstadosContables.h"

#include "shell/uFrmMain.h"

TFrmEstadosContables* FrmEstadosContables = nullptr;

TFrmEstadosContables::TFrmEstadosContables(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmEstadosContables"));
    FormCreate();
}

void TFrmEstadosContables::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(6, FAyuda);
}
