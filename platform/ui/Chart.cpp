#include "platform/ui/Chart.h"

#include "platform/report/ReportFormat.h"
#include "platform/ui/Application.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QGraphicsLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace veq {

namespace {

constexpr double kPieSizeWithMarks = 0.62;
constexpr double kPieSizeAlone = 0.86;
constexpr double kPieSizeMin = 0.4;
constexpr double kMarkGap = 2;
// the least font size of text made smaller to fit
constexpr int kLeastPixels = 9;
// the layout of Qt Charts gives the value axis at most this part of the chart's width
constexpr double kAxisPortion = 0.4;
// Room beyond the bars for their marks, as a share of the amounts' span: the
// first, the step by which it grows while a mark has no place, and the most.
constexpr double kRoomFirst = 0.12;
constexpr double kRoomStep = 0.12;
constexpr double kRoomMost = 0.6;
const QMargins kChartMargins(8, 8, 8, 8);
const QColor kMarkBack(255, 255, 225);

QString PercentText(double percent)
{
    // up to two decimals, trailing zeros dropped ("12.5 %", "40 %")
    QString text = QLocale().toString(percent, 'f', 2);
    const QChar point = QLocale().decimalPoint().at(0);
    if (text.contains(point)) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text + QStringLiteral(" %");
}

// `font` at the largest pixel size from its own down to kLeastPixels at which
// `fits` holds; the least where none does.
QFont Shrunk(QFont font, const std::function<bool(const QFont&)>& fits)
{
    const int base = QFontInfo(font).pixelSize();
    for (int px = base; px > kLeastPixels; --px) {
        font.setPixelSize(px);
        if (fits(font))
            return font;
    }
    font.setPixelSize(std::min(base, kLeastPixels));
    return font;
}

// The font of names set upright in slots `slot` wide: the chart's, or smaller
// down to a least size where the slots are narrow (0: the least).
QFont NameFont(const QFont& font, double slot)
{
    return Shrunk(font, [slot](const QFont& f) { return QFontMetricsF(f).height() + 1 <= slot; });
}

// Heckbert's nice number near `x`, as Qt Charts rounds an axis's range and step.
double NiceNumber(double x, bool ceiling)
{
    const double z = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / z;
    if (ceiling)
        return (q <= 1.0 ? 1 : q <= 2.0 ? 2 : q <= 5.0 ? 5 : 10) * z;
    return (q < 1.5 ? 1 : q < 3.0 ? 2 : q < 7.0 ? 5 : 10) * z;
}

// The value axis's range, before nice numbers, over amounts from `lo` to `hi`
// with `room` of their span beyond them.
std::pair<double, double> AxisRange(double lo, double hi, double room)
{
    if (lo == hi)
        hi = 1;
    const double pad = (hi - lo) * room;
    return {lo < 0 ? lo - pad : 0, hi > 0 ? hi + pad : 0};
}

// The most ticks a value axis starts from; a short plot gets fewer.
constexpr int kMostTicks = 5;

// A value axis's range and its ticks on one nice step.
struct AxisScale {
    double Min, Max;
    int Ticks;
};

// The scale of an axis over [min, max]: Qt Charts' nice numbers for `ticks`
// ticks, then a coarser nice step (1, 2, 5 times a power of ten) while they
// come to more ticks than that. A range on both sides of 0 has 3 at least.
AxisScale NiceScale(double min, double max, int ticks)
{
    ticks = std::max(min < 0 && max > 0 ? 3 : 2, ticks);
    double step = NiceNumber(NiceNumber(max - min, true) / (ticks - 1), false);
    for (;;) {
        const double from = std::floor(min / step), to = std::ceil(max / step);
        const int count = int(to - from) + 1;
        if (count <= ticks)
            return {from * step, to * step, count};
        const double z = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double q = std::round(step / z);
        step = (q < 2 ? 2 : q < 5 ? 5 : 10) * z;
    }
}

// The figures of a value axis over amounts from `lo` to `hi` with `room` of their
// span beyond them, at most `ticks` of them (what SetValueRange gives).
std::vector<double> AxisFigures(double lo, double hi, double room, int ticks)
{
    const auto [min, max] = AxisRange(lo, hi, room);
    const AxisScale scale = NiceScale(min, max, ticks);
    const double step = (scale.Max - scale.Min) / std::max(1, scale.Ticks - 1);
    std::vector<double> out;
    for (int k = 0; k < scale.Ticks; ++k)
        out.push_back(scale.Min + k * step);
    return out;
}

// The most ticks whose figures a value axis beside a plot `height` high shows
// whole: Qt Charts gives each figure the axis's height over the ticks, less a
// padding of 4 above and below, and puts "..." for a figure taller than that;
// its axis stands at least as high as the plot.
int TicksFor(double height, const QFont& font)
{
    const double figure = QFontMetricsF(font).height() + 2; // with the text item's margins
    return std::clamp(int(std::floor(height / (figure + 8))), 2, kMostTicks);
}

// Pushes boxes, in their order from the top, down until none overlaps the one
// before it, then back up from the bottom when the last ones fall out of
// [top, bottom].
void Separate(const std::vector<QRectF*>& boxes, double top, double bottom)
{
    double next = top;
    for (QRectF* b : boxes) {
        if (b->top() < next)
            b->moveTop(next);
        next = b->bottom() + kMarkGap;
    }
    double limit = bottom;
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if ((*it)->bottom() > limit)
            (*it)->moveBottom(limit);
        limit = (*it)->top() - kMarkGap;
    }
    // too many for the height: keep them in the area from the top
    if (!boxes.empty() && boxes.front()->top() < top) {
        next = top;
        for (QRectF* b : boxes) {
            b->moveTop(std::max(b->top(), next));
            next = b->bottom() + kMarkGap;
        }
    }
}

