#include "screens/uFrmMostrarImagen.h"

#include "shell/uFrmMain.h"

TFrmMostrarImagen* FrmMostrarImagen = nullptr;

TFrmMostrarImagen::TFrmMostrarImagen(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmMostrarImagen"));
    FormCreate();
}

void TFrmMostrarImagen::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(2, FAyuda);
}
