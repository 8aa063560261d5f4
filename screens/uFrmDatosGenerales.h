#pragma once
// General data of the selected company.
#include <QString>
#include <QWidget>

class TFrmDatosGenerales : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDatosGenerales(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmDatosGenerales* FrmDatosGenerales;
