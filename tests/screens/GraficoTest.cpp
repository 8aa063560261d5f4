// The pie and bar chart windows: their boxes, Esc, the legend, the colours and
// marks that stay apart on a crowded chart.
#include "PantallaDatos.h"

#include "platform/ui/Chart.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "shell/uFrmMain.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <set>
#include <gtest/gtest.h>

using namespace veq;


namespace {

// A line of business as a regulator's figures look: a few large shares, many small.
const double kDieciseis[] = {5200, 2100, 1800, 950, 400, 310, 220, 150, 90, 60, 45, 30, 20, 12, 8, 5};

void Llenar(TChart* c, int n)
{
    c->Clear();
    for (int i = 0; i < n; ++i)
        c->Add(kDieciseis[i], QString("Concepto %1 de la cuenta").arg(i + 1));
}

bool Separadas(const std::vector<QRectF>& r, QString* cuales)
{
    for (size_t i = 0; i < r.size(); ++i)
        for (size_t j = i + 1; j < r.size(); ++j)
            if (r[i].intersects(r[j])) {
                *cuales = QString("%1 and %2").arg(i).arg(j);
                return false;
            }
    return true;
}

class Grafico : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    PantallaDatos datos{QString()};
};

} // namespace

TEST_F(Grafico, TheBoxesStartAsDesignedAndSwitchMarksAndLegend)
{
    for (TFrmVentanaGrafico* v : {static_cast<TFrmVentanaGrafico*>(FrmGrafico), static_cast<TFrmVentanaGrafico*>(FrmGraficoBarras)}) {
        SCOPED_TRACE(v->objectName().toStdString());
        v->show();
        const bool pastel = v == FrmGrafico;
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Gráfico"));
        EXPECT_EQ(v->JvXPCheckbox1->text(), QString::fromUtf8("Ver el texto con porcentaje en el gráfico"));
        EXPECT_EQ(v->JvXPCheckbox2->text(), "Ver cuadro de colores");
        EXPECT_TRUE(v->JvXPCheckbox1->isChecked());
        EXPECT_TRUE(v->JvXPCheckbox2->isChecked());
        // the pie's box starts ticked with its marks hidden
        EXPECT_EQ(v->Chart1->MarksVisible(), !pastel);
        EXPECT_TRUE(v->Chart1->LegendVisible());
        QTest::mouseClick(v->JvXPCheckbox1, Qt::LeftButton);
        EXPECT_FALSE(v->JvXPCheckbox1->isChecked());
        EXPECT_FALSE(v->Chart1->MarksVisible());
        QTest::mouseClick(v->JvXPCheckbox1, Qt::LeftButton);
        EXPECT_TRUE(v->Chart1->MarksVisible());
        QTest::mouseClick(v->JvXPCheckbox2, Qt::LeftButton);
        EXPECT_FALSE(v->Chart1->LegendVisible());
        QTest::mouseClick(v->JvXPCheckbox2, Qt::LeftButton);
        EXPECT_TRUE(v->Chart1->LegendVisible());
        v->hide();
    }
}

TEST_F(Grafico, EscClosesTheModalWindow)
{
    bool visto = EnVentanaModal([] { FrmGraficoBarras->exec(); }, [](QWidget* w) { EXPECT_EQ(w, FrmGraficoBarras); });
    EXPECT_TRUE(visto);
    EXPECT_FALSE(FrmGraficoBarras->isVisible());
}

TEST_F(Grafico, TheCompanyNameIsTheChosenNameWhateverItHoldsOfTheCaption)
{
    // the base title and the caption's own words inside the name stay in it
    const QString nombre = QString::fromUtf8("Veqtor - Compañía activa Seguros");
    datos.main->AsignarCompania(7, 1, nombre);
    EXPECT_EQ(datos.main->windowTitle(), QString::fromUtf8("Veq - Compañía activa ") + nombre);
    EXPECT_EQ(NombreCompaniaActiva().toStdString(), nombre.toStdString());
    datos.main->ReiniciarCompania();
    EXPECT_EQ(datos.main->windowTitle(), "Veq");
    EXPECT_EQ(NombreCompaniaActiva(), "");
}

