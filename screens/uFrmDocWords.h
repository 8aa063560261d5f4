#pragma once
// Word documents shown as embedded documents.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmDocWords : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDocWords(QWidget* parent = nullptr);

    void CargarDocumento(const QString& Ruta, bool BuscarAnexos);
};

extern TFrmDocWords* FrmDocWords;
