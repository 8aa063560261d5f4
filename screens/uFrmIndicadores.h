#pragma once
// Indicators of the selected company.
#include <QString>
#include <QWidget>

class TFrmIndicadores : public QWidget {
    Q_OBJECT
public:
    explicit TFrmIndicadores(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmIndicadores* FrmIndicadores;
