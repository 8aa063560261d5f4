#pragma once
// Word documents shown as formatted text, with their attachments. Besides the
// one instance of the menu, other screens make viewers of their own (no parent
// at first, any number at once).
#include "components/CloseAction.h"
#include "screens/uCargaDocumento.h"

#include <QString>
#include <functional>

class QTextEdit;
class QToolButton;

class TFrmDocWordsInt : public TFrmDocumento {
    Q_OBJECT
public:
    explicit TFrmDocWordsInt(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;
    QTextEdit* JvRichEdit1;

    // Runs as the viewer closes; an owner may change the action (caHide by default).
    std::function<void(QObject* Sender, veq::TCloseAction& Action)> OnClose;

    void CargarDocumento(const QString& Ruta, bool BuscarAnexos);

    void SpeedButton1Click();
    void SpeedButton2Click() override;

protected:
    void CargarAnexo(const QString& ruta) override { CargarDocumento(ruta, false); }
    void closeEvent(QCloseEvent* event) override;
};

extern TFrmDocWordsInt* FrmDocWordsInt;
