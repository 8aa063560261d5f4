#pragma once
// Bar chart window of a concept's children.
#include "screens/uVentanaGrafico.h"

class TFrmGraficoBarras : public TFrmVentanaGrafico {
    Q_OBJECT
public:
    explicit TFrmGraficoBarras(QWidget* owner = nullptr);
};

extern TFrmGraficoBarras* FrmGraficoBarras;
