#include "screens/uFrmMostrarImagen.h"

TFrmMostrarImagen* FrmMostrarImagen = nullptr;

TFrmMostrarImagen::TFrmMostrarImagen(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmMostrarImagen"), TMarcoPantalla(2).ConIcono().ConCierre("dxbtnCerrar"), parent)
{
}

void TFrmMostrarImagen::CargarImagen(const QString& Ruta) {}
