// The pie and bar chart windows: their boxes, Esc, the legend, the colours and
// marks that stay apart on a crowded chart.
#include "PantallaDatos.h"

#include "platform/ui/Chart.h"
#include "screens/uAnfitrion.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "shell/uFrmMain.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QCheckBox>
#include <QValueAxis>
#include <QLabel>
#include <QTest>
#include <climits>
#include <cmath>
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
    EXPECT_EQ(Anfitrion().NombreCompania().toStdString(), nombre.toStdString());
    datos.main->ReiniciarCompania();
    EXPECT_EQ(datos.main->windowTitle(), "Veq");
    EXPECT_EQ(Anfitrion().NombreCompania(), "");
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

// The marks as drawn: each box's point, its text and where it stands in the view.
struct Marca {
    int punto;
    QString texto;
    QRectF caja;
};

std::vector<Marca> MarcasVistas(TChart* c)
{
    std::vector<Marca> out;
    for (QGraphicsItem* item : c->View()->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            if (auto* caja = dynamic_cast<QGraphicsRectItem*>(t->parentItem()); caja && t->isVisible())
                out.push_back({caja->data(0).toInt(), t->text(), c->View()->mapFromScene(caja->sceneBoundingRect()).boundingRect()});
    return out;
}

QStringList TextosMarcas(TChart* c)
{
    QStringList out;
    for (const Marca& m : MarcasVistas(c))
        out << m.texto;
    return out;
}

// Every mark shown reads its point's percentage whole, after its label whole,
// after the start of its label and "…", or alone.
void CadaMarcaConSuPorcentaje(TChart* c)
{
    for (const auto& [i, texto, caja] : MarcasVistas(c)) {
        ASSERT_TRUE(i >= 0 && i < c->Count()) << i;
        const QString entero = c->MarkText(i);
        const QString porcentaje = entero.section(' ', -2);
        if (texto == entero || texto == porcentaje)
            continue;
        const QString nombre = texto.chopped(porcentaje.size() + 1);
        EXPECT_TRUE(texto.endsWith(' ' + porcentaje) && nombre.endsWith(QString::fromUtf8("…"))
                    && c->Label(i).startsWith(nombre.chopped(1)))
            << "mark of point " << i << " reads \"" << texto.toStdString() << "\" for " << entero.toStdString();
    }
}

// Off the pie: with the marks' boxes taken away, no pixel where a box stood
// has a slice's colour.
void MarcasFueraDelPastel(TChart* c)
{
    std::vector<QGraphicsItem*> cajas;
    for (QGraphicsItem* item : c->View()->scene()->items())
        if (dynamic_cast<QGraphicsSimpleTextItem*>(item) && dynamic_cast<QGraphicsRectItem*>(item->parentItem()))
            cajas.push_back(item->parentItem());
    for (QGraphicsItem* caja : cajas)
        caja->setVisible(false);
    const QImage img = c->View()->grab().toImage();
    for (QGraphicsItem* caja : cajas)
        caja->setVisible(true);
    for (const Marca& m : MarcasVistas(c))
        for (int y = int(m.caja.top()) + 1; y < int(m.caja.bottom()); ++y)
            for (int x = int(m.caja.left()) + 1; x < int(m.caja.right()); ++x)
                for (int i = 0; i < c->Count(); ++i) {
                    // (a grey slice reads like the marks' grey lines where the boxes stood)
                    if (c->PointColor(i).saturation() > 0) {
                        ASSERT_NE(QColor(img.pixel(x, y)), c->PointColor(i))
                            << "the mark of point " << m.punto << " over slice " << i << " at " << x << "," << y;
                    }
                }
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
    int cortadas = 0;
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
        ASSERT_EQ(TextosMarcas(c).size(), n);
        CadaMarcaConSuPorcentaje(c);
        for (const Marca& m : MarcasVistas(c))
            cortadas += m.texto != c->MarkText(m.punto);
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
    EXPECT_GT(cortadas, 0) << "no mark had to be cut: the check of their percentages read nothing";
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
    for (const QRectF& m : marcas)
        EXPECT_TRUE(QRectF(c->View()->rect()).contains(m));
    MarcasFueraDelPastel(c);
    FrmGrafico->hide();
}

namespace {

// What a bar chart's scene shows at one size, to compare with the same chart
// laid out at that size first.
struct Disposicion {
    QRectF plot;
    double desde = 0, hasta = 0;
    std::vector<QRectF> marcas;
    QStringList nombres;
};

// The axis's figures as drawn.
QStringList CifrasDelEje(TChart* c)
{
    QStringList out;
    for (QGraphicsItem* item : c->View()->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible() && !t->toPlainText().isEmpty())
            out << t->toPlainText();
    return out;
}

// Checks what a user would call wrong in the bar chart as laid out now, and
// returns its layout.
Disposicion RevisarBarras(TChart* c)
{
    Disposicion d;
    QChartView* vista = c->View();
    QChart* grafico = vista->chart();
    const QRectF ventana(vista->rect());
    EXPECT_LE(grafico->size().width(), ventana.width() + 0.5);
    EXPECT_LE(grafico->size().height(), ventana.height() + 0.5);
    d.plot = vista->mapFromScene(grafico->mapToScene(grafico->plotArea())).boundingRect();
    EXPECT_TRUE(ventana.contains(d.plot)) << "plot " << d.plot.width() << "x" << d.plot.height() << " in a view of "
                                          << ventana.width() << "x" << ventana.height();
    EXPECT_GT(d.plot.height(), 40);
    const auto* eje = qobject_cast<QValueAxis*>(grafico->axes(Qt::Vertical).value(0));
    d.desde = eje->min(), d.hasta = eje->max();
    // every bar, inside the plot, the zero line with them
    const int n = c->Count();
    const auto barras = Barras(c);
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(barras[size_t(i)].empty()) << "bar " << i << " not drawn";
        for (const QRectF& b : barras[size_t(i)]) {
            EXPECT_GE(b.width(), 2) << "bar " << i;
            EXPECT_TRUE(d.plot.adjusted(-1, -1, 1, 1).contains(b)) << "bar " << i;
        }
    }
    // every axis figure whole as Qt Charts laid it out, one at each tick, on a nice step
    const QStringList cifras = CifrasDelEje(c);
    EXPECT_GE(cifras.size(), 2);
    EXPECT_EQ(cifras.size(), eje->tickCount()) << "axis figures " << cifras.join(" | ").toStdString();
    for (const QString& cifra : cifras) {
        bool esNumero = false;
        QLocale().toDouble(cifra, &esNumero);
        EXPECT_TRUE(esNumero) << "axis figure \"" << cifra.toStdString() << "\" of " << cifras.size()
                              << " in a plot " << d.plot.height() << " high";
    }
    if (eje->tickCount() > 1) {
        const double paso = (d.hasta - d.desde) / (eje->tickCount() - 1);
        const double mantisa = paso / std::pow(10.0, std::floor(std::log10(paso) + 1e-9));
        EXPECT_TRUE(std::fabs(mantisa - 1) < 1e-6 || std::fabs(mantisa - 2) < 1e-6 || std::fabs(mantisa - 5) < 1e-6)
            << "step " << paso;
    }
    // every name, under the plot inside the view, apart from the others
    d.nombres = QStringList(n);
    for (QGraphicsSimpleTextItem* t : c->CategoryLabels()) {
        const int i = t->data(0).toInt();
        d.nombres[i] += (d.nombres[i].isEmpty() ? "" : " ") + t->text();
        const QRectF r = vista->mapFromScene(t->sceneBoundingRect()).boundingRect();
        EXPECT_GE(r.top(), d.plot.bottom()) << t->text().toStdString();
        EXPECT_TRUE(ventana.contains(r)) << t->text().toStdString();
        for (QGraphicsSimpleTextItem* otro : c->CategoryLabels())
            if (otro->data(0).toInt() != i) {
                EXPECT_FALSE(t->collidesWithItem(otro)) << t->text().toStdString() << " / " << otro->text().toStdString();
            }
    }
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(d.nombres[i].isEmpty()) << "bar " << i << " has no name";
    // the marks shown apart, in the plot, off the other bars, with their percentages
    d.marcas = c->MarkRects();
    QString cuales;
    EXPECT_TRUE(Separadas(d.marcas, &cuales)) << cuales.toStdString();
    for (const Marca& m : MarcasVistas(c)) {
        EXPECT_TRUE(d.plot.adjusted(-1, -1, 1, 1).contains(m.caja)) << "mark " << m.punto;
        for (int j = 0; j < n; ++j)
            for (const QRectF& b : barras[size_t(j)])
                if (j != m.punto) {
                    EXPECT_FALSE(m.caja.intersects(b.adjusted(1, 1, -1, -1))) << "mark " << m.punto << " over bar " << j;
                }
    }
    CadaMarcaConSuPorcentaje(c);
    return d;
}

// Every legend row drawn inside the legend, its colour and its value whole, or
// "…" in the place of the first row left out.
// A legend as painted, the same but without its labels, and without its labels
// and values, to tell each row's parts apart by their pixels.
QImage PintadaSin(TChartLegend* leyenda, bool etiquetas)
{
    TChartLegend copia;
    copia.setFont(leyenda->font());
    copia.resize(leyenda->size());
    std::vector<TChartLegend::Row> filas = leyenda->Rows();
    for (TChartLegend::Row& f : filas)
        if (etiquetas)
            f.Label.clear();
    copia.SetRows(filas);
    return copia.grab().toImage();
}

// In every row drawn, the swatch, then the label, then the value, none over
// another: the value's pixels (what the row holds beside its swatch with no
// label) start right of the swatch's, and the label's (what the label adds)
// lie between the two.
void NadaSobreLasMuestras(TChartLegend* leyenda)
{
    const QImage real = leyenda->grab().toImage();
    const QImage sinEtiquetas = PintadaSin(leyenda, true);
    ASSERT_EQ(real.size(), sinEtiquetas.size());
    for (int i = 0; i < leyenda->ShownRows(); ++i) {
        const QRect fila = leyenda->RowRect(i);
        const QColor color = leyenda->Rows()[size_t(i)].Color;
        const QRgb blanco = QColor(Qt::white).rgb();
        auto deLaMuestra = [&](QRgb p) { return p == color.rgb() || p == color.darker(140).rgb(); };
        // the swatch: the run of its colour along the row's middle, from its left
        int desde = fila.left(), muestra = -1;
        while (desde <= fila.right() && !deLaMuestra(sinEtiquetas.pixel(desde, fila.center().y())))
            ++desde;
        for (int x = desde; x <= fila.right() && deLaMuestra(sinEtiquetas.pixel(x, fila.center().y())); ++x)
            muestra = x;
        int valorDesde = INT_MAX, etiquetaDesde = INT_MAX, etiquetaHasta = -1;
        for (int y = fila.top(); y <= fila.bottom(); ++y)
            for (int x = fila.left(); x <= fila.right(); ++x) {
                const QRgb p = sinEtiquetas.pixel(x, y);
                if (p != blanco && !(x >= desde && x <= muestra && deLaMuestra(p)))
                    valorDesde = std::min(valorDesde, x);
                if (real.pixel(x, y) != p)
                    etiquetaDesde = std::min(etiquetaDesde, x), etiquetaHasta = std::max(etiquetaHasta, x);
            }
        const std::string valor = leyenda->Rows()[size_t(i)].Value.toStdString();
        ASSERT_GE(muestra, fila.left()) << "row " << i << " has no swatch";
        ASSERT_LT(valorDesde, INT_MAX) << "row " << i << " has no value";
        EXPECT_GT(valorDesde, muestra + 1) << "value " << valor << " of row " << i << " over its swatch";
        if (etiquetaHasta >= 0) {
            EXPECT_GT(etiquetaDesde, muestra + 1) << "label of row " << i << " over its swatch";
            EXPECT_LT(etiquetaHasta, valorDesde - 1) << "label of row " << i << " over its value " << valor;
        }
    }
}

void RevisarLeyenda(TChart* c)
{
    TChartLegend* leyenda = c->Legend();
    NadaSobreLasMuestras(leyenda);
    const auto& filas = leyenda->Rows();
    const int n = int(filas.size());
    const QRect adentro = leyenda->rect();
    const QImage img = leyenda->grab().toImage();
    const QFontMetrics fm(leyenda->RowFont());
    int vistas = 0;
    for (; vistas < n; ++vistas) {
        const QRect fila = leyenda->RowRect(vistas);
        const QPoint muestra(fila.left() + 5, fila.center().y());
        if (!adentro.contains(fila) || QColor(img.pixel(muestra)) != filas[size_t(vistas)].Color)
            break;
        const QString valor = filas[size_t(vistas)].Value;
        EXPECT_GE(fila.width(), 10 + 6 + fm.horizontalAdvance(valor)) << valor.toStdString();
    }
    if (vistas == n)
        return;
    const QRect signo = leyenda->RowRect(vistas);
    ASSERT_TRUE(adentro.contains(signo)) << vistas << " of " << n << " legend rows and no room for a sign of the others";
    int oscuros = 0;
    for (int y = signo.top(); y <= signo.bottom(); ++y)
        for (int x = signo.left(); x <= signo.right(); ++x)
            oscuros += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(oscuros, 2) << vistas << " of " << n << " legend rows and no sign of the others";
}

void Tamano(QWidget* w, QSize s)
{
    w->resize(s);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// The same chart, large, then small down to the window's minimum, then at its
// default size again: at every size laid out as a new chart is there.
TEST_F(Grafico, TheSameChartIsLaidOutAfreshAtEverySize)
{
    struct Caso {
        const char* caso;
        std::vector<std::pair<double, QString>> puntos;
    };
    // the sixteen on an axis to -20,000,000 at the default size, to -30,000,000
    // where a small window leaves their marks less room
    std::vector<Caso> casos = {{"sixteen bars", {}},
                               {"one bar", {{21.84e9, "Concepto 1 de la cuenta"}}},
                               {"two bars either side of 0", {{6200, "Comisiones"}, {-3800, QString::fromUtf8("Gastos de explotación")}}},
                               {"nine bars", {}}};
    for (int i = 0; i < 16; ++i)
        casos[0].puntos.push_back({kDieciseis[i] * -2900, QString("Concepto %1 de la cuenta").arg(i + 1)});
    for (int i = 0; i < 9; ++i)
        casos[3].puntos.push_back({kDieciseis[i] * 1000, QString("Concepto %1 de la cuenta").arg(i + 1)});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TChart* c = FrmGraficoBarras->Chart1;
        auto llenar = [&](TChart* t) {
            t->Clear();
            for (const auto& [valor, nombre] : caso.puntos)
                t->Add(valor, nombre);
        };
        llenar(c);
        c->SetMarksVisible(true);
        const QSize inicial(664, 537);
        FrmGraficoBarras->show();
        Tamano(FrmGraficoBarras, inicial);
        const QSize minimo = FrmGraficoBarras->minimumSizeHint();
        EXPECT_LE(minimo.width(), 420);
        EXPECT_LE(minimo.height(), 300);
        for (QSize s : {inicial, QSize(1260, 980), QSize(500, 400), QSize(420, 360), QSize(420, 330), QSize(420, 300),
                        QSize(400, 280), QSize(400, 320), QSize(400, 380), QSize(480, 300), QSize(480, 380), QSize(640, 300),
                        minimo, inicial}) {
            SCOPED_TRACE(QString("%1x%2").arg(s.width()).arg(s.height()).toStdString());
            Tamano(FrmGraficoBarras, s);
            EXPECT_EQ(FrmGraficoBarras->size(), s);
            // the chart and its view above the boxes at the bottom
            const QRect grafico(c->mapTo(FrmGraficoBarras, QPoint(0, 0)), c->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), s).contains(grafico));
            EXPECT_LE(grafico.bottom(), FrmGraficoBarras->JvXPCheckbox1->mapTo(FrmGraficoBarras, QPoint(0, 0)).y());
            EXPECT_TRUE(c->rect().contains(c->View()->geometry()))
                << "view " << c->View()->width() << "x" << c->View()->height() << " in " << c->width() << "x" << c->height();
            const Disposicion d = RevisarBarras(c);
            RevisarLeyenda(c);
            // as a chart made at this size
            TChart nuevo(TChartKind::Bar);
            nuevo.setFont(c->font());
            llenar(&nuevo);
            nuevo.resize(c->size());
            nuevo.show();
            QCoreApplication::processEvents();
            const Disposicion n = RevisarBarras(&nuevo);
            EXPECT_EQ(d.plot, n.plot);
            EXPECT_EQ(d.desde, n.desde);
            EXPECT_EQ(d.hasta, n.hasta);
            EXPECT_EQ(d.nombres, n.nombres);
            EXPECT_EQ(d.marcas.size(), n.marcas.size());
            for (size_t k = 0; k < d.marcas.size() && k < n.marcas.size(); ++k)
                EXPECT_EQ(d.marcas[k], n.marcas[k]) << "mark " << k;
        }
        FrmGraficoBarras->hide();
    }
}

