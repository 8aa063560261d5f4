#include "screens/uFrmDocWordsInt.h"

#include "components/dxButton.h"

TFrmDocWordsInt* FrmDocWordsInt = nullptr;

TFrmDocWordsInt::TFrmDocWordsInt(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDocWordsInt"), TMarcoPantalla(0).ConImpresion().ConCierre("dxButton21"), parent)
{
    BotonCerrar->SetTabStop(false);
}

void TFrmDocWordsInt::CargarDocumento(const QString& Ruta, bool BuscarAnexos) {}
