#pragma once
// General data of the selected company.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmDatosGenerales : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDatosGenerales(QWidget* parent = nullptr);

    void SpeedButton2Click() override;

    // Shows the screen once it has the company's data.
    void MostrarDatos(int32_t CiaId);
};

extern TFrmDatosGenerales* FrmDatosGenerales;
