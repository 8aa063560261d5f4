#pragma once
// Word documents shown as formatted text, with their attachments. Besides the
// one instance of the menu, other screens make viewers of their own (no parent
// at first, any number at once).
#include "components/CloseAction.h"
#include "screens/uCargaDocumento.h"
#include "screens/uFrmMarco.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QTextEdit;
class QToolButton;

class TFrmDocWordsInt : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDocWordsInt(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;
    QWidget* Panel1;
    QTextEdit* JvRichEdit1;
    QLabel* Label1;
    QComboBox* cbAnexos;

    // the image or spreadsheet screen last opened for a file; not owned
    QPointer<TFrmMarco> FVisor;
    QString FArchivo;
    // the rich edit holds a document's text
    bool FDocumentoCargado = false;

    // Runs as the viewer closes; an owner may change the action (caHide by default).
    std::function<void(QObject* Sender, veq::TCloseAction& Action)> OnClose;

    void CargarDocumento(const QString& Ruta, bool BuscarAnexos);
    void ListarAnexos();

    void cbAnexosSelect();
    void SpeedButton1Click();
    void SpeedButton2Click() override;
    void BotonCerrarClick() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TCargaDocumento FCarga;
};

extern TFrmDocWordsInt* FrmDocWordsInt;

// Hands a file to another screen: this screen's colours and title, its parent,
// shown over it.
void MostrarEnVisor(TFrmMarco* origen, TFrmMarco* visor);
