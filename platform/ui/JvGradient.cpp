/*
 * A widget whose setters repaint only on a real change, and whose paint fills the whole rect with
 * a linear gradient from StartColor to EndColor.
 */
#include "platform/ui/JvGradient.h"

#include "platform/ui/Application.h"

#include <QLinearGradient>
#include <QPainter>

namespace veq {

TJvGradient::TJvGradient(QWidget* parent) : QWidget(parent) {}

void TJvGradient::SetStartColor(const QColor& value)
{
    if (value == FStartColor)
        return;
    FStartColor = value;
    update();
}

void TJvGradient::SetEndColor(const QColor& value)
{
    if (value == FEndColor)
        return;
    FEndColor = value;
    update();
}

void TJvGradient::SetStyle(TJvGradientStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    update();
}

void TJvGradient::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        const QRect r = rect();
        // Vertical runs top to bottom and horizontal left to right, with StartColor at the first
        // edge.
        QLinearGradient g = FStyle == TJvGradientStyle::grVertical ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                                                    : QLinearGradient(r.topLeft(), r.topRight());
        g.setColorAt(0, FStartColor);
        g.setColorAt(1, FEndColor);
        p.fillRect(r, g);
    });
}

} // namespace veq
