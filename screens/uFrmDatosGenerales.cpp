#include "screens/uFrmDatosGenerales.h"

#include "shell/uFrmMain.h"

TFrmDatosGenerales* FrmDatosGenerales = nullptr;

TFrmDatosGenerales::TFrmDatosGenerales(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmDatosGenerales"));
    FormCreate();
}

void TFrmDatosGenerales::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(5, FAyuda);
}