// Separate for a column of boxes beside a circle, in their order along it from
// the top, which they keep, so that their lines do not cross: those above its
// centre are pushed up and those below pushed down, away from the circle,
// where the column leaves them more room; the whole column is separated again
// if the two halves then meet.
void SeparateAway(const std::vector<QRectF*>& boxes, double centre, double top, double bottom)
{
    // none above the one before it (a box moved to where the circle leaves it room may be)
    for (size_t k = 1; k < boxes.size(); ++k)
        if (boxes[k]->center().y() < boxes[k - 1]->center().y())
            boxes[k]->moveTop(boxes[k - 1]->center().y() - boxes[k]->height() / 2);
    std::vector<QRectF*> upper, lower;
    for (QRectF* b : boxes)
        (b->center().y() < centre ? upper : lower).push_back(b);
    Separate(lower, top, bottom);
    // the upper half from the centre up
    std::reverse(upper.begin(), upper.end());
    double next = bottom;
    for (QRectF* b : upper) {
        if (b->bottom() > next)
            b->moveBottom(next);
        next = b->top() - kMarkGap;
    }
    double limit = top;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
        if ((*it)->top() < limit)
            (*it)->moveTop(limit);
        limit = (*it)->bottom() + kMarkGap;
    }
    for (const QRectF* a : upper)
        for (const QRectF* b : lower)
            if (a->intersects(*b)) {
                Separate(boxes, top, bottom);
                return;
            }
}

// The chart's view. A new size lays the chart out afresh; QChartView alone
// would keep as its minimum the largest its chart ever had, with the room of an
// earlier layout's names in it, and the chart could not shrink again.
class TChartView : public QChartView {
public:
    TChartView(QChart* chart, QWidget* parent, std::function<void()> before, std::function<void()> after)
        : QChartView(chart, parent), FBefore(std::move(before)), FAfter(std::move(after))
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        RunGuarded([&] {
            FBefore();
            QChartView::resizeEvent(event);
            if (minimumSize() != QSize(0, 0))
                setMinimumSize(0, 0);
            FAfter();
        });
    }

private:
    std::function<void()> FBefore, FAfter;
};

} // namespace

struct TChart::Marks {
    std::vector<QGraphicsRectItem*> Boxes;
    std::vector<QGraphicsPathItem*> Lines;
    std::vector<QGraphicsSimpleTextItem*> Categories;
    void Clear()
    {
        for (auto* b : Boxes)
            delete b;
        for (auto* l : Lines)
            delete l;
        for (auto* c : Categories)
            delete c;
        Boxes.clear();
        Lines.clear();
        Categories.clear();
    }
};

const std::vector<QColor>& TChart::Palette()
{
    // distinct hues that read apart on white and in print, none white or near it
    static const std::vector<QColor> palette = {
        QColor(0xD6, 0x27, 0x28), QColor(0x2C, 0xA0, 0x2C), QColor(0xF2, 0xC2, 0x0F), QColor(0x1F, 0x77, 0xB4),
        QColor(0x94, 0x67, 0xBD), QColor(0xFF, 0x7F, 0x0E), QColor(0x17, 0xBE, 0xCF), QColor(0x8C, 0x56, 0x4B),
        QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F), QColor(0xBC, 0xBD, 0x22), QColor(0x0B, 0x3D, 0x91),
        QColor(0x98, 0xDF, 0x8A), QColor(0xFF, 0x98, 0x96), QColor(0xAE, 0xC7, 0xE8), QColor(0x5C, 0x1A, 0x1A),
    };
    return palette;
}

TChart::TChart(TChartKind kind, QWidget* parent)
    : QWidget(parent), FKind(kind), FChart(nullptr), FView(nullptr), FMarks(new Marks)
{
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    FLegend = new TChartLegend(this);
    Rebuild();
}

// The chart itself is made when first shown or asked for: the windows that
// hold one are created at start-up and most runs never open them.
bool TChart::ensureChart()
{
    if (FChart)
        return false;
    FChart = new QChart;
    FChart->legend()->hide();
    FChart->setBackgroundBrush(Qt::white);
    FChart->setBackgroundRoundness(0);
    FChart->setLocalizeNumbers(true);
    FChart->setAnimationOptions(QChart::NoAnimation);
    FChart->setMargins(kChartMargins);
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(19);
    title.setBold(true);
    FChart->setTitleFont(title);
    FChart->setTitleBrush(Qt::blue);
    FChart->setTitle(FTitle.join(QLatin1Char('\n')));
    if (FKind == TChartKind::Pie) {
        FPie = new QPieSeries;
        FChart->addSeries(FPie);
    } else {
        FBars = new QStackedBarSeries;
        FBars->setBarWidth(0.6);
        FChart->addSeries(FBars);
        // the category names are our own items under the plot (PlaceCategories)
        FAxisX = new QBarCategoryAxis;
        FAxisX->setLabelsVisible(false);
        FChart->addAxis(FAxisX, Qt::AlignBottom);
        FBars->attachAxis(FAxisX);
        FAxisY = new QValueAxis;
        FAxisY->setLabelFormat(QStringLiteral("%.0f")); // grouped by the locale: whole amounts
        FAxisFont = FAxisY->labelsFont();
        FChart->addAxis(FAxisY, Qt::AlignLeft);
        FBars->attachAxis(FAxisY);
    }

    FView = new TChartView(
        FChart, this, [this] { FChart->setMargins(kChartMargins); }, [this] { LayOut(); });
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setFrameShape(QFrame::NoFrame);
    FView->setBackgroundBrush(Qt::white);
    FView->show();
    Rebuild();
    return true;
}

QChartView* TChart::View() const
{
    const_cast<TChart*>(this)->ensureChart();
    return FView;
}

TChart::~TChart()
{
    FMarks->Clear();
    delete FMarks;
}

void TChart::Clear()
{
    FPoints.clear();
    Rebuild();
}

void TChart::Add(double value, const QString& label)
{
    const auto& palette = Palette();
    FPoints.push_back({value, label, palette[FPoints.size() % palette.size()]});
    Rebuild();
}

double TChart::AbsTotal() const
{
    double total = 0;
    for (const Point& p : FPoints)
        total += std::fabs(p.Value);
    return total;
}

