#include "screens/uFrmOrganigrama.h"

#include "shell/uFrmMain.h"

TFrmOrganigrama* FrmOrganigrama = nullptr;

TFrmOrganigrama::TFrmOrganigrama(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmOrganigrama"));
    FormCreate();
}

void TFrmOrganigrama::FormCreate()
{
    if (FrmMain)
        FrmMain->ObtenerAyuda(13, FAyuda);
}
