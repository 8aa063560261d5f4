#pragma once
// The regulator's organisation chart.
#include <QString>
#include <QWidget>

class TFrmOrganigrama : public QWidget {
    Q_OBJECT
public:
    explicit TFrmOrganigrama(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmOrganigrama* FrmOrganigrama;
