#pragma once
// Mouse input as a real mouse gives it: through the window system's queue, so
// that Qt itself turns the second press into a double click.
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace veq::test {

// Press, release, press, double click, release at `pos` of `widget`.
inline void DoubleClick(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, pos));
}

// Press and release at `pos` of `widget`.
inline void Click(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, pos));
}

} // namespace veq::test
