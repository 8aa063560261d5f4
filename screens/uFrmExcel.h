#pragma once
// A spreadsheet document shown as its pages' picture; workbooks print whole.
#include "screens/uCargaDocumento.h"

#include <QString>

namespace veq {
class TOleContainer;
}

class TFrmExcel : public TFrmDocumento {
    Q_OBJECT
public:
    explicit TFrmExcel(QWidget* parent = nullptr);

    veq::TOleContainer* OleContainer1;

    void CargarDocumento(const QString& Ruta);
    void SpeedButton2Click() override;
    void FormClose() override;

};

extern TFrmExcel* FrmExcel;