// A pie in a small window: every legend row or the sign of more, and the marks
// shown beside the pie, apart, inside the view, each with its percentage.
TEST_F(Grafico, APieInASmallWindowKeepsItsMarksOffThePie)
{
    TChart* c = FrmGrafico->Chart1;
    c->SetMarksVisible(true);
    FrmGrafico->show();
    for (int n : {1, 2, 3, 9, 16}) {
        SCOPED_TRACE(n);
        c->Clear();
        if (n == 2) {
            c->Add(6200, "Comisiones");
            c->Add(3800, "Gastos de explotación");
        } else {
            Llenar(c, n);
        }
        for (QSize s : {QSize(1260, 980), QSize(420, 330), FrmGrafico->minimumSizeHint(), QSize(667, 537), QSize(400, 280),
                        QSize(400, 320), QSize(400, 380), QSize(480, 300), QSize(480, 380), QSize(640, 300)}) {
            SCOPED_TRACE(QString("%1x%2").arg(s.width()).arg(s.height()).toStdString());
            Tamano(FrmGrafico, s);
            EXPECT_EQ(FrmGrafico->size(), s);
            RevisarLeyenda(c);
            const auto marcas = MarcasVistas(c);
            if (n < 9) {
                EXPECT_EQ(int(marcas.size()), n);
            }
            // where marks are left out, those of the smallest slices
            std::set<int> conMarca;
            for (const Marca& m : marcas)
                conMarca.insert(m.punto);
            for (int i = 0; i < n; ++i)
                if (!conMarca.count(i))
                    for (int j : conMarca) {
                        EXPECT_GE(std::fabs(c->Value(j)), std::fabs(c->Value(i)))
                            << "the mark of slice " << j << " shown, that of the larger slice " << i << " left out";
                    }
            CadaMarcaConSuPorcentaje(c);
            std::vector<QRectF> cajas;
            for (const Marca& m : marcas)
                cajas.push_back(m.caja);
            QString cuales;
            EXPECT_TRUE(Separadas(cajas, &cuales)) << cuales.toStdString();
            for (const QRectF& m : cajas)
                EXPECT_TRUE(QRectF(c->View()->rect()).contains(m)) << m.x() << "," << m.y();
            MarcasFueraDelPastel(c);
        }
    }
    FrmGrafico->hide();
}

