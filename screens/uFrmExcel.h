#pragma once
// A spreadsheet document shown as its pages' picture; workbooks print whole.
#include "screens/uCargaDocumento.h"
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

namespace veq {
class TOleContainer;
}

class TFrmExcel : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmExcel(QWidget* parent = nullptr);

    QWidget* Panel1;
    veq::TOleContainer* OleContainer1;

    bool FDocumentoCargado = false;
    QString FArchivo;

    void CargarDocumento(const QString& Ruta);
    void SpeedButton2Click() override;
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TCargaDocumento FCarga;
};

extern TFrmExcel* FrmExcel;
