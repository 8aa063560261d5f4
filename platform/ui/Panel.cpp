/*
 * Makes every non-window child widget cover the frame's contents rectangle: when a child is added,
 * again once it is polished, and for all children on each resize.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/Application.h"

#include <QChildEvent>

namespace veq {

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

bool TPanel::event(QEvent* e)
{
    return RunGuarded(true, [&] {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()); w && !w->isWindow())
                w->setGeometry(contentsRect());
        }
        return QFrame::event(e);
    });
}

void TPanel::resizeEvent(QResizeEvent* e)
{
    RunGuarded([&] {
        // The base handler runs first; contentsRect excludes the 1-pixel sunken frame.
        QFrame::resizeEvent(e);
        FillChildren();
    });
}

void TPanel::FillChildren()
{
    for (QObject* o : children()) {
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            w->setGeometry(contentsRect());
    }
}

} // namespace veq
