// The frame the screens share: header items by screen, the help balloon.
#include "components/Balloon.h"
#include "components/dxButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/JvGradient.h"
#include "screens/uFrmCirculares.h"
#include "screens/uFrmDatosGenerales.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmDocWords.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmExportar.h"
#include "screens/uFrmIndicadores.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uFrmOrganigrama.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace veq;

namespace {
// Returns the balloons on screen now. It scans the application's top-level windows and keeps only
// visible TBalloon ones, so a hidden balloon that still exists does not count.
std::vector<TBalloon*> ShownBalloons()
{
    std::vector<TBalloon*> out;
    // A balloon is found only as a top-level window, so one shown inside another widget would not
    // be listed here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TBalloon*>(w); b && b->isVisible())
            out.push_back(b);
    return out;
}
} // namespace

TEST(Marco, EachScreenTakesItsOwnFrameItems)
{
    // One row per screen. `make` builds a fresh one, `help` is its expected help number,
    // `headerIcon` whether it has Image2 and a header picture Image1, `print` whether SpeedButton2
    // exists, and `close` the close button's object name, where an empty name means the screen has
    // no close button.
    const struct {
        std::function<TFrmMarco*()> make;
        int help;
        bool headerIcon;
        bool print;
        const char* close;
    } cases[] = {
        {[] { return new TFrmDocWordsInt; }, 0, false, true, "dxButton21"},
        {[] { return new TFrmExcel; }, 1, false, true, "dxButton21"},
        {[] { return new TFrmMostrarImagen; }, 2, true, false, "dxbtnCerrar"},
        {[] { return new TFrmCirculares; }, 3, false, true, "dxButton21"},
        {[] { return new TFrmDatosGenerales; }, 5, true, true, "dxButton21"},
        {[] { return new TFrmEstadosContables; }, 6, true, true, ""},
        {[] { return new TFrmDatosRamos; }, 7, true, true, ""},
        {[] { return new TFrmIndicadores; }, 8, true, true, "dxButton21"},
        {[] { return new TFrmExportar; }, 10, false, false, "dxButton22"},
        {[] { return new TFrmDocWords; }, 12, false, false, "dxButton21"},
        {[] { return new TFrmOrganigrama; }, 13, true, false, "dxbtnCerrar"},
    };
    for (const auto& c : cases) {
        // The unique_ptr destroys each screen at the end of its round, so no screen is left over
        // for the next case.
        std::unique_ptr<TFrmMarco> s(c.make());
        // Every failure in this round is reported with the screen's object name.
        SCOPED_TRACE(s->objectName().toStdString());
        // The size is set before showing because the help icon's expected place below depends on
        // the width of 688.
        s->resize(688, 453);
        s->show();
        EXPECT_EQ(s->NumeroAyuda(), c.help);
        EXPECT_EQ(s->JvGradient->height(), 41);
        EXPECT_EQ(s->JvGradient->Style(), TJvGradientStyle::grVertical);
        EXPECT_EQ(s->JvgLabel1->font().bold(), true);
        // With a header picture the caption moves right to 56,7, clear of the 32-pixel picture at
        // 8,4; without one it sits at 14,5.
        EXPECT_EQ(s->JvgLabel1->pos(), c.headerIcon ? QPoint(56, 7) : QPoint(14, 5));
        EXPECT_EQ(s->Image2 != nullptr, c.headerIcon);
        if (c.headerIcon) {
            EXPECT_EQ(s->Image1->geometry(), QRect(8, 4, 32, 32));
        }
        // the help icon sits in the top right corner, 3 pixels in
        TImage* help = s->IconoAyuda();
        // The width of 688 minus a 3-pixel margin minus the 32-pixel icon puts its left edge at
        // 653, with its top at 3.
        EXPECT_EQ(help->geometry(), QRect(688 - 3 - 32, 3, 32, 32));
        // ASSERT ends the round here, so the checks below never run on a button whose presence was
        // not as expected.
        ASSERT_EQ(s->SpeedButton2 != nullptr, c.print);
        if (c.print) {
            EXPECT_EQ(s->SpeedButton2->size(), QSize(49, 36));
            EXPECT_EQ(s->SpeedButton2->toolTip(), "Imprimir...");
            EXPECT_TRUE(s->SpeedButton2->autoRaise());
            // The print button must end left of the help icon, so the two never overlap in the
            // corner.
            EXPECT_LT(s->SpeedButton2->geometry().right(), help->x());
        }
        // A non-empty `close` name means a close button must exist, and an empty one means it must
        // not.
        ASSERT_EQ(s->BotonCerrar != nullptr, *c.close != '\0');
        if (s->BotonCerrar) {
            EXPECT_EQ(s->BotonCerrar->objectName(), c.close);
            EXPECT_EQ(s->BotonCerrar->Caption(), "&Cerrar");
            // A real mouse click on the close button must hide the screen.
            QTest::mouseClick(s->BotonCerrar, Qt::LeftButton);
            EXPECT_FALSE(s->isVisible());
        }
        // The balloon settings are read after the screen was closed, so they must not depend on it
        // being shown.
        EXPECT_EQ(s->BalloonControl->Title(), "Ayuda");
        EXPECT_EQ(s->BalloonControl->Duration(), 10);
        EXPECT_EQ(s->BalloonControl->Position(), blnArrowBottomLeft);
    }
}

TEST(Marco, HelpIconShowsOneBalloonAtThePointerUntilItCloses)
{
    TFrmDatosGenerales s;
    s.resize(688, 453);
    s.show();
    // Starting with no balloons makes every count below come from this test's own clicks.
    ASSERT_TRUE(ShownBalloons().empty());

    // the header icon is no help icon
    QTest::mouseClick(s.Image1, Qt::LeftButton);
    // Clicking Image1, the header picture, must open no balloon.
    EXPECT_TRUE(ShownBalloons().empty());

    // The pointer is moved first because the balloon must open at the pointer's position, not
    // where the click landed inside the icon.
    QCursor::setPos(300, 200);
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    // A second click while the balloon is open must not add another, so exactly one is found.
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    ASSERT_EQ(ShownBalloons().size(), 1u);
    EXPECT_TRUE(s.FBalloonVisible);
    EXPECT_EQ(s.BalloonControl->PixelCoordinateX(), QCursor::pos().x());
    EXPECT_EQ(s.BalloonControl->PixelCoordinateY(), QCursor::pos().y());

    // closing and reopening the screen leaves the flag alone
    s.Close();
    s.Show();
    EXPECT_TRUE(s.FBalloonVisible);
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    EXPECT_EQ(ShownBalloons().size(), 1u);

    // BalloonClick closes the balloon, but its deletion is deferred. Delivering the pending
    // DeferredDelete events first lets the checks see it gone and the flag cleared.
    ShownBalloons()[0]->BalloonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s.FBalloonVisible);
    EXPECT_TRUE(ShownBalloons().empty());

    // A new pointer position shows the balloon follows the pointer each time it opens.
    QCursor::setPos(500, 120);
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    ASSERT_EQ(ShownBalloons().size(), 1u);
    EXPECT_EQ(s.BalloonControl->PixelCoordinateX(), QCursor::pos().x());
    // The balloon is closed and deleted at the end so none is left behind.
    ShownBalloons()[0]->BalloonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
