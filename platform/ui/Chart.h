#pragma once
// The chart of the chart windows: one pie or bar series of labelled values,
// each point in the next colour of the palette, marks with the label and the
// percentage of the total, and a legend that lists every point's label with its
// value right-aligned. Drawn with Qt Charts; marks and legend are our own, so
// that marks do not overlap where there is room to avoid it.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QPainterPath>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QBarCategoryAxis;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QPieSeries;
class QStackedBarSeries;
class QValueAxis;

namespace veq {

class TChartLegend;

enum class TChartKind { Pie, Bar };

class TChart : public QWidget {
    Q_OBJECT
public:
    TChart(TChartKind kind, QWidget* parent = nullptr);
    ~TChart() override;

    TChartKind Kind() const { return FKind; }

    // The series' two operations.
    void Clear();
    void Add(double value, const QString& label);

    int Count() const { return int(FPoints.size()); }
    double Value(int i) const { return FPoints[size_t(i)].Value; }
    QString Label(int i) const { return FPoints[size_t(i)].Label; }
    QColor PointColor(int i) const { return FPoints[size_t(i)].Color; }
    // Label and percentage of the total of the absolute values ("Caja 12.5 %").
    QString MarkText(int i) const;

    bool MarksVisible() const { return FMarksVisible; }
    void SetMarksVisible(bool value);
    bool LegendVisible() const;
    void SetLegendVisible(bool value);

    // The title's lines; an empty list shows no title.
    QStringList TitleText() const { return FTitle; }
    void SetTitleText(const QStringList& lines);

    // The legend's line of a point: its label and its value text.
    QString LegendValueText(int i) const;
    // Where the visible marks stand, in the chart view's coordinates (after layout).
    std::vector<QRectF> MarkRects() const;
    // The marks' lines in view coordinates, for tests.
    std::vector<QPainterPath> MarkLines() const;
    // The bar chart's category names under the plot, one per point.
    std::vector<QGraphicsSimpleTextItem*> CategoryLabels() const;
    QChartView* View() const;
    TChartLegend* Legend() const { return FLegend; }

    // The automatic colours, in the order points take them.
    static const std::vector<QColor>& Palette();

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Point {
        double Value;
        QString Label;
        QColor Color;
    };
    // true when it made the chart now, and laid it out
    bool ensureChart();
    void Rebuild();
    bool PlaceChildren();
    int ChartWidthFor(const QFont& axisFont) const;
    std::pair<double, double> Amounts() const;
    void LayOut();
    void ActivateLayout();
    void LayOutAxisAndBars();
    void LayOutBars();
    void PlacePieMarks();
    void PlaceBarMarks();
    int PlaceBarMarksOnce();
    void SetValueRange();
    int PlaceCategories();
    double AbsTotal() const;

    TChartKind FKind;
    QChart* FChart;
    QChartView* FView;
    // made once with the chart and refilled: axes taken out of a chart leave
    // their labels and grid lines behind in its scene
    QPieSeries* FPie = nullptr;
    QStackedBarSeries* FBars = nullptr;
    QBarCategoryAxis* FAxisX = nullptr;
    QValueAxis* FAxisY = nullptr;
    QFont FAxisFont;
    double FRoom = 0.12; // of the amounts' span, beyond the bars
    int FTicks = 5;      // the most the value axis may have
    bool FPlacing = false;
    TChartLegend* FLegend;
    std::vector<Point> FPoints;
    QStringList FTitle;
    bool FMarksVisible = true;
    struct Marks;
    Marks* FMarks;
};

// The legend beside the chart: a framed box of rows, colour, label, value.
class TChartLegend : public QWidget {
    Q_OBJECT
public:
    explicit TChartLegend(QWidget* parent = nullptr);
    struct Row {
        QColor Color;
        QString Label;
        QString Value;
    };
    void SetRows(std::vector<Row> rows);
    const std::vector<Row>& Rows() const { return FRows; }
    QSize sizeHint() const override;
    // The value texts' right edge and each row's box, for tests.
    QRect RowRect(int i) const;
    int ValueRight() const;
    // A row's label as drawn: whole, or cut where the box cannot hold it.
    QString DrawnLabel(int i) const;
    // The rows drawn whole; where the box holds fewer than all, the next row
    // shows "…" instead.
    int ShownRows() const;
    // The rows' font: the widget's, or smaller where the box is short or
    // narrow for them.
    QFont RowFont() const;
    // The width that holds the swatches and every value whole, in the
    // widget's font and in the least font the rows take.
    int MinimumWidth() const;
    int LeastWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // the rows as laid out for a size, a font and the rows
    struct Laid {
        QSize For;
        QFont Base;
        QFont Font;
        int RowHeight = 0;
        int ValueWidth = 0;
        QRect Box;
        int Shown = 0;
    };
    const Laid& Layout() const;
    int WidthFor(const QFont& font) const;
    // The widest of the values in `font`.
    int WidestValue(const QFont& font) const;
    std::vector<Row> FRows;
    mutable std::optional<Laid> FLaid;
};

} // namespace veq
