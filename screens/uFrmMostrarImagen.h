#pragma once
// A picture document.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmMostrarImagen : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmMostrarImagen(QWidget* parent = nullptr);

    void CargarImagen(const QString& Ruta);
};

extern TFrmMostrarImagen* FrmMostrarImagen;