QString TChart::MarkText(int i) const
{
    const double total = AbsTotal();
    const double percent = total > 0 ? std::fabs(Value(i)) * 100.0 / total : 0;
    return Label(i) + QLatin1Char(' ') + PercentText(percent);
}

QString TChart::LegendValueText(int i) const { return FormatNumber(Value(i), QStringLiteral("#,##0.00")); }

void TChart::SetMarksVisible(bool value)
{
    if (FMarksVisible == value)
        return;
    FMarksVisible = value;
    if (FPie) {
        FPie->setPieSize(FMarksVisible ? kPieSizeWithMarks : kPieSizeAlone);
        FPie->setHorizontalPosition(0.5);
    }
    LayOut();
}

bool TChart::LegendVisible() const { return !FLegend->isHidden(); }

void TChart::SetLegendVisible(bool value)
{
    FLegend->setVisible(value);
    PlaceChildren();
}

void TChart::SetTitleText(const QStringList& lines)
{
    FTitle = lines;
    if (FChart) {
        FChart->setTitle(lines.join(QLatin1Char('\n')));
        LayOut();
    }
}

void TChart::Rebuild()
{
    FMarks->Clear();
    std::vector<TChartLegend::Row> rows;
    for (int i = 0; i < Count(); ++i)
        rows.push_back({PointColor(i), Label(i), LegendValueText(i)});
    FLegend->SetRows(std::move(rows));
    if (!FChart) {
        PlaceChildren();
        return;
    }

    FChart->setLocale(QLocale());
    if (FPie) {
        FPie->clear();
        // white seams between slices; a whole pie has none, also where every
        // other point is 0; a slice of 0 has no outline, which would stand as
        // a line from the centre
        const auto drawn = std::count_if(FPoints.begin(), FPoints.end(), [](const Point& p) { return p.Value != 0; });
        // slices by their size: a negative amount is still a share of the whole
        for (const Point& p : FPoints) {
            auto* slice = FPie->append(p.Label, std::fabs(p.Value));
            slice->setBrush(p.Color);
            slice->setPen(p.Value == 0 ? QPen(Qt::NoPen) : drawn > 1 ? QPen(Qt::white, 1) : QPen(p.Color, 1));
        }
        FPie->setPieSize(FMarksVisible ? kPieSizeWithMarks : kPieSizeAlone);
        FPie->setHorizontalPosition(0.5);
    } else {
        // one set per point, zero elsewhere, so that every bar has its own colour
        FBars->clear();
        QStringList categories;
        for (int i = 0; i < Count(); ++i) {
            auto* set = new QBarSet(Label(i));
            for (int j = 0; j < Count(); ++j)
                set->append(i == j ? Value(i) : 0.0);
            set->setColor(PointColor(i));
            set->setBorderColor(PointColor(i).darker(130));
            FBars->append(set);
            // the axis takes each category once; two points may share a label
            categories << QString::number(i + 1);
        }
        FAxisX->clear();
        FAxisX->append(categories.isEmpty() ? QStringList(QStringLiteral("1")) : categories);
    }
    // placed once the series hold the new points, so that a new size lays out those
    if (!PlaceChildren())
        LayOut();
}

// The value axis over the amounts, with FRoom of their span beyond them for the marks.
void TChart::SetValueRange()
{
    const auto [lo, hi] = Amounts();
    const auto [min, max] = AxisRange(lo, hi, FRoom);
    const AxisScale scale = NiceScale(min, max, FTicks);
    FAxisY->setRange(scale.Min, scale.Max);
    FAxisY->setTickCount(scale.Ticks);
}

// The least and the greatest amount, 0 among them.
std::pair<double, double> TChart::Amounts() const
{
    double lo = 0, hi = 0;
    for (const Point& p : FPoints)
        lo = std::min(lo, p.Value), hi = std::max(hi, p.Value);
    return {lo, hi};
}

QSize TChart::minimumSizeHint() const { return QSize(400, 180); }

void TChart::resizeEvent(QResizeEvent* event)
{
    RunGuarded([&] {
        QWidget::resizeEvent(event);
        PlaceChildren();
    });
}

void TChart::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        // a chart made now was laid out as it was filled
        if (!ensureChart() && !PlaceChildren())
            LayOut();
    });
}

// The chart on the left, the legend on the right: the legend takes what it
// needs up to half the width, but a bar chart first keeps the width that shows
// its value axis's figures whole, in a smaller font where the legend would
// otherwise lose its values; the legend keeps at least the width of its values
// in its least font. True when that laid the chart out.
bool TChart::PlaceChildren()
{
    int legend = 0;
    bool refont = false;
    if (!FLegend->isHidden()) {
        legend = std::min(FLegend->sizeHint().width(), width() / 2);
        if (FAxisY) {
            const int least = std::min(legend, FLegend->MinimumWidth());
            QFont axisFont = Shrunk(FAxisFont, [&](const QFont& f) { return width() - ChartWidthFor(f) >= least; });
            if (QFontInfo(axisFont).pixelSize() == QFontInfo(FAxisFont).pixelSize())
                axisFont = FAxisFont;
            refont = FAxisY->labelsFont() != axisFont;
            if (refont)
                FAxisY->setLabelsFont(axisFont);
            legend = std::min(legend, width() - ChartWidthFor(axisFont));
        }
        // never narrower than its values whole beside their swatches in the
        // least font its rows take: its labels give way first
        legend = std::max(legend, std::min(FLegend->LeastWidth(), width() / 2));
    }
    FLegend->setGeometry(width() - legend, 0, legend, height());
    if (!FView)
        return false;
    const QSize before = FView->size();
    FView->setGeometry(0, 0, width() - legend, height());
    // a new size lays a shown chart out by itself; a new font alone does not
    if (FView->size() != before && FView->isVisible())
        return true;
    if (!refont)
        return false;
    LayOut();
    return true;
}

