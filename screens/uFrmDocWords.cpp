#include "screens/uFrmDocWords.h"

#include "components/dxButton.h"

TFrmDocWords* FrmDocWords = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 12;
    m.BotonCerrar = QStringLiteral("dxButton21");
    return m;
}
} // namespace

TFrmDocWords::TFrmDocWords(QWidget* parent) : TFrmMarco(QStringLiteral("FrmDocWords"), marco(), parent)
{
    BotonCerrar->SetTabStop(false);
}

void TFrmDocWords::CargarDocumento(const QString& Ruta, bool BuscarAnexos) {}