TEST_F(Grafico, LegendListsLabelsWithTheirValuesRightAligned)
{
    TChart* c = FrmGrafico->Chart1;
    c->Clear();
    c->Add(1234567, "Inversiones");
    c->Add(-2500, "Deudas");
    c->Add(0, "Otros");
    EXPECT_EQ(c->MarkText(0), "Inversiones 99.8 %"); // of the sum of the absolute amounts
    FrmGrafico->show();
    QCoreApplication::processEvents();
    TChartLegend* leyenda = c->Legend();
    ASSERT_EQ(leyenda->Rows().size(), 3u);
    EXPECT_EQ(leyenda->Rows()[0].Label, "Inversiones");
    EXPECT_EQ(leyenda->Rows()[0].Value, "1,234,567.00");
    EXPECT_EQ(leyenda->Rows()[1].Value, "-2,500.00");
    EXPECT_EQ(leyenda->Rows()[2].Value, "0.00");
    // every value's last dark pixel on one right edge, though the texts differ in width
    const QImage img = leyenda->grab().toImage();
    std::vector<int> derecha;
    for (int i = 0; i < 3; ++i) {
        const QRect fila = leyenda->RowRect(i);
        int ultimo = -1;
        for (int y = fila.top(); y <= fila.bottom(); ++y)
            for (int x = fila.center().x(); x <= fila.right(); ++x)
                if (qGray(img.pixel(x, y)) < 100)
                    ultimo = std::max(ultimo, x);
        derecha.push_back(ultimo);
    }
    EXPECT_GT(derecha[0], leyenda->ValueRight() - 4);
    EXPECT_LE(std::abs(derecha[0] - derecha[1]), 1);
    EXPECT_LE(std::abs(derecha[0] - derecha[2]), 1);
    // the swatch beside each label in the point's colour
    const QRect fila0 = leyenda->RowRect(0);
    EXPECT_EQ(QColor(img.pixel(fila0.left() + 5, fila0.center().y())), c->PointColor(0));
    FrmGrafico->hide();
}

TEST_F(Grafico, EveryPointTakesTheNextPaletteColour)
{
    TChart* c = FrmGrafico->Chart1;
    Llenar(c, 16);
    std::set<QRgb> colores;
    for (int i = 0; i < 16; ++i)
        colores.insert(c->PointColor(i).rgb());
    EXPECT_EQ(colores.size(), 16u);
    // the largest slice, from twelve o'clock clockwise past six, is drawn in its colour
    c->Clear();
    c->Add(90, "Grande");
    c->Add(10, "Chica");
    FrmGrafico->show();
    QCoreApplication::processEvents();
    const QImage img = c->View()->grab().toImage();
    const QPoint centro = c->View()->rect().center();
    EXPECT_EQ(QColor(img.pixel(centro + QPoint(0, 30))), TChart::Palette()[0]);
    EXPECT_EQ(QColor(img.pixel(centro + QPoint(-8, -40))), TChart::Palette()[1]);
    FrmGrafico->hide();
}

TEST_F(Grafico, MarksOfSixteenPointsDoNotCoverEachOther)
{
    for (TFrmVentanaGrafico* v : {static_cast<TFrmVentanaGrafico*>(FrmGrafico), static_cast<TFrmVentanaGrafico*>(FrmGraficoBarras)}) {
        SCOPED_TRACE(v->objectName().toStdString());
        v->resize(667, 537);
        Llenar(v->Chart1, 16);
        v->Chart1->SetMarksVisible(true);
        v->show();
        QCoreApplication::processEvents();
        const std::vector<QRectF> marcas = v->Chart1->MarkRects();
        ASSERT_EQ(marcas.size(), 16u);
        QString cuales;
        EXPECT_TRUE(Separadas(marcas, &cuales)) << cuales.toStdString();
        const QRectF vista = v->Chart1->View()->rect();
        for (const QRectF& m : marcas)
            EXPECT_TRUE(vista.contains(m)) << m.x() << "," << m.y();
        v->hide();
    }
}

