#pragma once
// Word documents and workbooks shown as embedded documents, with their attachments.
#include "screens/uCargaDocumento.h"

#include <QString>

namespace veq {
class TOleContainer;
}

class TFrmDocWords : public TFrmDocumento {
    Q_OBJECT
public:
    explicit TFrmDocWords(QWidget* parent = nullptr);

    veq::TOleContainer* OleContainer1;
    // the image screen, once it showed a picture from here
    QPointer<TFrmMarco>& FVisorImagen = FVisor;

    void CargarDocumento(const QString& Ruta, bool BuscarAnexos);
    void FormClose() override;

protected:
    void CargarAnexo(const QString& ruta) override { CargarDocumento(ruta, false); }
};

extern TFrmDocWords* FrmDocWords;
