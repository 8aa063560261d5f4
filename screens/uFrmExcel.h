#pragma once
// A spreadsheet document.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmExcel : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmExcel(QWidget* parent = nullptr);

    void CargarDocumento(const QString& Ruta);
};

extern TFrmExcel* FrmExcel;