// The width a bar chart needs for its value axis's figures whole, in `axisFont`,
// and a slot for each bar that holds its upright name in the smallest font.
int TChart::ChartWidthFor(const QFont& axisFont) const
{
    const auto [lo, hi] = Amounts();
    const QFontMetricsF fm(axisFont);
    double figure = 0;
    // every room PlaceBarMarks may give the axis
    for (double room = kRoomFirst; room < kRoomMost + kRoomStep / 2; room += kRoomStep)
        for (int ticks = 2; ticks <= kMostTicks; ++ticks)
            for (double v : AxisFigures(lo, hi, room, ticks))
                figure = std::max(figure, fm.horizontalAdvance(QLocale().toString(v, 'f', 0)));
    const double axis = figure + 24; // with its ticks and the gaps beside its figures
    const double plot = Count() * (QFontMetricsF(NameFont(font(), 0)).height() + 1);
    return int(std::ceil(std::max(axis / kAxisPortion, axis + plot + 8))) + kChartMargins.left() + kChartMargins.right();
}

// The whole chart laid out for its present size, from nothing of an earlier one.
void TChart::LayOut()
{
    // the chart's own layout runs again within, and may resize nothing that calls back here
    if (FPlacing)
        return;
    FPlacing = true;
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{FPlacing};
    FMarks->Clear();
    // a hidden chart is laid out when shown: the windows are filled point by point before
    if (!FChart || !isVisible() || FView->width() <= 0 || FView->height() <= 0)
        return;
    if (FKind == TChartKind::Bar) {
        FRoom = kRoomFirst;
        FTicks = kMostTicks;
        LayOutAxisAndBars();
    } else {
        FChart->setMargins(kChartMargins);
        ActivateLayout();
    }
    if (FChart->plotArea().width() <= 0 || FChart->plotArea().height() <= 0)
        return;
    if (!FMarksVisible || FPoints.empty())
        return;
    if (FKind == TChartKind::Pie)
        PlacePieMarks();
    else
        PlaceBarMarks();
}

