#include "screens/uFrmDatosRamos.h"

#include "shell/uFrmMain.h"

TFrmDatosRamos* FrmDatosRamos = nullptr;

TFrmDatosRamos::TFrmDatosRamos(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmDatosRamos"));
    FormCreate();
}

void TFrmDatosRamos::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(7, FAyuda);
}
