#pragma once
// The organisation chart of the configuration.
#include "screens/uFrmMarco.h"
#include "shell/uVeqStruct.h"

#include <QString>
#include <cstdint>

class TFrmOrganigrama : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmOrganigrama(QWidget* parent = nullptr);

    // Header colours from the configuration's button gradient.
    void SetAspecto(TAspecto Aspecto);
    void MostrarOrganigrama(TOrganigramaApp* Primero);
};

extern TFrmOrganigrama* FrmOrganigrama;
