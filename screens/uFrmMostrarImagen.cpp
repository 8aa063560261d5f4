#include "screens/uFrmMostrarImagen.h"

TFrmMostrarImagen* FrmMostrarImagen = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 2;
    m.IconoCabecera = true;
    m.BotonCerrar = QStringLiteral("dxbtnCerrar");
    return m;
}
} // namespace

TFrmMostrarImagen::TFrmMostrarImagen(QWidget* parent) : TFrmMarco(QStringLiteral("FrmMostrarImagen"), marco(), parent) {}

void TFrmMostrarImagen::CargarImagen(const QString& Ruta) {}