// A pie of one real slice is whole, also where the other points are 0: no
// pixel of it lighter or of another colour than the slice's, seam or outline.
TEST_F(Grafico, AWholePieHasNoSeam)
{
    struct Caso {
        const char* caso;
        std::vector<std::pair<double, const char*>> puntos;
        int real;
    };
    const std::vector<Caso> casos = {
        {"one point", {{4852331, "Primas emitidas"}}, 0},
        {"the other 0", {{4852331, "Seguro directo"}, {0, "Reaseguro activo"}}, 0},
        {"0 on either side", {{0, "Seguro directo"}, {4852331, "Reaseguro activo"}, {0, "Retrocesiones"}}, 1},
    };
    TChart* c = FrmGrafico->Chart1;
    FrmGrafico->show();
    for (bool marcas : {false, true}) {
        c->SetMarksVisible(marcas);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.caso) + (marcas ? ", with marks" : ""));
            c->Clear();
            for (const auto& [valor, nombre] : caso.puntos)
                c->Add(valor, nombre);
            Tamano(FrmGrafico, QSize(667, 537));
            const QImage img = c->View()->grab().toImage();
            const QColor color = c->PointColor(caso.real);
            QRect pastel;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) == color)
                        pastel |= QRect(x, y, 1, 1);
            ASSERT_GT(pastel.width(), 40);
            EXPECT_LE(std::abs(pastel.width() - pastel.height()), 2);
            const QPointF centro = QRectF(pastel).center();
            const double radio = pastel.width() / 2.0 - 2;
            for (int y = pastel.top(); y <= pastel.bottom(); ++y)
                for (int x = pastel.left(); x <= pastel.right(); ++x)
                    if (std::hypot(x + 0.5 - centro.x(), y + 0.5 - centro.y()) < radio) {
                        ASSERT_EQ(QColor(img.pixel(x, y)).name().toStdString(), color.name().toStdString()) << "at " << x << "," << y << " of a pie centred at "
                                                               << centro.x() << "," << centro.y() << " radius " << radio;
                    }
        }
    }
    FrmGrafico->hide();
}
