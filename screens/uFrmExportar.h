#pragma once
// Export of the data tables to CSV files.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmExportar : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmExportar(QWidget* parent = nullptr);

    int32_t FCiaId = 0; // the company selected when it was opened
};

extern TFrmExportar* FrmExportar;
