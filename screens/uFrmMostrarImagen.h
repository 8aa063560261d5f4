#pragma once
// A picture document.
#include <QString>
#include <QWidget>

class TFrmMostrarImagen : public QWidget {
    Q_OBJECT
public:
    explicit TFrmMostrarImagen(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmMostrarImagen* FrmMostrarImagen;
