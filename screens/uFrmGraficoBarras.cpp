#include "screens/uFrmGraficoBarras.h"

TFrmGraficoBarras* FrmGraficoBarras = nullptr;

TFrmGraficoBarras::TFrmGraficoBarras(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmGraficoBarras"));
}
