/*
 * Bar chart window sized 664 by 537; everything else comes from TFrmVentanaGrafico.
 */
#include "screens/uFrmGraficoBarras.h"

#include "platform/ui/Chart.h"

TFrmGraficoBarras* FrmGraficoBarras = nullptr;

TFrmGraficoBarras::TFrmGraficoBarras(QWidget* owner)
    : TFrmVentanaGrafico(QStringLiteral("FrmGraficoBarras"), veq::TChartKind::Bar, QSize(664, 537), owner)
{
}
