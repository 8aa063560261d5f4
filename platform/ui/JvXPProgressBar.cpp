/*
 * Keeps Min ≤ Position ≤ Max through its setters and turns Position into a filled width in pixels.
 * Each setter calls Cambio, which schedules a paint only when that width differs from the one last
 * painted. paintEvent records the width it draws, so the next comparison is against what is really
 * on screen.
 */
#include "platform/ui/JvXPProgressBar.h"

#include "platform/ui/Application.h"

#include <QLinearGradient>
#include <QPainter>

namespace veq {

namespace {
constexpr int Borde = 2;
}

TJvXPProgressBar::TJvXPProgressBar(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TJvXPProgressBar::SetMin(int value)
{
    if (value == FMin)
        return;
    FMin = value;
    // Raising Min past Max drags Max and Position along: Min 0, Max 100, Position 50, then
    // SetMin(150), gives Max 150 and Position 150.
    FMax = qMax(FMax, FMin);
    FPosition = qBound(FMin, FPosition, FMax);
    Cambio();
}

void TJvXPProgressBar::SetMax(int value)
{
    value = qMax(value, FMin);
    if (value == FMax)
        return;
    FMax = value;
    FPosition = qBound(FMin, FPosition, FMax);
    Cambio();
}

void TJvXPProgressBar::SetPosition(int value)
{
    value = qBound(FMin, value, FMax);
    if (value == FPosition)
        return;
    FPosition = value;
    Cambio();
}

int TJvXPProgressBar::AnchoLleno() const
{
    const int interior = qMax(0, width() - 2 * Borde);
    // an empty range shows empty, as the bar resting at Min does
    if (FMax <= FMin)
        return 0;
    // 64-bit arithmetic keeps the interior width times the range from overflowing int. For
    // example, width 104 leaves 100 inside, and Min 0, Max 200, Position 50 give 100*50/200 = 25.
    return int(qint64(interior) * (qint64(FPosition) - FMin) / (qint64(FMax) - FMin));
}

void TJvXPProgressBar::Cambio()
{
    if (AnchoLleno() != FAnchoPintado)
        update();
}

void TJvXPProgressBar::Repaint()
{
    // Paints at once instead of scheduling, so the bar is current before control returns to the
    // event loop; it is skipped when the width is unchanged.
    if (AnchoLleno() != FAnchoPintado)
        repaint();
}

// -1 matches no real width, so after a resize the next Cambio or Repaint always paints.
void TJvXPProgressBar::resizeEvent(QResizeEvent*) { FAnchoPintado = -1; }

void TJvXPProgressBar::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        ++FPintadas;
        FAnchoPintado = AnchoLleno();
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Base));
        p.setPen(pal.color(QPalette::Mid));
        // Adjusted by one pixel so the 1-pixel outline falls inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // A zero width, at Min or with an empty range, leaves only the frame.
        if (FAnchoPintado <= 0)
            return;
        const QRect lleno(Borde, Borde, FAnchoPintado, height() - 2 * Borde);
        const QColor color = pal.color(QPalette::Highlight);
        // Top to bottom: lighter at the top, the highlight colour midway, darker at the bottom.
        QLinearGradient g(lleno.topLeft(), lleno.bottomLeft());
        g.setColorAt(0, color.lighter(150));
        g.setColorAt(0.5, color);
        g.setColorAt(1, color.darker(115));
        p.fillRect(lleno, g);
    });
}

} // namespace veq
