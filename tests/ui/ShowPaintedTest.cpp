// Showing the main window and letting it paint before the rest of start-up,
// with the user's input held back until the event loop runs.
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

class Ventana : public QWidget {
public:
    int pintadas = 0;
    int clics = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++pintadas;
        QPainter(this).fillRect(rect(), Qt::white);
    }
    void mousePressEvent(QMouseEvent*) override { ++clics; }
};

} // namespace

TEST(ShowPainted, ReturnsOncePaintedAndHoldsTheClickBack)
{
    Ventana v;
    v.resize(200, 100);
    v.winId(); // its window exists, so that a click can be queued for it
    // A click already waiting in the window system's queue when it shows.
    const QPointF punto(20, 20);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        v.windowHandle(), punto, v.windowHandle()->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
        QEvent::MouseButtonPress);

    QElapsedTimer t;
    t.start();
    veq::ShowPainted(&v, 5000);
    EXPECT_LT(t.elapsed(), 4000) << "it returned at the paint, not at the time limit";
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.pintadas, 1);
    EXPECT_EQ(v.clics, 0);

    QCoreApplication::processEvents(); // the event loop delivers it
    EXPECT_EQ(v.clics, 1);
}

TEST(ShowPainted, AWindowThatNeverPaintsEndsAtTheTimeLimit)
{
    QWidget v;
    v.setUpdatesEnabled(false); // shown, but never painted
    QElapsedTimer t;
    t.start();
    veq::ShowPainted(&v, 150);
    EXPECT_GE(t.elapsed(), 140);
    EXPECT_LT(t.elapsed(), 3000);
}
