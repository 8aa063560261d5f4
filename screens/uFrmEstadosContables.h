#pragma once
// Financial statements and accounts by line of the selected company.
#include <QString>
#include <QWidget>

class TFrmEstadosContables : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEstadosContables(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmEstadosContables* FrmEstadosContables;
