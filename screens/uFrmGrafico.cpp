#include "screens/uFrmGrafico.h"

TFrmGrafico* FrmGrafico = nullptr;

TFrmGrafico::TFrmGrafico(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FrmGrafico"));
}
