#include "screens/uFrmCirculares.h"

#include "shell/uFrmMain.h"

TFrmCirculares* FrmCirculares = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 3;
    m.BotonImprimir = true;
    m.BotonCerrar = QStringLiteral("dxButton21");
    return m;
}
} // namespace

TFrmCirculares::TFrmCirculares(QWidget* parent) : TFrmMarco(QStringLiteral("FrmCirculares"), marco(), parent) {}

void TFrmCirculares::SpeedButton2Click() { FrmMain->ImprimirReporte(4); }
