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
#include <QHBoxLayout>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace veq {

namespace {

constexpr double kPieSizeWithMarks = 0.62;
constexpr double kPieSizeAlone = 0.86;
constexpr double kPieSizeMin = 0.4;
constexpr double kMarkGap = 2;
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

// Pushes boxes sorted by top down until none overlaps the one before it, then
// back up from the bottom when the last ones fall out of [top, bottom].
void Separate(std::vector<QRectF*>& boxes, double top, double bottom)
{
    std::sort(boxes.begin(), boxes.end(), [](const QRectF* a, const QRectF* b) { return a->top() < b->top(); });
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

} // namespace

struct TChart::Marks {
    std::vector<QGraphicsRectItem*> Boxes;
    std::vector<QGraphicsPathItem*> Lines;
    void Clear()
    {
        for (auto* b : Boxes)
            delete b;
        for (auto* l : Lines)
            delete l;
        Boxes.clear();
        Lines.clear();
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

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FLegend);
    Rebuild();
}

// The chart itself is made when first shown or asked for: the windows that
// hold one are created at start-up and most runs never open them.
void TChart::ensureChart()
{
    if (FChart)
        return;
    FChart = new QChart;
    FChart->legend()->hide();
    FChart->setBackgroundBrush(Qt::white);
    FChart->setBackgroundRoundness(0);
    FChart->setLocalizeNumbers(true);
    FChart->setAnimationOptions(QChart::NoAnimation);
    FChart->setMargins(QMargins(8, 8, 8, 8));
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(19);
    title.setBold(true);
    FChart->setTitleFont(title);
    FChart->setTitleBrush(Qt::blue);
    FChart->setTitle(FTitle.join(QLatin1Char('\n')));
    connect(FChart, &QChart::plotAreaChanged, this, [this] { RunGuarded([this] { PlaceMarks(); }); });

    FView = new QChartView(FChart, this);
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setFrameShape(QFrame::NoFrame);
    FView->setBackgroundBrush(Qt::white);
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, FView, 1);
    Rebuild();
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
    if (FChart && FKind == TChartKind::Pie)
        if (auto* pie = FChart->series().isEmpty() ? nullptr : qobject_cast<QPieSeries*>(FChart->series().first()))
            pie->setPieSize(FMarksVisible ? kPieSizeWithMarks : kPieSizeAlone);
    PlaceMarks();
}

bool TChart::LegendVisible() const { return !FLegend->isHidden(); }

void TChart::SetLegendVisible(bool value) { FLegend->setVisible(value); }

void TChart::SetTitleText(const QStringList& lines)
{
    FTitle = lines;
    if (FChart)
        FChart->setTitle(lines.join(QLatin1Char('\n')));
}

void TChart::Rebuild()
{
    FMarks->Clear();
    std::vector<TChartLegend::Row> rows;
    for (int i = 0; i < Count(); ++i)
        rows.push_back({PointColor(i), Label(i), LegendValueText(i)});
    FLegend->SetRows(std::move(rows));
    if (!FChart)
        return;

    FChart->setLocale(QLocale());
    FChart->removeAllSeries();
    for (QAbstractAxis* axis : FChart->axes()) {
        FChart->removeAxis(axis);
        delete axis;
    }

    if (FKind == TChartKind::Pie) {
        auto* pie = new QPieSeries;
        // slices by their size: a negative amount is still a share of the whole
        for (const Point& p : FPoints) {
            auto* slice = pie->append(p.Label, std::fabs(p.Value));
            slice->setBrush(p.Color);
            // white seams between slices; a whole pie has none
            slice->setPen(FPoints.size() > 1 ? QPen(Qt::white, 1) : QPen(p.Color, 1));
        }
        pie->setPieSize(FMarksVisible ? kPieSizeWithMarks : kPieSizeAlone);
        FChart->addSeries(pie);
    } else {
        // one set per point, zero elsewhere, so that every bar has its own colour
        auto* bars = new QStackedBarSeries;
        QStringList categories;
        for (int i = 0; i < Count(); ++i) {
            auto* set = new QBarSet(Label(i));
            for (int j = 0; j < Count(); ++j)
                set->append(i == j ? Value(i) : 0.0);
            set->setColor(PointColor(i));
            set->setBorderColor(PointColor(i).darker(130));
            bars->append(set);
            categories << Label(i);
        }
        bars->setBarWidth(0.6);
        FChart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        x->append(categories.isEmpty() ? QStringList(QString()) : categories);
        FChart->addAxis(x, Qt::AlignBottom);
        bars->attachAxis(x);
        auto* y = new QValueAxis;
        double lo = 0, hi = 0;
        for (const Point& p : FPoints)
            lo = std::min(lo, p.Value), hi = std::max(hi, p.Value);
        if (lo == hi)
            hi = 1;
        // room above the bars for their marks
        const double pad = (hi - lo) * 0.12;
        y->setRange(lo < 0 ? lo - pad : 0, hi > 0 ? hi + pad : 0);
        y->applyNiceNumbers();
        y->setLabelFormat(QStringLiteral("%.0f")); // grouped by the locale: whole amounts
        FChart->addAxis(y, Qt::AlignLeft);
        bars->attachAxis(y);
    }
    PlaceMarks();
}

