/*
 * Paints a draggable bar between two controls and resizes the control set with SetControl as it is
 * dragged. The press records the pointer's global coordinate along the drag axis and the control's
 * size, and each move sets the control's fixed width or height from the distance moved, kept
 * between MinSize and what the parent leaves. Colours come from SetColors, or from a style manager
 * whose StyleChanged signal reapplies its splitter colours.
 */
#include "platform/ui/JvOutlookSplitter.h"

#include "platform/ui/Application.h"
#include "platform/ui/JvNavigationPane.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace veq {

TJvOutlookSplitter::TJvOutlookSplitter(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), FColorFrom(QColor(0xC6, 0xC3, 0xC6)), FColorTo(QColor(0x8C, 0x8E, 0x8C)),
      FOrientation(orientation)
{
    if (FOrientation == Qt::Vertical) {
        // Fixed thickness of 7 pixels across the bar; the cursor shows the direction of the drag.
        setFixedWidth(7);
        setCursor(Qt::SizeHorCursor);
    } else {
        setFixedHeight(7);
        setCursor(Qt::SizeVerCursor);
    }
}

void TJvOutlookSplitter::SetAlignTop(int height)
{
    FOrientation = Qt::Horizontal;
    FControlAbove = true;
    // The constructor's fixed width is lifted so the lying bar can stretch across its parent.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedHeight(height);
    setCursor(Qt::SizeVerCursor);
}

void TJvOutlookSplitter::SetColors(const QColor& from, const QColor& to)
{
    FColorFrom = from;
    FColorTo = to;
    update();
}

void TJvOutlookSplitter::SetStyleManager(TJvNavPaneStyleManager* manager)
{
    // The old manager's signal is cut so only the current one restyles the bar; with a null
    // manager the current colours stay.
    if (FStyleManager)
        disconnect(FStyleManager, nullptr, this, nullptr);
    FStyleManager = manager;
    if (manager)
        connect(manager, &TJvNavPaneStyleManager::StyleChanged, this, [this] { RunGuarded([this] { TakeStyle(); }); });
    TakeStyle();
}

void TJvOutlookSplitter::TakeStyle()
{
    if (FStyleManager)
        SetColors(FStyleManager->Colors().SplitterColorFrom, FStyleManager->Colors().SplitterColorTo);
}

void TJvOutlookSplitter::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        const bool upright = FOrientation == Qt::Vertical;
        // The gradient runs across the bar's thickness: left to right when upright, top to bottom
        // when lying.
        QLinearGradient g(rect().topLeft(), upright ? rect().topRight() : rect().bottomLeft());
        g.setColorAt(0, FColorFrom);
        g.setColorAt(1, FColorTo);
        p.fillRect(rect(), g);
        // A short grip in the middle.
        p.setPen(FColorTo.darker(140));
        const QPoint centro = rect().center();
        // Five dots, 4 pixels apart, along the bar's length around its centre.
        for (int d = -8; d <= 8; d += 4)
            p.drawPoint(upright ? centro + QPoint(0, d) : centro + QPoint(d, 0));
    });
}

void TJvOutlookSplitter::mousePressEvent(QMouseEvent* e)
{
    RunGuarded([&] {
        if (e->button() != Qt::LeftButton || !FControl)
            return;
        FDragging = true;
        const bool upright = FOrientation == Qt::Vertical;
        // Global coordinates keep the measure steady even as the bar moves with the control it
        // resizes.
        FStartX = int(upright ? e->globalPosition().x() : e->globalPosition().y());
        FStartWidth = upright ? FControl->width() : FControl->height();
    });
}

void TJvOutlookSplitter::mouseMoveEvent(QMouseEvent* e)
{
    RunGuarded([&] {
        if (!FDragging || !FControl)
            return;
        if (FOrientation == Qt::Vertical) {
            // Example: width 200 at a press at x 500, pointer now at 560, gives 260; in a
            // 400-pixel parent with the 7-pixel bar and MinSize 30 the cap is 363. The floor comes
            // last, so MinSize wins in a tiny parent.
            int w = FStartWidth + int(e->globalPosition().x()) - FStartX;
            if (parentWidget())
                w = qMin(w, parentWidget()->width() - width() - MinSize);
            FControl->setFixedWidth(qMax(MinSize, w));
            return;
        }
        // a control below grows as the bar goes up, one above as it goes down
        const int delta = int(e->globalPosition().y()) - FStartX;
        int h = FStartWidth + (FControlAbove ? delta : -delta);
        if (parentWidget())
            h = qMin(h, parentWidget()->height() - height() - MinSize);
        FControl->setFixedHeight(qMax(MinSize, h));
    });
}

void TJvOutlookSplitter::mouseReleaseEvent(QMouseEvent*)
{
    RunGuarded([&] {
        // Any mouse button's release ends the drag.
        FDragging = false;
    });
}

} // namespace veq
