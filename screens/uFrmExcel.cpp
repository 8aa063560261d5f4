#include "screens/uFrmExcel.h"

TFrmExcel* FrmExcel = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 1;
    m.BotonImprimir = true;
    m.BotonCerrar = QStringLiteral("dxButton21");
    return m;
}
} // namespace

TFrmExcel::TFrmExcel(QWidget* parent) : TFrmMarco(QStringLiteral("FrmExcel"), marco(), parent) {}

void TFrmExcel::CargarDocumento(const QString& Ruta) {}
