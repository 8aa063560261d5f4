#include "shell/uFrmSeleccionarCompania.h"

#include "shell/uFrmMain.h"

TFrmSeleccionarCompania* FrmSeleccionarCompania = nullptr;

TFrmSeleccionarCompania::TFrmSeleccionarCompania(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmSeleccionarCompania"));
    FormCreate();
}

void TFrmSeleccionarCompania::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(4, FAyuda);
}
