#pragma once
// The search of the regulator's circulars.
#include "screens/uFrmMarco.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TFrmDocWordsInt;

class TFrmCirculares : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmCirculares(QWidget* parent = nullptr);
    ~TFrmCirculares() override;

    QLabel* Label1;
    QComboBox* cbFiltro;
    QLabel* Label2;
    QLineEdit* edtFiltro;
    QLabel* Label3;
    veq::TdxButton2* dxButtonBuscar;
    QTreeWidget* lvCirculares;

    // The viewer of the last double click; the panel may free it first at the end.
    QPointer<TFrmDocWordsInt> FVisor;

    void cbFiltroChange();
    // Lists all circulars, or those whose topic or documents hold the words.
    void dxButtonBuscarClick();
    void lvCircularesDblClick();
    void SpeedButton2Click() override;
    // The circular number at the start of a document's name ("" when none).
    static QString NumeroDocumento(const QString& Documento);
    void VisorClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Sentencia();
    void Listar(const QString& Sentencia);
};

extern TFrmCirculares* FrmCirculares;
