#pragma once
// A picture document, stretched over the area or at its own size.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class QCheckBox;

class TFrmMostrarImagen : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmMostrarImagen(QWidget* parent = nullptr);

    veq::TImage* Image;
    QCheckBox* JvXPCheckbox1;

    void CargarImagen(const QString& Ruta);
    void JvXPCheckbox1Click();
};

extern TFrmMostrarImagen* FrmMostrarImagen;

namespace veq {
// A picture file by its extension: bitmaps, icons and JPEG images directly,
// metafiles (.wmf, .emf) through the document converter. Raises
// EInvalidGraphic "Unknown picture file extension (.ext)" for any other.
QImage LoadPictureByExtension(const QString& path);
} // namespace veq
