/*
 * Tests of TdxButton2: the image it takes from an action or its own glyph, setters that do not
 * repaint when the value is unchanged, and the caption's hot-track and disabled colours. The test
 * images are 16 by 16 solid colours with one white pixel at (0, 15), so an image drawn whole shows
 * 255 pixels of its colour. PaintsAfter counts paint events caused by a single change, to tell
 * apart setters that repaint from those that don't.
 */
#include "platform/ui/ImageList.h"
#include "components/dxButton.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// The one pixel at (0, 15) set to `key` makes the expected count of the fill colour 256 - 1 = 255.
QImage Solid(QColor c, QColor key = Qt::white)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(c);
    image.setPixelColor(0, 15, key);
    return image;
}

int Count(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

// Runs processEvents first so paints already pending are not counted. The filter then sees only
// `change` and the events it causes, and is removed when the counter goes out of scope.
int PaintsAfter(QWidget* w, const std::function<void()>& change)
{
    QApplication::processEvents();
    PaintCounter counter(w);
    change();
    QApplication::processEvents();
    return counter.count;
}

} // namespace

TEST(TdxButton2Action, ImageFromTheActionListOrElseTheGlyph)
{
    TCustomImageList images(16, 16);
    images.Add(Solid(Qt::red));
    images.Add(Solid(Qt::blue));
    TActionList list;
    list.SetImages(&images);
    TCustomAction action(&list, "&Asignar");
    action.SetImageIndex(1);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });

    TdxButton2 b;
    b.SetGlyph(Solid(Qt::green));
    // The action gives the caption and image index 1, which is blue in the list's images, so the
    // glyph's green is not drawn.
    b.SetAction(&action);
    EXPECT_EQ(b.Caption(), "&Asignar");
    EXPECT_EQ(Count(b.grab().toImage(), Qt::blue), 255);

    // The list holds only two images, so index 5 falls back to the green glyph.
    action.SetImageIndex(5); // outside the list: the glyph
    QImage face = b.grab().toImage();
    EXPECT_EQ(Count(face, Qt::blue), 0);
    EXPECT_EQ(Count(face, Qt::green), 255);

    // The list grows to hold index 5: its change brings the image.
    for (int i = 0; i < 4; ++i)
        images.Add(Solid(Qt::yellow));
    // Four more images make index 5 the yellow one. The button shows it without the action being
    // set again.
    EXPECT_EQ(Count(b.grab().toImage(), Qt::yellow), 255);

    action.setEnabled(false);
    EXPECT_FALSE(b.isEnabled());
    action.setEnabled(true);
    b.Click();
    EXPECT_EQ(triggered, 1) << "without OnClick a click triggers the action";
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    // With OnClick set, a click runs only OnClick, and the action's trigger count stays at 1.
    b.Click();
    EXPECT_EQ(std::make_pair(triggered, clicks), std::make_pair(1, 1));

    // An action in no list with images, or a plain QAction, shows the glyph.
    TActionList bare;
    TCustomAction noImages(&bare, "x");
    noImages.SetImageIndex(0);
    b.SetAction(&noImages);
    EXPECT_EQ(Count(b.grab().toImage(), Qt::green), 255);
    QAction plain("y");
    b.SetAction(&plain);
    EXPECT_EQ(Count(b.grab().toImage(), Qt::green), 255);
}

TEST(TdxButton2Setters, EqualValuesDoNotRepaintButAGlyphAlwaysDoes)
{
    QWidget form;
    auto* b = new TdxButton2(&form);
    auto* other = new TdxButton2(&form);
    other->move(0, 40);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Each setter is given the value the button already has, and none of them may schedule a
    // paint.
    const std::pair<const char*, std::function<void()>> unchanged[] = {
        {"AutoGray", [&] { b->SetAutoGray(true); }},
        {"HotTrack", [&] { b->SetHotTrack(false); }},
        {"Layout", [&] { b->SetLayout(blGlyphLeft); }},
        {"Quality", [&] { b->SetQuality(bqMiddle); }},
        {"ShowAccelChar", [&] { b->SetShowAccelChar(true); }},
        {"ShowFocusRect", [&] { b->SetShowFocusRect(true); }},
        {"Spacing", [&] { b->SetSpacing(3); }},
        {"WordWrap", [&] { b->SetWordWrap(true); }},
        {"Caption", [&] { b->SetCaption(QString()); }},
        {"Colors", [&] { b->Colors()->SetHighlightTo(38631); }},
    };
    for (const auto& [name, set] : unchanged)
        EXPECT_EQ(PaintsAfter(b, set), 0) << name;

    // SetGlyph repaints even when given the same empty image.
    EXPECT_GT(PaintsAfter(b, [&] { b->SetGlyph(QImage()); }), 0) << "Glyph";
    EXPECT_GT(PaintsAfter(b, [&] { b->SetSpacing(4); }), 0) << "Spacing changed";
    EXPECT_GT(PaintsAfter(b, [&] { b->Colors()->SetHotTrack(clBlue); }), 0) << "a colour changed";
    // Default repaints the form's other buttons too.
    EXPECT_GT(PaintsAfter(other, [&] { b->SetDefault(true); }), 0) << "Default";
}

TEST(TdxButton2Caption, HotTrackColourAndEmbossedDisabledCaption)
{
    TdxButton2 b;
    QFont font = b.font();
    font.setStyleStrategy(QFont::NoAntialias); // exact pen colours
    font.setPixelSize(14);
    b.setFont(font);
    b.SetCaption("MMMM");
    b.SetHotTrack(true);
    // Hot tracking is on and the mouse has entered, so the caption takes the hot-track colour: red
    // by default, then blue after SetHotTrack(clBlue).
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    EXPECT_GT(Count(b.grab().toImage(), QColor(255, 0, 0)), 10);
    b.Colors()->SetHotTrack(clBlue);
    EXPECT_EQ(Count(b.grab().toImage(), QColor(255, 0, 0)), 0);
    EXPECT_GT(Count(b.grab().toImage(), QColor(0, 0, 255)), 10);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    b.setEnabled(false);
    const QImage face = b.grab().toImage();
    // The system colours of the program's style (Fusion), not its disabled
    // shades: btnShadow #9f9f9f on top, btnHighlight white one pixel right and down.
    ASSERT_EQ(QApplication::style()->name().toLower(), "fusion");
    const QColor light(0xff, 0xff, 0xff), dark(0x9f, 0x9f, 0x9f);
    int embossed = 0;
    // Counts pixels in the caption area whose dark colour has the light one diagonally below and
    // to the right: the embossed look of a disabled caption.
    for (int y = 3; y < 22; ++y)
        for (int x = 3; x < 70; ++x)
            embossed += face.pixelColor(x, y) == dark && face.pixelColor(x + 1, y + 1) == light;
    EXPECT_GT(embossed, 5);
    EXPECT_EQ(Count(face, QColor(0xbe, 0xbe, 0xbe)), 0);
}
