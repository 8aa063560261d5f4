#pragma once
// Export of the data tables to CSV files.
#include <QString>
#include <QWidget>

class TFrmExportar : public QWidget {
    Q_OBJECT
public:
    explicit TFrmExportar(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmExportar* FrmExportar;
