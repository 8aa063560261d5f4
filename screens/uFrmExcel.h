#pragma once
// Spreadsheets shown as embedded objects, and their printing.
#include <QString>
#include <QWidget>

class TFrmExcel : public QWidget {
    Q_OBJECT
public:
    explicit TFrmExcel(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmExcel* FrmExcel;
