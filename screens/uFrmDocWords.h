#pragma once
// Word documents and workbooks shown as embedded documents, with their attachments.
#include "screens/uCargaDocumento.h"
#include "screens/uFrmMarco.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class TFrmMostrarImagen;

namespace veq {
class TOleContainer;
}

class TFrmDocWords : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDocWords(QWidget* parent = nullptr);

    QWidget* Panel1;
    veq::TOleContainer* OleContainer1;
    QLabel* Label1;
    QComboBox* cbAnexos;

    QPointer<TFrmMostrarImagen> FVisorImagen;
    bool FDocumentoCargado = false;
    QString FArchivo;

    void CargarDocumento(const QString& Ruta, bool BuscarAnexos);
    void ListarAnexos();

    void cbAnexosSelect();
    void BotonCerrarClick() override;
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TCargaDocumento FCarga;
};

extern TFrmDocWords* FrmDocWords;
