#include "screens/uFrmExportar.h"

TFrmExportar* FrmExportar = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 10;
    m.BotonCerrar = QStringLiteral("dxButton22");
    return m;
}
} // namespace

TFrmExportar::TFrmExportar(QWidget* parent) : TFrmMarco(QStringLiteral("FrmExportar"), marco(), parent) {}