// The chart's geometry now, not when its layout's posted request comes.
void TChart::ActivateLayout()
{
    if (QGraphicsLayout* layout = FChart->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

// The value axis and the plot, with no more ticks than the plot's height
// shows whole figures for; fewer ticks may make the figures wider, and the
// plot lower, so again until they hold (the count only falls, down to the
// least an axis has).
void TChart::LayOutAxisAndBars()
{
    for (;;) {
        SetValueRange();
        LayOutBars();
        const int most = TicksFor(FChart->plotArea().height(), FAxisY->labelsFont());
        if (FAxisY->tickCount() <= most || most >= FTicks)
            return;
        FTicks = most;
    }
}

// The plot and the names under it: the room for the names starts from none, as
// the plot's width decides how they go.
void TChart::LayOutBars()
{
    int room = 0;
    for (int pass = 0; pass < 4; ++pass) {
        FChart->setMargins(kChartMargins + QMargins(0, 0, 0, room));
        ActivateLayout();
        FMarks->Clear();
        const int need = PlaceCategories();
        if (need == room)
            break;
        room = need;
    }
}

namespace {

QGraphicsRectItem* MarkBox(QGraphicsItem* parent, int point, const QString& text, const QFont& font)
{
    auto* box = new QGraphicsRectItem(parent);
    box->setData(0, point);
    auto* label = new QGraphicsSimpleTextItem(text, box);
    label->setFont(font);
    const QRectF r = label->boundingRect();
    box->setRect(0, 0, r.width() + 6, r.height() + 2);
    label->setPos(3, 1);
    box->setBrush(kMarkBack);
    box->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    box->setZValue(10);
    return box;
}

// The box's text, and its size to hold it.
void SetBoxText(QGraphicsRectItem* box, const QString& value)
{
    auto* text = static_cast<QGraphicsSimpleTextItem*>(box->childItems().first());
    text->setText(value);
    const QRectF r = text->boundingRect();
    box->setRect(0, 0, r.width() + 6, r.height() + 2);
}

// The box's text as the label cut to fit `width` with its percentage whole.
void Shorten(QGraphicsRectItem* box, const QString& label, const QString& percent, double width)
{
    auto* text = static_cast<QGraphicsSimpleTextItem*>(box->childItems().first());
    const QFontMetricsF fm(text->font());
    const double forLabel = width - 6 - fm.horizontalAdvance(QLatin1Char(' ') + percent);
    QString cut = label.isEmpty() ? QString() : fm.elidedText(label, Qt::ElideRight, std::max(0.0, forLabel));
    // a name cut to its first letters tells nothing: then the percentage alone
    if (cut != label && cut.size() - 1 < std::max(4, int(label.size()) / 3))
        cut.clear();
    SetBoxText(box, cut.isEmpty() ? percent : cut + QLatin1Char(' ') + percent);
}

} // namespace


namespace {

// Distance from `p` to the segment from `a` to `b`.
double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + ab * t - p;
    return std::hypot(q.x(), q.y());
}

// A mark's line from its slice's edge to its box. A box moved along the circle
// would have the straight line pass under the pie, where the slices hide it:
// then (and where it would graze the edge) the line follows the circle just
// outside the pie to the box's direction.
QPainterPath LeaderAround(const QPointF& c, double radius, const QPointF& edge, const QPointF& end)
{
    const double outside = radius * 1.06;
    const QPointF elbow = c + (edge - c) * 1.06;
    QPainterPath path(edge);
    path.lineTo(elbow);
    const QPointF d = end - c;
    if (DistanceToSegment(c, elbow, end) < radius * 1.03 && std::hypot(d.x(), d.y()) > outside) {
        // angles clockwise from twelve o'clock, as the slices are laid out
        const double from = std::atan2(elbow.x() - c.x(), c.y() - elbow.y());
        const double turn = std::remainder(std::atan2(d.x(), -d.y()) - from, 2 * M_PI);
        const int steps = std::max(1, int(std::ceil(std::fabs(turn) / (M_PI / 36))));
        for (int k = 1; k <= steps; ++k) {
            const double a = from + turn * k / steps;
            path.lineTo(c + QPointF(std::sin(a), -std::cos(a)) * outside);
        }
    }
    path.lineTo(end);
    return path;
}

} // namespace

void TChart::PlacePieMarks()
{
    const QRectF area = FChart->plotArea();
    const QRectF whole = FChart->rect().adjusted(2, 2, -2, -2);
    const double total = AbsTotal();
    if (total <= 0)
        return;
    const QFontMetricsF fm(font());
    // the widest marks on the right and on the left, whole and as the percentage alone
    double widest[2] = {0, 0}, least[2] = {0, 0};
    double turned = 0;
    for (int i = 0; i < Count(); ++i) {
        const double span = std::fabs(Value(i)) / total * 360.0;
        const int side = turned + span / 2 <= 180.0 ? 0 : 1;
        turned += span;
        widest[side] = std::max(widest[side], fm.horizontalAdvance(MarkText(i)) + 6);
        least[side] = std::max(least[side], fm.horizontalAdvance(PercentText(std::fabs(Value(i)) * 100.0 / total)) + 6);
    }
    // the pie between the two columns of marks, as large as they leave room for
    // and off the centre where one side's marks are wider than the other's; in
    // a narrow chart smaller still, so that the percentages fit beside it
    const double full = std::min(area.width(), area.height()) / 2;
    const double need = widest[0] + widest[1] + 16;
    const double floorSize = std::min(kPieSizeMin, (whole.width() - least[0] - least[1] - 24) / 2 / 1.18 / full);
    double size = std::min(kPieSizeWithMarks, (whole.width() - need) / 2 / 1.18 / full);
    size = std::max({size, floorSize, 0.2});
    const double ringWidth = size * full * 1.18;
    const double slack = whole.width() - need - 2 * ringWidth;
    double cx = whole.left() + widest[1] + 8 + ringWidth + slack / 2;
    // where the whole marks do not fit, the space is shared by what each side needs at least
    if (slack < 0) {
        const double spare = whole.width() - least[0] - least[1] - 16 - 2 * ringWidth;
        cx = whole.left() + least[1] + 8 + ringWidth + std::max(0.0, spare) / 2;
    }
    cx = std::clamp(cx, area.left() + size * full, std::max(area.left() + size * full, area.right() - size * full));
    const QPointF c(cx, area.center().y());
    FPie->setPieSize(size);
    FPie->setHorizontalPosition((cx - area.left()) / area.width());
    const double radius = size * full;
    struct Mark {
        QGraphicsRectItem* Box;
        QRectF Rect;
        QPointF Edge;
        bool Right;
        int Index;
        double Percent;
        double WantY; // its middle's height level with its slice
    };
    std::vector<Mark> marks;
    double start = 0;
    const QFont font = this->font();
    for (int i = 0; i < Count(); ++i) {
        const double span = std::fabs(Value(i)) / total * 360.0;
        const double midDegrees = start + span / 2; // clockwise from twelve o'clock
        const double mid = midDegrees * M_PI / 180.0;
        start += span;
        Mark m;
        m.Index = i;
        m.Percent = std::fabs(Value(i)) * 100.0 / total;
        m.Box = MarkBox(FChart, i, MarkText(i), font);
        m.Edge = c + QPointF(std::sin(mid), -std::cos(mid)) * radius;
        m.Right = midDegrees <= 180.0;
        const QPointF want = c + QPointF(std::sin(mid), -std::cos(mid)) * (radius * 1.18);
        const QSizeF size = m.Box->rect().size();
        m.Rect = QRectF(QPointF(0, want.y() - size.height() / 2), size);
        m.WantY = want.y();
        marks.push_back(m);
    }
    // a column taller than the chart leaves out its smallest slices' marks (the
    // legend holds their figures) rather than stack them over each other
    for (bool right : {true, false}) {
        auto tall = [&] {
            double h = 0;
            for (const Mark& m : marks)
                if (m.Right == right)
                    h += m.Rect.height() + kMarkGap;
            return h > whole.height();
        };
        while (tall()) {
            auto smallest = marks.end();
            for (auto it = marks.begin(); it != marks.end(); ++it)
                if (it->Right == right && (smallest == marks.end() || it->Percent < smallest->Percent))
                    smallest = it;
            delete smallest->Box;
            marks.erase(smallest);
        }
    }
    const double ring = radius * 1.18;
    // How far across from the centre a box stands beside the pie: on the ring
    // at its middle's height, and clear of the pie over its whole height (a
    // box at twelve or six o'clock of a small pie would touch it).
    auto across = [&](const QRectF& r) {
        const double dy = std::fabs(r.center().y() - c.y());
        const double nearest = r.top() > c.y() ? r.top() - c.y() : r.bottom() < c.y() ? c.y() - r.bottom() : 0.0;
        const double clear = radius + 2 * kMarkGap;
        return std::max(dy < ring ? std::sqrt(ring * ring - dy * dy) : 0.0,
                        nearest < clear ? std::sqrt(clear * clear - nearest * nearest) : 0.0);
    };
    // Each mark is tried whole (moved up or down to where the circle leaves
    // its text room, if it is too wide at its height), then at its own height
    // with its label cut to the room there, then as its percentage alone; one
    // that fits none of these makes way: the smallest slice's mark on its side
    // is left out, so that the largest keep theirs.
    enum Level { Whole, Cut, PercentAlone };
    std::vector<int> level(marks.size(), Whole);
    std::vector<bool> fails;
    for (int pass = 0; pass <= 3 * int(marks.size()); ++pass) {
        for (size_t k = 0; k < marks.size(); ++k) {
            Mark& m = marks[k];
            SetBoxText(m.Box, level[k] == PercentAlone ? PercentText(m.Percent) : MarkText(m.Index));
            m.Rect = QRectF(QPointF(0, m.WantY - m.Box->rect().height() / 2), m.Box->rect().size());
            if (level[k] != Whole)
                continue;
            const double dx = (m.Right ? whole.right() - c.x() : c.x() - whole.left()) - 4 - m.Rect.width();
            if (dx < 0 || dx >= ring)
                continue;
            const double dy = std::sqrt(ring * ring - dx * dx);
            const double now = m.Rect.center().y() - c.y();
            if (std::fabs(now) < dy)
                m.Rect.moveTop(c.y() + (now < 0 ? -dy : dy) - m.Rect.height() / 2);
        }
        // each side as a column of boxes along the circle from the top, none over another
        for (bool right : {true, false}) {
            std::vector<QRectF*> side;
            for (Mark& m : marks)
                if (m.Right == right)
                    side.push_back(&m.Rect);
            if (!right)
                std::reverse(side.begin(), side.end());
            SeparateAway(side, c.y(), whole.top(), whole.bottom());
        }
        fails.assign(marks.size(), false);
        for (size_t k = 0; k < marks.size(); ++k) {
            Mark& m = marks[k];
            const double dx = across(m.Rect);
            // a label too long for its side is shortened, so that the box stays off the pie
            const double room = m.Right ? whole.right() - (c.x() + dx + 4) : c.x() - dx - 4 - whole.left();
            if (m.Rect.width() > room && level[k] != PercentAlone)
                Shorten(m.Box, Label(m.Index), PercentText(m.Percent), room);
            m.Rect.setWidth(m.Box->rect().width());
            double x = m.Right ? c.x() + dx + 4 : c.x() - dx - 4 - m.Rect.width();
            x = std::clamp(x, whole.left(), std::max(whole.left(), whole.right() - m.Rect.width()));
            m.Rect.moveLeft(x);
            const QPointF near(std::clamp(c.x(), m.Rect.left(), m.Rect.right()),
                               std::clamp(c.y(), m.Rect.top(), m.Rect.bottom()));
            fails[k] = std::hypot(near.x() - c.x(), near.y() - c.y()) < radius + 1 || m.Rect.width() > whole.width()
                    || m.Rect.top() < whole.top() - 0.5 || m.Rect.bottom() > whole.bottom() + 0.5;
        }
        // of two marks over each other, the smaller slice's
        for (size_t k = 0; k < marks.size(); ++k)
            for (size_t j = k + 1; j < marks.size(); ++j)
                if (marks[k].Rect.intersects(marks[j].Rect))
                    fails[marks[k].Percent < marks[j].Percent ? k : j] = true;
        if (std::none_of(fails.begin(), fails.end(), [](bool f) { return f; }))
            break;
        bool drop[2] = {false, false};
        for (size_t k = 0; k < marks.size(); ++k)
            if (fails[k]) {
                if (level[k] != PercentAlone)
                    ++level[k];
                else
                    drop[marks[k].Right] = true;
            }
        for (bool right : {true, false}) {
            if (!drop[right])
                continue;
            size_t smallest = marks.size();
            for (size_t k = 0; k < marks.size(); ++k)
                if (marks[k].Right == right && (smallest == marks.size() || marks[k].Percent < marks[smallest].Percent))
                    smallest = k;
            delete marks[smallest].Box;
            marks.erase(marks.begin() + std::ptrdiff_t(smallest));
            level.erase(level.begin() + std::ptrdiff_t(smallest));
        }
        fails.assign(marks.size(), false);
    }
    for (size_t k = 0; k < marks.size(); ++k) {
        Mark& m = marks[k];
        // what still finds no place after every try is left out
        if (fails[k]) {
            delete m.Box;
            continue;
        }
        m.Box->setPos(m.Rect.topLeft());
        const QPointF end(m.Right ? m.Rect.left() : m.Rect.right(), m.Rect.center().y());
        auto* line = new QGraphicsPathItem(LeaderAround(c, radius, m.Edge, end), FChart);
        line->setPen(QPen(QColor(0x60, 0x60, 0x60), 0));
        line->setZValue(-0.5); // under the slices: only the part outside the pie shows
        FMarks->Lines.push_back(line);
        FMarks->Boxes.push_back(m.Box);
    }
}

namespace {

// Where a box of `size` may stand inside `plot` without touching any obstacle,
// nearest to `want` (its top left) and with its span over `cx`; none when
// nowhere is free.
std::optional<QRectF> FreeSpot(const QSizeF& size, const QPointF& want, double cx, const QRectF& plot,
                               const std::vector<QRectF>& obstacles)
{
    if (size.width() > plot.width() || size.height() > plot.height())
        return std::nullopt;
    std::optional<QRectF> best;
    double bestScore = 0;
    for (int k = -4; k <= 4; ++k) {
        double left = want.x() + k * size.width() / 8;
        left = std::clamp(left, plot.left(), plot.right() - size.width());
        if (left > cx || left + size.width() < cx)
            continue;
        const double right = left + size.width();
        std::vector<QRectF> near;
        for (const QRectF& o : obstacles)
            if (o.right() + kMarkGap > left && o.left() - kMarkGap < right && o.height() > 0)
                near.push_back(o);
        std::vector<double> tops = {want.y(), plot.top(), plot.bottom() - size.height()};
        for (const QRectF& o : near) {
            tops.push_back(o.top() - kMarkGap - size.height());
            tops.push_back(o.bottom() + kMarkGap);
        }
        for (double top : tops) {
            top = std::clamp(top, plot.top(), plot.bottom() - size.height());
            const QRectF r(QPointF(left, top), size);
            const QRectF grown = r.adjusted(-kMarkGap / 2, -kMarkGap / 2, kMarkGap / 2, kMarkGap / 2);
            bool free = true;
            for (const QRectF& o : near)
                if (grown.intersects(o)) {
                    free = false;
                    break;
                }
            if (!free)
                continue;
            const double score = std::fabs(top - want.y()) + std::fabs(left - want.x()) / 2;
            if (!best || score < bestScore)
                best = r, bestScore = score;
        }
    }
    return best;
}

// Lines of at most `width` broken between words; empty when a word is wider.
QStringList Wrapped(const QString& text, const QFontMetricsF& fm, double width)
{
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > width)
            return {};
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= width)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

} // namespace

