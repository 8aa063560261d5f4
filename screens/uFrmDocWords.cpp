#include "screens/uFrmDocWords.h"

#include "components/dxButton.h"

TFrmDocWords* FrmDocWords = nullptr;

TFrmDocWords::TFrmDocWords(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDocWords"), TMarcoPantalla(12).ConCierre("dxButton21"), parent)
{
    BotonCerrar->SetTabStop(false);
}

void TFrmDocWords::CargarDocumento(const QString& Ruta, bool BuscarAnexos) {}
