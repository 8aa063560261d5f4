#pragma once
// Export of the data tables to CSV files.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class QLabel;
class QListWidget;

namespace veq {
class TAdvGroupBox;
class TJvFilenameEdit;
class TJvXPProgressBar;
}

class TFrmExportar : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmExportar(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* lbTablas;
    veq::TJvFilenameEdit* JvFilenameEdit;
    veq::TdxButton2* dxButton21;
    veq::TAdvGroupBox* AdvGroupBox1;
    veq::TJvXPProgressBar* JvXPProgressBar1;

    int32_t FCiaId = 0; // the company selected when it was opened

    // "&Exportar": the selected table (the company's rows when it has a CIAID
    // column) into the named file. Errors reach the caller.
    void dxButton21Click();
    void JvFilenameEditAfterDialog(QString& Name, bool& Action);

private:
    void Exportar(const QString& Tabla, const QString& Ruta);
};

extern TFrmExportar* FrmExportar;
