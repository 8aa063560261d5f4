/*
 * Tests of TBalloonControl and the TBalloon it shows. A test configures a control, and ShowBalloon
 * creates a top-level balloon, which LastBalloon finds. The test then reads the balloon's
 * position, shape, labels and timer. Each test closes the balloon with BalloonClick, flushes
 * deferred deletions and only then deletes the control. Every close goes through OnClose, which
 * Closes records; the action written back decides whether the balloon hides at once.
 */
#include "components/Balloon.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// Takes the last top-level TBalloon that does not have the "closing" property set. This way a
// balloon still waiting for its deferred deletion is not mistaken for a new one. Returns nullptr
// when there is none.
TBalloon* LastBalloon()
{
    TBalloon* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TBalloon*>(w); b && !b->property("closing").toBool())
            found = b;
    return found;
}

// Balloons delete themselves through deleteLater after closing. This runs those deletions now, so
// a QPointer to the balloon becomes null.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records each OnClose call: how many there were, the sender, and the action passed in. `answer`
// is written back as the action, so a test chooses between caHide and caNone.
struct Closes {
    int count = 0;
    QObject* sender = nullptr;
    TCloseAction seen = caNone;
    TCloseAction answer = caHide;
};

// The control is owned by `owner`; when that is nullptr the caller deletes it. OnClose captures
// `closes` by reference, so `closes` must outlive every balloon the control shows.
TBalloonControl* Control(QObject* owner, Closes& closes)
{
    auto* c = new TBalloonControl(owner);
    c->SetTitle("Ayuda");
    c->SetText(QStringLiteral("Primera línea\r\nSegunda"));
    c->OnClose = [&closes](QObject* sender, TCloseAction& action) {
        ++closes.count;
        closes.sender = sender;
        closes.seen = action;
        action = closes.answer;
    };
    return c;
}

} // namespace

