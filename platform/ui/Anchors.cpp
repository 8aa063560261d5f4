/*
 * Places registered controls from their design rectangles and does so again on each resize of the
 * container, through an event filter on it.
 */
#include "platform/ui/Anchors.h"

#include "platform/ui/Application.h"

#include <QEvent>
#include <QWidget>

namespace veq {

// Parented to the container, so it is destroyed with it.
TAnclas::TAnclas(QWidget* contenedor, QSize diseno) : QObject(contenedor), FContenedor(contenedor), FDiseno(diseno)
{
    contenedor->installEventFilter(this);
}

void TAnclas::Colocar(QWidget* control, QRect diseno, unsigned anclas)
{
    FControles.push_back({control, diseno, anclas});
    Ajustar(FControles.back());
}

void TAnclas::Ajustar(const Control& c) const
{
    // Controls deleted since they were placed are skipped.
    if (!c.widget)
        return;
    // Example: design width 400 and container width 500 give dx 100. Anchored left and right, a
    // width of 120 becomes 220; anchored right only, a left edge at 300 moves to 400.
    const int dx = FContenedor->width() - FDiseno.width();
    const int dy = FContenedor->height() - FDiseno.height();
    QRect r = c.diseno;
    if (c.anclas & akRight) {
        if (c.anclas & akLeft)
            r.setWidth(qMax(0, r.width() + dx));
        else
            r.moveLeft(r.left() + dx);
    }
    if (c.anclas & akBottom) {
        if (c.anclas & akTop)
            r.setHeight(qMax(0, r.height() + dy));
        else
            r.moveTop(r.top() + dy);
    }
    c.widget->setGeometry(r);
}

bool TAnclas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FContenedor && event->type() == QEvent::Resize)
        RunGuarded([&] {
            // Each resize starts again from the design rectangle, so repeated resizes never add up
            // error.
            for (const Control& c : FControles)
                Ajustar(c);
        });
    // The event still reaches the container.
    return QObject::eventFilter(watched, event);
}

} // namespace veq
