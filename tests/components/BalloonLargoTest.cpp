// The help balloon of a text longer than the screen holds. Run on the
// offscreen platform and on an X server with a window manager, whose fonts
// measure as a real display's do.
#include "components/Balloon.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace veq;

// A help text longer than the screen holds, in one line or in many: the
// balloon keeps to the screen on its side of the point, its arrow still on it,
// and shows the start of the text cut with "…"; a text that fits shows whole.
TEST(TBalloon, ATextPastTheScreenIsCutWithAnEllipsisWithinIt)
{
    InsertFontSubstitutes(); // Tahoma as the viewer has it
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QString muchas;
    for (int i = 0; i < 20000; ++i)
        muchas += QStringLiteral("Línea %1 de la ayuda de la pantalla.\r\n").arg(i);
    const struct {
        const char* caso;
        QString texto;
        bool cortado;
    } casos[] = {
        {"one line of 1 MB", QStringLiteral("Muestra el documento elegido. ").repeated(35000), true},
        {"20,000 lines", muchas, true},
        {"a text that fits", QStringLiteral("Primera línea\r\nSegunda"), false},
    };
    // where a screen's help icon is: the top right corner
    const QPoint punto(area.right() - 20, area.top() + 30);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TBalloonControl* control = new TBalloonControl;
        control->SetTitle("Ayuda");
        control->SetPosition(blnArrowBottomLeft);
        control->SetText(c.texto);
        control->SetPixelCoordinateX(punto.x());
        control->SetPixelCoordinateY(punto.y());
        control->ShowBalloon(0);
        TBalloon* b = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* balloon = qobject_cast<TBalloon*>(w); balloon && !balloon->property("closing").toBool())
                b = balloon;
        ASSERT_TRUE(b);
        EXPECT_TRUE(area.contains(b->geometry())) << b->geometry().width() << "x" << b->geometry().height();
        EXPECT_EQ(b->pos() + QPoint(b->width() - 20, 2), punto);
        const QString visto = b->ShownText();
        const QStringList lineas = visto.split(QLatin1Char('\n'));
        const QString original = QString(c.texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed();
        const QFontMetrics fm(b->TextLabel()->font());
        for (const QString& linea : lineas)
            EXPECT_LE(fm.horizontalAdvance(linea), b->TextLabel()->width());
        EXPECT_LE(b->TextLabel()->geometry().bottom(), b->height() - 10);
        if (c.cortado) {
            EXPECT_TRUE(visto.endsWith(QChar(0x2026))) << visto.right(20).toStdString();
            EXPECT_TRUE(original.startsWith(lineas.mid(0, lineas.size() - 1).join(QLatin1Char('\n'))));
            EXPECT_TRUE(original.startsWith(visto.chopped(1).section(QLatin1Char('\n'), 0, 0)));
        } else {
            EXPECT_EQ(visto, original);
        }
        b->BalloonClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete control;
    }
}

