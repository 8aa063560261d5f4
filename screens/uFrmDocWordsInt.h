#pragma once
// Word documents shown as text, with their attachments.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmDocWordsInt : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDocWordsInt(QWidget* parent = nullptr);

    void CargarDocumento(const QString& Ruta, bool BuscarAnexos);
};

extern TFrmDocWordsInt* FrmDocWordsInt;