namespace {

// The bars as the chart's scene draws them, by point, in the view's coordinates.
std::vector<std::vector<QRectF>> Barras(TChart* c)
{
    std::vector<std::vector<QRectF>> out(size_t(c->Count()));
    QChartView* vista = c->View();
    for (QGraphicsItem* item : vista->scene()->items()) {
        auto* r = dynamic_cast<QGraphicsRectItem*>(item);
        if (!r || !r->isVisible() || !r->childItems().isEmpty() || r->rect().height() <= 0)
            continue;
        for (int i = 0; i < c->Count(); ++i)
            if (r->brush().color() == c->PointColor(i))
                out[size_t(i)].push_back(vista->mapFromScene(r->sceneBoundingRect()).boundingRect());
    }
    return out;
}

// The texts of the marks as drawn.
QStringList TextosMarcas(TChart* c)
{
    QStringList out;
    for (QGraphicsItem* item : c->View()->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            if (t->isVisible() && dynamic_cast<QGraphicsRectItem*>(t->parentItem()))
                out << t->text();
    return out;
}

struct Barritas {
    const char* caso;
    std::vector<std::pair<double, const char*>> puntos;
};

} // namespace

TEST_F(Grafico, BarMarksStayOffOtherBarsInsideThePlotAndEveryNameIsReadable)
{
    std::vector<Barritas> casos = {
        {"a taller bar between two", {{3.0e11, "Fondos comunes de inversión"}, {9.0e11, "Títulos públicos"}, {2.8e11, "Depósitos a plazo"}}},
        {"six", {{520e8, "Disponibilidades"}, {2100e8, "Títulos públicos"}, {1800e8, "Obligaciones negociables"},
                 {950e8, "Depósitos a plazo"}, {-400e8, "Previsión por incobrabilidad"}, {310e8, "Inmuebles de renta"}}},
        {"sixteen", {}},
    };
    for (int i = 0; i < 16; ++i)
        casos[2].puntos.push_back({kDieciseis[i], nullptr});
    FrmGraficoBarras->resize(664, 537);
    FrmGraficoBarras->Chart1->SetMarksVisible(true);
    for (const Barritas& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TChart* c = FrmGraficoBarras->Chart1;
        c->Clear();
        for (size_t i = 0; i < caso.puntos.size(); ++i)
            c->Add(caso.puntos[i].first, caso.puntos[i].second ? QString::fromUtf8(caso.puntos[i].second)
                                                               : QString("Concepto %1 de la cuenta").arg(i + 1));
        FrmGraficoBarras->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const int n = c->Count();
        const auto barras = Barras(c);
        for (int i = 0; i < n; ++i)
            ASSERT_FALSE(barras[size_t(i)].empty()) << i;
        const std::vector<QRectF> marcas = c->MarkRects();
        ASSERT_EQ(int(marcas.size()), n);
        QString cuales;
        EXPECT_TRUE(Separadas(marcas, &cuales)) << cuales.toStdString();
        QChart* grafico = c->View()->chart();
        const QRectF plot = c->View()->mapFromScene(grafico->mapToScene(grafico->plotArea())).boundingRect();
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(marcas[size_t(i)])) << "mark " << i;
            for (int j = 0; j < n; ++j) {
                if (j != i) {
                    for (const QRectF& b : barras[size_t(j)])
                        EXPECT_FALSE(marcas[size_t(i)].intersects(b.adjusted(1, 1, -1, -1))) << "mark " << i << " over bar " << j;
                }
            }
        }
        // a mark cut for want of room keeps its percentage
        const QStringList vistas = TextosMarcas(c);
        ASSERT_EQ(vistas.size(), n);
        for (int i = 0; i < n; ++i) {
            const QString porcentaje = c->MarkText(i).section(' ', -2);
            EXPECT_EQ(vistas.filter(porcentaje).size(), vistas.filter(c->MarkText(i)).size() + vistas.filter(QString::fromUtf8("… ") + porcentaje).size() + (vistas.contains(porcentaje) ? 1 : 0)) << porcentaje.toStdString();
        }
        // every name under the plot, whole, apart from the others and inside the view
        const auto nombres = c->CategoryLabels();
        QStringList leidos(n);
        for (QGraphicsSimpleTextItem* t : nombres) {
            const int i = t->data(0).toInt();
            leidos[i] += (leidos[i].isEmpty() ? "" : " ") + t->text();
            const QRectF r = c->View()->mapFromScene(t->sceneBoundingRect()).boundingRect();
            EXPECT_GE(r.top(), plot.bottom()) << t->text().toStdString();
            EXPECT_TRUE(QRectF(c->View()->rect()).contains(r)) << t->text().toStdString();
            for (QGraphicsSimpleTextItem* otro : nombres) {
                if (otro->data(0).toInt() != i) {
                    EXPECT_FALSE(t->collidesWithItem(otro)) << t->text().toStdString() << " / " << otro->text().toStdString();
                }
            }
        }
        // whole up to a third of the chart's height, past that cut (the legend holds it whole)
        const QFontMetricsF fm(c->font());
        for (int i = 0; i < n; ++i) {
            if (fm.horizontalAdvance(c->Label(i)) < c->View()->height() / 3 - 8) {
                EXPECT_EQ(leidos[i].toStdString(), c->Label(i).toStdString());
            } else {
                EXPECT_TRUE(leidos[i] == c->Label(i)
                            || (leidos[i].endsWith(QString::fromUtf8("…")) && c->Label(i).startsWith(leidos[i].chopped(1))))
                    << leidos[i].toStdString();
            }
        }
        // the legend holds every name whole beside "210,000,000,000.00"
        if (n == 6) {
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(c->Legend()->DrawnLabel(i).toStdString(), c->Label(i).toStdString());
        }
        FrmGraficoBarras->hide();
    }
}

