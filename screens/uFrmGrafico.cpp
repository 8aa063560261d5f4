#include "screens/uFrmGrafico.h"

#include "platform/ui/Chart.h"

TFrmGrafico* FrmGrafico = nullptr;

TFrmGrafico::TFrmGrafico(QWidget* owner)
    : TFrmVentanaGrafico(QStringLiteral("FrmGrafico"), veq::TChartKind::Pie, QSize(667, 537), owner)
{
    // the box starts ticked while the marks start hidden
    Chart1->SetMarksVisible(false);
}