TEST(TBalloon, PlacesTheArrowTipOnThePointInEveryPosition)
{
    struct Case {
        TBalloonPosition position;
        bool arrowOnTop;
        // window point of the tip, and a point inside the arrow next to it
        std::function<QPoint(int W, int H)> tip, inside, outside;
        std::function<QPoint(int X, int Y, int W, int H)> topLeft;
    };
    // Each position gives the tip in window coordinates, and the expected top-left is the point
    // minus the tip. For example, blnArrowTopLeft at (500, 300) with size W by H gives (520 - W,
    // 300 - H). The tip is always 20 pixels from a side edge, and it is at y 2 when the arrow is
    // on top.
    const Case cases[] = {
        {blnArrowTopLeft, false, [](int W, int H) { return QPoint(W - 20, H); },
         [](int W, int H) { return QPoint(W - 22, H - 3); }, [](int W, int H) { return QPoint(W - 18, H - 3); },
         [](int X, int Y, int W, int H) { return QPoint(X - W + 20, Y - H); }},
        {blnArrowTopRight, false, [](int, int H) { return QPoint(20, H); },
         [](int, int H) { return QPoint(21, H - 3); }, [](int, int H) { return QPoint(18, H - 3); },
         [](int X, int Y, int, int H) { return QPoint(X - 20, Y - H); }},
        {blnArrowBottomLeft, true, [](int W, int) { return QPoint(W - 20, 2); },
         [](int W, int) { return QPoint(W - 22, 5); }, [](int W, int) { return QPoint(W - 18, 5); },
         [](int X, int Y, int W, int) { return QPoint(X - W + 20, Y - 2); }},
        {blnArrowBottomRight, true, [](int, int) { return QPoint(20, 2); },
         [](int, int) { return QPoint(21, 5); }, [](int, int) { return QPoint(18, 5); },
         [](int X, int Y, int, int) { return QPoint(X - 20, Y - 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        Closes closes;
        TBalloonControl* control = Control(nullptr, closes);
        control->SetPosition(c.position);
        control->SetPixelCoordinateX(500);
        control->SetPixelCoordinateY(300);
        control->ShowBalloon(0);
        TBalloon* b = LastBalloon();
        ASSERT_TRUE(b);
        const int W = b->width(), H = b->height();
        EXPECT_EQ(b->pos(), c.topLeft(500, 300, W, H));
        EXPECT_EQ(b->pos() + c.tip(W, H), QPoint(500, 300));
        // Points 3 pixels into the arrow, just to either side of the tip, confirm that the shape
        // is a narrow arrow and not the full window rectangle.
        EXPECT_TRUE(b->Shape().contains(c.inside(W, H)));
        EXPECT_FALSE(b->Shape().contains(c.outside(W, H)));

        // Layout: title at (34, 12), icon at (10, 10), both 20 lower under a top arrow.
        const int shift = c.arrowOnTop ? 20 : 0;
        EXPECT_EQ(b->TitleLabel()->pos(), QPoint(34, 12 + shift));
        EXPECT_EQ(b->Image()->geometry(), QRect(10, 10 + shift, 16, 16));
        QWidget* text = b->TextLabel();
        // The text sits 8 pixels below the title. The height adds a 10-pixel margin, plus 20 when
        // the arrow is at the bottom. The width is the rightmost label edge plus 10.
        EXPECT_EQ(text->pos(), QPoint(10, b->TitleLabel()->geometry().bottom() + 1 + 8));
        EXPECT_EQ(H, text->geometry().bottom() + 1 + 10 + (c.arrowOnTop ? 0 : 20));
        EXPECT_EQ(W, std::max(b->TitleLabel()->geometry().right() + 1, text->geometry().right() + 1) + 10);
        b->BalloonClick();
        FlushDeletes();
        delete control;
    }
}

TEST(TBalloon, ExampleAtFiveHundredByOneHundred)
{
    Closes closes;
    TBalloonControl* control = Control(nullptr, closes);
    control->SetPosition(blnArrowBottomLeft);
    // Long enough text for a balloon wider than the title.
    control->SetText(QStringLiteral("x"));
    control->SetPixelCoordinateX(500);
    control->SetPixelCoordinateY(100);
    control->ShowBalloon(0);
    TBalloon* b = LastBalloon();
    ASSERT_TRUE(b);
    // The y is 100 - 2, because blnArrowBottomLeft puts the tip at y 2 of a top arrow.
    EXPECT_EQ(b->pos(), QPoint(500 - b->width() + 20, 98));
    // The title is wider than "x": the balloon ends 10 pixels after it.
    EXPECT_EQ(b->width(), 34 + b->TitleLabel()->width() + 10);
    b->BalloonClick();
    FlushDeletes();
    delete control;
}

TEST(TBalloon, TextLinesEmptyPartsAndOutline)
{
    Closes closes;
    TBalloonControl* control = Control(nullptr, closes);
    control->SetTitle("");
    // Lines with leading or trailing blanks, and one that is only a tab. The expected label width
    // is the advance of the trimmed longest line, so the blanks and the tab line add no width.
    control->SetText(QStringList{"  una", "dos líneas más largas  ", "\t"});
    control->ShowBalloon(0);
    TBalloon* b = LastBalloon();
    ASSERT_TRUE(b);
    const QFontMetrics one(b->TextLabel()->font());
    EXPECT_EQ(b->TitleLabel()->height(), QFontMetrics(b->TitleLabel()->font()).height()) << "empty title: one line";
    EXPECT_EQ(b->TextLabel()->width(), one.horizontalAdvance("dos líneas más largas"));
    EXPECT_GT(b->TextLabel()->height(), one.height());
    EXPECT_EQ(b->Timer()->isActive(), false) << "Duration 0: no timer";

    // A one-pixel black outline along the shape.
    const QImage face = b->grab().toImage();
    const int W = b->width(), H = b->height();
    EXPECT_EQ(face.pixelColor(W / 2, 0), QColor(Qt::black)); // top edge of the body (arrow at the bottom)
    EXPECT_EQ(face.pixelColor(W / 2, H - 19), QColor(Qt::black));
    // Row 1 inside the body is not black, so the outline is exactly one pixel thick.
    EXPECT_NE(face.pixelColor(W / 2, 1), QColor(Qt::black));
    EXPECT_EQ(face.pixelColor(0, H / 3), QColor(Qt::black));
    b->BalloonClick();
    FlushDeletes();
    delete control;
}

TEST(TBalloon, ClosingCallsOnCloseHidesAndDeletesItself)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();

    Closes closes;
    TBalloonControl* control = Control(&form, closes);
    // A duration of 10 seconds becomes a 10000 ms timer interval. The 7 passed to ShowBalloon
    // comes back as Tag.
    control->SetDuration(10);
    control->ShowBalloon(7);
    QPointer<TBalloon> b = LastBalloon();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Tag(), 7);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->Timer()->interval(), 10000);
    EXPECT_TRUE(b->Timer()->isActive());
    // Showing the balloon leaves the keyboard focus on the edit.
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // A click on a label reaches the balloon and closes it.
    QTest::mouseClick(b->TextLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(closes.sender, b.data());
    EXPECT_EQ(closes.seen, caHide);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    FlushDeletes();
    // The QPointer is null only once the deferred deletion has run.
    EXPECT_TRUE(b.isNull());

    // caNone keeps it on the screen until its deletion; the timer closes the same way.
    closes.answer = caNone;
    control->ShowBalloon(0);
    b = LastBalloon();
    // Calls the timer's slot directly instead of waiting. With caNone the balloon stays visible
    // but is already closing, so the later click does not call OnClose again.
    b->TimerExpired();
    EXPECT_EQ(closes.count, 2);
    EXPECT_TRUE(b->isVisible());
    b->BalloonClick();
    EXPECT_EQ(closes.count, 2) << "a closing balloon does not close twice";
    FlushDeletes();
    EXPECT_TRUE(b.isNull());
}

TEST(BalloonIcon, ThreeIconsWithTransparentBackground)
{
    const QImage info = BalloonIcon(blnInfo);
    for (TBalloonType type : {blnInfo, blnError, blnWarning}) {
        const QImage icon = BalloonIcon(type);
        ASSERT_EQ(icon.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(icon.pixel(0, 15)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 255);
    }
    EXPECT_NE(BalloonIcon(blnError), info);
    // An out-of-range type gives the same icon as blnInfo.
    EXPECT_EQ(BalloonIcon(TBalloonType(7)), info);
}
