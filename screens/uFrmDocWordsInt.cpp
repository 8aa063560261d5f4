#include "screens/uFrmDocWordsInt.h"

#include "components/dxButton.h"

TFrmDocWordsInt* FrmDocWordsInt = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 0;
    m.BotonImprimir = true;
    m.BotonCerrar = QStringLiteral("dxButton21");
    return m;
}
} // namespace

TFrmDocWordsInt::TFrmDocWordsInt(QWidget* parent) : TFrmMarco(QStringLiteral("FrmDocWordsInt"), marco(), parent)
{
    BotonCerrar->SetTabStop(false);
}

void TFrmDocWordsInt::CargarDocumento(const QString& Ruta, bool BuscarAnexos) {}
