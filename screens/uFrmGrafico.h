#pragma once
// Pie chart window of a concept's children.
#include "screens/uVentanaGrafico.h"

class TFrmGrafico : public TFrmVentanaGrafico {
    Q_OBJECT
public:
    explicit TFrmGrafico(QWidget* owner = nullptr);
};

extern TFrmGrafico* FrmGrafico;
