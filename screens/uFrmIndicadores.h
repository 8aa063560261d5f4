#pragma once
// Indicators of the selected company.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmIndicadores : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmIndicadores(QWidget* parent = nullptr);

    void SetCiaId(int32_t CiaId);
    void MostrarIndicador(int32_t Indicador);
};

extern TFrmIndicadores* FrmIndicadores;
