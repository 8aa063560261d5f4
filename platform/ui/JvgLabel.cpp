/*
 * Paints its own text instead of QLabel's, cut with an ellipsis to the contents width, while
 * text() keeps the whole string.
 */
#include "platform/ui/JvgLabel.h"

#include "platform/core/Guard.h"
#include "platform/ui/ElidedText.h"

#include <QPainter>
#include <QStyle>

namespace veq {

TJvgLabel::TJvgLabel(QWidget* parent) : TJvgLabel(QString(), parent) {}

TJvgLabel::TJvgLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    // a title is never markup, whatever it holds
    setTextFormat(Qt::PlainText);
    setText(text);
}

QString TJvgLabel::ShownText() const { return ElidedLine(fontMetrics(), text(), contentsRect().width()); }

void TJvgLabel::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        // Uses the label's own alignment, palette, enabled state and foreground role, so only the
        // shown text differs from a plain label.
        style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), ShownText(),
                              foregroundRole());
    });
}

} // namespace veq
