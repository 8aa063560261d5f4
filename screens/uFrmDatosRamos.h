#pragma once
// Data by line of business of the selected company.
#include <QString>
#include <QWidget>

class TFrmDatosRamos : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDatosRamos(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmDatosRamos* FrmDatosRamos;