void TChart::PlaceBarMarks()
{
    // more room beyond the bars, up to a limit, while a mark has to be cut or
    // finds no free spot; where more room does not help, the least room that
    // did as well, rather than an axis stretched for nothing
    int least = PlaceBarMarksOnce();
    double best = FRoom;
    while (least > 0 && FRoom + kRoomStep < kRoomMost + kRoomStep / 2) {
        FRoom += kRoomStep;
        LayOutAxisAndBars();
        const int cut = PlaceBarMarksOnce();
        if (cut < least)
            least = cut, best = FRoom;
    }
    if (FRoom != best) {
        FRoom = best;
        LayOutAxisAndBars();
        PlaceBarMarksOnce();
    }
}

// How much the marks had to give up: for each, how far it was shortened, or
// more where it was left out.
int TChart::PlaceBarMarksOnce()
{
    int cut = 0;
    const QRectF plot = FChart->plotArea();
    const QFont font = this->font();
    // each bar as drawn: from the zero line to its value, 0.6 of its category wide
    std::vector<QRectF> bars;
    for (int i = 0; i < Count(); ++i)
        bars.push_back(QRectF(FChart->mapToPosition(QPointF(i - 0.3, 0), FBars),
                              FChart->mapToPosition(QPointF(i + 0.3, Value(i)), FBars))
                           .normalized());
    // the largest bars first: theirs is the least room
    std::vector<int> order(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return std::fabs(Value(a)) > std::fabs(Value(b)); });
    std::vector<QRectF> placed;
    std::vector<QGraphicsRectItem*> boxes(static_cast<size_t>(Count()), nullptr);
    const double total = AbsTotal();
    for (int i : order) {
        const QRectF& own = bars[size_t(i)];
        const bool up = Value(i) >= 0;
        const double end = up ? own.top() : own.bottom();
        const double cx = own.center().x();
        std::vector<QRectF> obstacles = placed;
        for (int j = 0; j < Count(); ++j)
            if (j != i)
                obstacles.push_back(bars[size_t(j)]);
        const QString percent = PercentText(total > 0 ? std::fabs(Value(i)) * 100.0 / total : 0);
        QGraphicsRectItem* box = MarkBox(FChart, i, MarkText(i), font);
        const double full = box->rect().width();
        std::optional<QRectF> spot;
        // the whole text where there is room for it, else a shorter name, else the percentage alone
        for (double part : {1.0, 0.7, 0.45, 0.0}) {
            if (part < 1.0) {
                ++cut;
                if (part > 0)
                    Shorten(box, Label(i), percent, full * part);
                else
                    Shorten(box, QString(), percent, 0);
            }
            const QSizeF size = box->rect().size();
            const QPointF want(cx - size.width() / 2, up ? end - 4 - size.height() : end + 4);
            spot = FreeSpot(size, want, cx, plot, obstacles);
            if (spot)
                break;
        }
        // a mark with no free spot is left out rather than cover a bar or
        // another mark: the legend holds the figure
        if (!spot) {
            delete box;
            ++cut;
            continue;
        }
        const QRectF r = *spot;
        placed.push_back(r);
        box->setPos(r.topLeft());
        boxes[size_t(i)] = box;
        // a line from the bar to a mark that stands off it
        const QPointF tip(std::clamp(cx, r.left(), r.right()), r.center().y() < end ? r.bottom() : r.top());
        if (std::fabs(tip.y() - end) > 6 || std::fabs(tip.x() - cx) > 1) {
            QPainterPath path(QPointF(cx, end));
            path.lineTo(tip);
            auto* line = new QGraphicsPathItem(path, FChart);
            line->setPen(QPen(QColor(0x60, 0x60, 0x60), 0));
            FMarks->Lines.push_back(line);
        }
    }
    // in the points' order
    for (QGraphicsRectItem* box : boxes)
        if (box)
            FMarks->Boxes.push_back(box);
    return cut;
}

