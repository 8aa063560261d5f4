#pragma once
// Data by line of business of the selected company.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmDatosRamos : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDatosRamos(QWidget* parent = nullptr);

    QString FTitulo; // the title it was hosted under

    void MostrarDatos(int32_t CiaId);
    void AjustarColumnas();
};

extern TFrmDatosRamos* FrmDatosRamos;
