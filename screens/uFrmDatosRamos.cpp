#include "screens/uFrmDatosRamos.h"

TFrmDatosRamos* FrmDatosRamos = nullptr;

TFrmDatosRamos::TFrmDatosRamos(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDatosRamos"), TMarcoPantalla(7).ConIcono().ConImpresion(), parent)
{
}

void TFrmDatosRamos::MostrarDatos(int32_t CiaId) {}

void TFrmDatosRamos::AjustarColumnas() {}
