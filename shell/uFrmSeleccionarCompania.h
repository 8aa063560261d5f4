#pragma once
// The choice of the company that the company screens show.
#include <QString>
#include <QWidget>

class TFrmSeleccionarCompania : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSeleccionarCompania(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmSeleccionarCompania* FrmSeleccionarCompania;