int TChart::PlaceCategories()
{
    const QRectF plot = FChart->plotArea();
    const QFont font = this->font();
    const QFontMetricsF fm(font);
    const int n = Count();
    const double slot = plot.width() / std::max(1, n);
    const double top = plot.bottom() + 6;
    // side by side, each name over up to four lines of its own slot
    std::vector<QStringList> lines;
    bool across = true;
    for (int i = 0; i < n && across; ++i) {
        lines.push_back(Wrapped(Label(i), fm, slot - 6));
        across = !lines.back().isEmpty() || Label(i).trimmed().isEmpty();
        across = across && lines.back().size() <= 4;
    }
    int height = 0;
    if (across) {
        for (int i = 0; i < n; ++i) {
            const double cx = plot.left() + slot * (i + 0.5);
            const QStringList& texts = lines[size_t(i)];
            for (int l = 0; l < texts.size(); ++l) {
                auto* item = new QGraphicsSimpleTextItem(texts[l], FChart);
                item->setFont(font);
                item->setData(0, i);
                item->setPos(cx - fm.horizontalAdvance(texts[l]) / 2, top + l * fm.lineSpacing());
                FMarks->Categories.push_back(item);
            }
            height = std::max(height, int(std::ceil(texts.size() * fm.lineSpacing())));
        }
    } else {
        // upright, each ending under its bar; a name longer than a third of
        // the chart's height is cut (the legend holds it whole)
        const double cap = std::max(60.0, FChart->rect().height() / 3);
        const QFont upright = NameFont(font, slot);
        const QFontMetricsF um(upright);
        const double h = um.height();
        for (int i = 0; i < n; ++i) {
            const double cx = plot.left() + slot * (i + 0.5);
            const QString text = um.elidedText(Label(i), Qt::ElideRight, cap);
            const double w = um.horizontalAdvance(text);
            auto* item = new QGraphicsSimpleTextItem(text, FChart);
            item->setFont(upright);
            item->setData(0, i);
            item->setTransformOriginPoint(w, h / 2);
            item->setPos(cx - w, top - h / 2);
            item->setRotation(-90);
            FMarks->Categories.push_back(item);
            height = std::max(height, int(std::ceil(w)));
        }
    }
    // the room under the plot that the names need
    return height + 4;
}

