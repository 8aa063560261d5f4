#pragma once
// Financial statements and accounts by line of the selected company.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmEstadosContables : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmEstadosContables(QWidget* parent = nullptr);

    void SpeedButton2Click() override;

    bool FEsBalance = false; // balances, else accounts by line

    void MostrarDatos(int32_t CiaId, bool EsBalance);
};

extern TFrmEstadosContables* FrmEstadosContables;
