#include "platform/ui/JvOutlookSplitter.h"

#include "platform/ui/JvNavigationPane.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace veq {

TJvOutlookSplitter::TJvOutlookSplitter(QWidget* parent)
    : QWidget(parent), FColorFrom(QColor(0xC6, 0xC3, 0xC6)), FColorTo(QColor(0x8C, 0x8E, 0x8C))
{
    setFixedWidth(7);
    setCursor(Qt::SizeHorCursor);
}

void TJvOutlookSplitter::SetColors(const QColor& from, const QColor& to)
{
    FColorFrom = from;
    FColorTo = to;
    update();
}

void TJvOutlookSplitter::SetStyleManager(TJvNavPaneStyleManager* manager)
{
    if (FStyleManager)
        disconnect(FStyleManager, nullptr, this, nullptr);
    FStyleManager = manager;
    if (manager)
        connect(manager, &TJvNavPaneStyleManager::StyleChanged, this, &TJvOutlookSplitter::TakeStyle);
    TakeStyle();
}

void TJvOutlookSplitter::TakeStyle()
{
    if (FStyleManager)
        SetColors(FStyleManager->Colors().SplitterColorFrom, FStyleManager->Colors().SplitterColorTo);
}

void TJvOutlookSplitter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().topRight());
    g.setColorAt(0, FColorFrom);
    g.setColorAt(1, FColorTo);
    p.fillRect(rect(), g);
    // A short grip in the middle.
    p.setPen(FColorTo.darker(140));
    const int cy = height() / 2;
    for (int dy = -8; dy <= 8; dy += 4)
        p.drawPoint(width() / 2, cy + dy);
}

void TJvOutlookSplitter::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !FControl)
        return;
    FDragging = true;
    FStartX = int(e->globalPosition().x());
    FStartWidth = FControl->width();
}

void TJvOutlookSplitter::mouseMoveEvent(QMouseEvent* e)
{
    if (!FDragging || !FControl)
        return;
    int w = FStartWidth + int(e->globalPosition().x()) - FStartX;
    if (parentWidget())
        w = qMin(w, parentWidget()->width() - width() - MinSize);
    FControl->setFixedWidth(qMax(MinSize, w));
}

void TJvOutlookSplitter::mouseReleaseEvent(QMouseEvent*) { FDragging = false; }

} // namespace veq