void TChart::resizeEvent(QResizeEvent* event)
{
    RunGuarded([&] {
        QWidget::resizeEvent(event);
        // the legend takes what it needs, up to two fifths of the width
        FLegend->setMaximumWidth(std::max(80, width() * 2 / 5));
    });
}

void TChart::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        ensureChart();
        PlaceMarks();
    });
}

void TChart::PlaceMarks()
{
    FMarks->Clear();
    if (!FChart || !FMarksVisible || FPoints.empty() || FChart->plotArea().width() <= 0)
        return;
    if (FKind == TChartKind::Pie)
        PlacePieMarks();
    else
        PlaceBarMarks();
}

namespace {

QGraphicsRectItem* MarkBox(QGraphicsItem* parent, const QString& text, const QFont& font)
{
    auto* box = new QGraphicsRectItem(parent);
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

// The box's text as the label cut to fit `width` with its percentage whole.
void Shorten(QGraphicsRectItem* box, const QString& label, const QString& percent, double width)
{
    auto* text = static_cast<QGraphicsSimpleTextItem*>(box->childItems().first());
    const QFontMetricsF fm(text->font());
    const double forLabel = width - 6 - fm.horizontalAdvance(QLatin1Char(' ') + percent);
    text->setText(fm.elidedText(label, Qt::ElideRight, std::max(0.0, forLabel)) + QLatin1Char(' ') + percent);
    const QRectF r = text->boundingRect();
    box->setRect(0, 0, r.width() + 6, r.height() + 2);
}

} // namespace

void TChart::PlacePieMarks()
{
    const QRectF area = FChart->plotArea();
    const QRectF whole = FChart->rect().adjusted(2, 2, -2, -2);
    const QPointF c = area.center();
    const double total = AbsTotal();
    if (total <= 0)
        return;
    // a smaller pie, down to a floor, where that leaves the marks room beside it
    const QFontMetricsF fm(font());
    double widest[2] = {0, 0}; // marks on the right, on the left
    double turned = 0;
    for (int i = 0; i < Count(); ++i) {
        const double span = std::fabs(Value(i)) / total * 360.0;
        const bool right = turned + span / 2 <= 180.0;
        turned += span;
        widest[right ? 0 : 1] = std::max(widest[right ? 0 : 1], fm.horizontalAdvance(MarkText(i)) + 6);
    }
    const double room[2] = {whole.right() - c.x(), c.x() - whole.left()};
    const double full = std::min(area.width(), area.height()) / 2;
    double size = kPieSizeWithMarks;
    for (int s = 0; s < 2; ++s)
        if (widest[s] > 0)
            size = std::min(size, (room[s] - widest[s] - 8) / 1.18 / full);
    size = std::max(size, kPieSizeMin);
    if (auto* pie = qobject_cast<QPieSeries*>(FChart->series().first()))
        pie->setPieSize(size);
    const double radius = size * full;
    struct Mark {
        QGraphicsRectItem* Box;
        QRectF Rect;
        QPointF Edge;
        bool Right;
        int Index;
        double Percent;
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
        m.Box = MarkBox(FChart, MarkText(i), font);
        m.Edge = c + QPointF(std::sin(mid), -std::cos(mid)) * radius;
        m.Right = midDegrees <= 180.0;
        const QPointF want = c + QPointF(std::sin(mid), -std::cos(mid)) * (radius * 1.18);
        const QSizeF size = m.Box->rect().size();
        m.Rect = QRectF(QPointF(0, want.y() - size.height() / 2), size);
        marks.push_back(m);
    }
    // each side as a column of boxes along the circle, none over another
    for (bool right : {true, false}) {
        std::vector<QRectF*> side;
        for (Mark& m : marks)
            if (m.Right == right)
                side.push_back(&m.Rect);
        Separate(side, whole.top(), whole.bottom());
    }
    const double ring = radius * 1.18;
    for (Mark& m : marks) {
        const double dy = m.Rect.center().y() - c.y();
        const double dx = std::fabs(dy) < ring ? std::sqrt(ring * ring - dy * dy) : 0.0;
        // a label too long for its side is shortened, so that the box stays off the pie
        const double room = m.Right ? whole.right() - (c.x() + dx + 4) : c.x() - dx - 4 - whole.left();
        if (m.Rect.width() > room && room > 40)
            Shorten(m.Box, Label(m.Index), PercentText(m.Percent), room);
        m.Rect.setWidth(m.Box->rect().width());
        double x = m.Right ? c.x() + dx + 4 : c.x() - dx - 4 - m.Rect.width();
        x = std::clamp(x, whole.left(), std::max(whole.left(), whole.right() - m.Rect.width()));
        m.Rect.moveLeft(x);
        m.Box->setPos(m.Rect.topLeft());
        const QPointF end(m.Right ? m.Rect.left() : m.Rect.right(), m.Rect.center().y());
        QPainterPath path(m.Edge);
        path.lineTo(c + (m.Edge - c) * 1.06);
        path.lineTo(end);
        auto* line = new QGraphicsPathItem(path, FChart);
        line->setPen(QPen(QColor(0x60, 0x60, 0x60), 0));
        line->setZValue(-0.5); // under the slices: only the part outside the pie shows
        FMarks->Lines.push_back(line);
        FMarks->Boxes.push_back(m.Box);
    }
}

void TChart::PlaceBarMarks()
{
    auto* series = FChart->series().isEmpty() ? nullptr : FChart->series().first();
    if (!series)
        return;
    const QFont font = this->font();
    std::vector<QRectF> placed;
    const QRectF whole = FChart->rect().adjusted(2, 2, -2, -2);
    for (int i = 0; i < Count(); ++i) {
        QGraphicsRectItem* box = MarkBox(FChart, MarkText(i), font);
        const QPointF top = FChart->mapToPosition(QPointF(i, Value(i)), series);
        const QSizeF size = box->rect().size();
        const bool up = Value(i) >= 0;
        QRectF r(QPointF(top.x() - size.width() / 2, up ? top.y() - size.height() - 4 : top.y() + 4), size);
        r.moveLeft(std::clamp(r.left(), whole.left(), std::max(whole.left(), whole.right() - r.width())));
        // a mark that would cover an earlier one moves away from its bar
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& other : placed)
                if (r.intersects(other)) {
                    if (up)
                        r.moveBottom(other.top() - kMarkGap);
                    else
                        r.moveTop(other.bottom() + kMarkGap);
                    moved = true;
                }
        }
        placed.push_back(r);
        box->setPos(r.topLeft());
        FMarks->Boxes.push_back(box);
        if ((up && r.bottom() < top.y() - 6) || (!up && r.top() > top.y() + 6)) {
            QPainterPath path(QPointF(top.x(), top.y()));
            path.lineTo(QPointF(top.x(), up ? r.bottom() : r.top()));
            auto* line = new QGraphicsPathItem(path, FChart);
            line->setPen(QPen(QColor(0x60, 0x60, 0x60), 0));
            FMarks->Lines.push_back(line);
        }
    }
}

