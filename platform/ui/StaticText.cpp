/*
 * A sunken-panel QLabel placed from its constructor's arguments, 17 pixels high, showing plain
 * text with a 2-pixel indent.
 */
#include "platform/ui/StaticText.h"

namespace veq {

TStaticText::TStaticText(QWidget* parent, const QString& name, int left, int top, int width, bool rightJustify)
    : QLabel(parent)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setGeometry(left, top, width, 17);
    setAlignment((rightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setIndent(2);
}

} // namespace veq