std::vector<QGraphicsSimpleTextItem*> TChart::CategoryLabels() const { return FMarks->Categories; }

std::vector<QRectF> TChart::MarkRects() const
{
    std::vector<QRectF> out;
    for (const QGraphicsRectItem* b : FMarks->Boxes)
        out.push_back(FView->mapFromScene(b->sceneBoundingRect()).boundingRect());
    return out;
}

std::vector<QPainterPath> TChart::MarkLines() const
{
    std::vector<QPainterPath> out;
    for (const QGraphicsPathItem* l : FMarks->Lines) {
        const QPainterPath scene = l->sceneTransform().map(l->path());
        out.push_back(FView->mapFromScene(scene));
    }
    return out;
}

// Legend

namespace {
constexpr int kLegendPad = 6;
constexpr int kSwatch = 10;
} // namespace

TChartLegend::TChartLegend(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void TChartLegend::SetRows(std::vector<Row> rows)
{
    FRows = std::move(rows);
    FLaid.reset();
    updateGeometry();
    update();
}

int TChartLegend::WidestValue(const QFont& font) const
{
    const QFontMetrics fm(font);
    int width = 0;
    for (const Row& r : FRows)
        width = std::max(width, fm.horizontalAdvance(r.Value));
    return width;
}

QSize TChartLegend::sizeHint() const
{
    const QFontMetrics fm(font());
    int label = 0;
    for (const Row& r : FRows)
        label = std::max(label, fm.horizontalAdvance(r.Label));
    return QSize(MinimumWidth() + label, 100);
}

// The rows' font and height: the widget's font where the box holds every row
// and each row its swatch and value whole, else tighter rows and a smaller
// font down to one still readable; a label takes what the row leaves.
const TChartLegend::Laid& TChartLegend::Layout() const
{
    if (FLaid && FLaid->For == size() && FLaid->Base == font())
        return *FLaid;
    const int rows = int(FRows.size());
    const int room = height() - 16 - 2 * kLegendPad;
    const int across = width() - 12 - 2 * kLegendPad;
    auto wide = [&](const QFont& f) { return kSwatch + 2 * kLegendPad + WidestValue(f) <= across; };
    Laid l;
    l.For = size();
    l.Base = font();
    l.Font = font();
    l.RowHeight = QFontMetrics(l.Font).height() + 3;
    if (rows * l.RowHeight > room || !wide(l.Font)) {
        l.Font = Shrunk(l.Font, [&](const QFont& g) { return wide(g) && rows * (QFontMetrics(g).height() + 1) <= room; });
        const int h = QFontMetrics(l.Font).height();
        l.RowHeight = rows * (h + 3) <= room ? h + 3 : h + 1;
    }
    l.ValueWidth = WidestValue(l.Font);
    const int h = std::min(height() - 16, rows * l.RowHeight + 2 * kLegendPad);
    l.Box = QRect(4, (height() - h) / 2, width() - 12, h);
    const int fit = std::max(0, (l.Box.height() - 2 * kLegendPad) / l.RowHeight);
    // the last row that fits says that more follow
    l.Shown = fit >= rows ? rows : std::max(0, fit - 1);
    FLaid = l;
    return *FLaid;
}

QFont TChartLegend::RowFont() const { return Layout().Font; }

int TChartLegend::MinimumWidth() const { return WidthFor(font()); }

int TChartLegend::LeastWidth() const
{
    QFont least = font();
    least.setPixelSize(std::min(QFontInfo(least).pixelSize(), kLeastPixels));
    return WidthFor(least);
}

int TChartLegend::WidthFor(const QFont& font) const { return kLegendPad * 4 + kSwatch + WidestValue(font) + 16; }

QRect TChartLegend::RowRect(int i) const
{
    const Laid& l = Layout();
    return QRect(l.Box.left() + kLegendPad, l.Box.top() + kLegendPad + i * l.RowHeight, l.Box.width() - 2 * kLegendPad,
                 l.RowHeight);
}

int TChartLegend::ShownRows() const { return Layout().Shown; }

int TChartLegend::ValueRight() const { return Layout().Box.right() - kLegendPad; }

QString TChartLegend::DrawnLabel(int i) const
{
    const Laid& l = Layout();
    const int width = RowRect(i).width() - l.ValueWidth - kSwatch - 2 * kLegendPad;
    return QFontMetrics(l.Font).elidedText(FRows[size_t(i)].Label, Qt::ElideRight, std::max(0, width));
}

void TChartLegend::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        if (FRows.empty())
            return;
        QPainter p(this);
        const Laid& l = Layout();
        const QRect box = l.Box;
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setFont(l.Font);
        const int valueWidth = l.ValueWidth;
        p.setClipRect(box.adjusted(1, 1, 0, 0));
        const int shown = l.Shown;
        for (int i = 0; i < shown; ++i) {
            const QRect row = RowRect(i);
            const Row& r = FRows[size_t(i)];
            const QRect swatch(row.left(), row.center().y() - kSwatch / 2, kSwatch, kSwatch);
            p.setPen(r.Color.darker(140));
            p.setBrush(r.Color);
            p.drawRect(swatch);
            p.setPen(Qt::black);
            const QRect valueRect(row.right() - valueWidth, row.top(), valueWidth, row.height());
            p.drawText(valueRect, Qt::AlignRight | Qt::AlignVCenter, r.Value);
            const QRect labelRect(swatch.right() + kLegendPad, row.top(), valueRect.left() - swatch.right() - 2 * kLegendPad,
                                  row.height());
            p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, DrawnLabel(i));
        }
        if (shown < int(FRows.size())) {
            p.setPen(Qt::black);
            p.drawText(RowRect(shown).adjusted(kSwatch + kLegendPad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("…"));
        }
    });
}

} // namespace veq