std::vector<QRectF> TChart::MarkRects() const
{
    std::vector<QRectF> out;
    for (const QGraphicsRectItem* b : FMarks->Boxes)
        out.push_back(FView->mapFromScene(b->sceneBoundingRect()).boundingRect());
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
    updateGeometry();
    update();
}

QSize TChartLegend::sizeHint() const
{
    const QFontMetrics fm(font());
    int label = 0, value = 0;
    for (const Row& r : FRows) {
        label = std::max(label, fm.horizontalAdvance(r.Label));
        value = std::max(value, fm.horizontalAdvance(r.Value));
    }
    return QSize(kLegendPad * 4 + kSwatch + label + value + 16, 100);
}

QRect TChartLegend::Box() const
{
    const int rowHeight = QFontMetrics(font()).height() + 3;
    const int h = std::min(height() - 16, int(FRows.size()) * rowHeight + 2 * kLegendPad);
    return QRect(4, (height() - h) / 2, width() - 12, h);
}

QRect TChartLegend::RowRect(int i) const
{
    const int rowHeight = QFontMetrics(font()).height() + 3;
    const QRect box = Box();
    return QRect(box.left() + kLegendPad, box.top() + kLegendPad + i * rowHeight, box.width() - 2 * kLegendPad, rowHeight);
}

int TChartLegend::ValueRight() const { return Box().right() - kLegendPad; }

void TChartLegend::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        if (FRows.empty())
            return;
        QPainter p(this);
        const QRect box = Box();
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::white);
        p.drawRect(box);
        const QFontMetrics fm(font());
        int valueWidth = 0;
        for (const Row& r : FRows)
            valueWidth = std::max(valueWidth, fm.horizontalAdvance(r.Value));
        p.setClipRect(box.adjusted(1, 1, 0, 0));
        for (int i = 0; i < int(FRows.size()); ++i) {
            const QRect row = RowRect(i);
            if (row.bottom() > box.bottom())
                break;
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
            p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(r.Label, Qt::ElideRight, labelRect.width()));
        }
    });
}

} // namespace veq