// A mark moved along the circle keeps a line that can be followed to its
// slice: no part of it beyond the slice's edge runs under the pie.
TEST_F(Grafico, PieMarkLinesStayOutsideThePie)
{
    TChart* c = FrmGrafico->Chart1;
    c->Clear();
    c->Add(2778310928.0, QString::fromUtf8("Deudas con asegurados"));
    c->Add(457915475.0, QString::fromUtf8("Deudas con reaseguradores"));
    c->Add(451666204.0, QString::fromUtf8("Deudas con productores"));
    c->Add(300384657.0, QString::fromUtf8("Deudas fiscales y sociales"));
    c->Add(188416739.0, QString::fromUtf8("Otras deudas"));
    c->Add(2657140807.0, QString::fromUtf8("Compromisos técnicos"));
    c->Add(107397142.0, QString::fromUtf8("Previsiones"));
    c->SetMarksVisible(true);
    FrmGrafico->show();
    // from too narrow for the marks to stand level with their slices to wide enough
    for (int ancho = 600; ancho <= 960; ancho += 20) {
        SCOPED_TRACE(ancho);
        FrmGrafico->resize(ancho, 560);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage img = c->View()->grab().toImage();
        const std::vector<QPainterPath> lineas = c->MarkLines();
        ASSERT_EQ(lineas.size(), 7u);
        for (const QPainterPath& l : lineas) {
            ASSERT_GE(l.elementCount(), 3);
            // from just past the elbow outside the slice's edge to the mark
            const QPointF borde = l.elementAt(0), codo = l.elementAt(1);
            const double desde = l.percentAtLength(std::hypot(codo.x() - borde.x(), codo.y() - borde.y()) + 3);
            for (double t = desde; t <= 1.0; t += 0.01) {
                const QPoint p = l.pointAtPercent(t).toPoint();
                for (int i = 0; i < c->Count(); ++i)
                    ASSERT_NE(QColor(img.pixel(p)), c->PointColor(i)) << "point " << i << " over a line at " << p.x()
                                                                      << "," << p.y();
            }
        }
    }
    FrmGrafico->hide();
}

TEST_F(Grafico, PieMarksAreWholeWhereThereIsRoom)
{
    TChart* c = FrmGrafico->Chart1;
    FrmGrafico->resize(667, 537);
    c->Clear();
    c->Add(610, QString::fromUtf8("Premios a cobrar"));
    c->Add(210, QString::fromUtf8("Reaseguros activos"));
    c->Add(95.55, QString::fromUtf8("Siniestros a recuperar"));
    c->SetMarksVisible(true);
    FrmGrafico->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QStringList esperadas;
    for (int i = 0; i < 3; ++i)
        esperadas << c->MarkText(i);
    EXPECT_EQ(esperadas[2].toStdString(), "Siniestros a recuperar 10.44 %");
    QStringList vistas = TextosMarcas(c);
    vistas.sort();
    esperadas.sort();
    EXPECT_EQ(vistas.join('|').toStdString(), esperadas.join('|').toStdString());
    const std::vector<QRectF> marcas = c->MarkRects();
    ASSERT_EQ(marcas.size(), 3u);
    // off the pie: no mark holds a pixel of a slice's colour
    const QImage img = c->View()->grab().toImage();
    for (const QRectF& m : marcas) {
        EXPECT_TRUE(QRectF(c->View()->rect()).contains(m));
        for (int y = int(m.top()) + 1; y < int(m.bottom()); ++y)
            for (int x = int(m.left()) + 1; x < int(m.right()); ++x)
                for (int i = 0; i < 3; ++i)
                    ASSERT_NE(QColor(img.pixel(x, y)), c->PointColor(i)) << x << "," << y;
    }
    FrmGrafico->hide();
}
