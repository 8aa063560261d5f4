#pragma once
// The search of the regulator's circulars.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class TFrmCirculares : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmCirculares(QWidget* parent = nullptr);

    void SpeedButton2Click() override;
};

extern TFrmCirculares* FrmCirculares;
