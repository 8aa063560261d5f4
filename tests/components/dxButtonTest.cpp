/*
 * Tests TdxButton2 and the free functions CreateGradientRect and MulDiv that build its face
 * bitmaps. The gradient tests check where the colour bands start at each quality, the dither, the
 * styles and degenerate sizes. The widget tests check the painted border, the frames for pressed,
 * focused and hot states, glyph greying and centring, caption measuring through RenderText, and
 * how Enter, Esc, Space, accelerators and mouse clicks reach OnClick and a dialog's modal result.
 * A lone button is grabbed first because painting delivers the pending resize that builds the
 * gradients; Form supplies an active window so focus and keys land.
 */
#include "components/FormModalResult.h"
#include "components/dxButton.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veq;

namespace {

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

// Rows at which the colour changes, from the top.
std::vector<int> BandStarts(const QImage& image, int x = 0)
{
    // Returns row 0 plus each row whose pixel in column x differs from the row above; rows
    // coloured A, A, B, C, C give {0, 2, 3}.
    std::vector<int> starts;
    for (int y = 0; y < image.height(); ++y)
        if (y == 0 || image.pixel(x, y) != image.pixel(x, y - 1))
            starts.push_back(y);
    return starts;
}

// Owns the buttons through the window, whose layout stacks them so each gets a real geometry once
// shown.
struct Form {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    TdxButton2* Add(const QString& caption, int* clicks)
    {
        auto* b = new TdxButton2(&window);
        b->SetCaption(caption);
        // The pointer is captured, so the counter the caller passes is what each OnClick bumps.
        b->OnClick = [clicks] { ++*clicks; };
        layout->addWidget(b);
        return b;
    }
    void Show()
    {
        window.show();
        window.activateWindow();
        // Focus and key events only reach the buttons once the window is active, so Show waits for
        // that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

TEST(CreateGradientRect, DefaultBackgroundHasSixteenBandsWithTheirColours)
{
    TdxButton2 button;
    button.grab(); // delivers the pending resize, which builds the gradients
    const QImage& bg = button.BgGradient();
    // A default button is 73 x 25, and outside any special state every gradient is built at (W -
    // 2) x (H - 2).
    ASSERT_EQ(bg.size(), QSize(71, 23));
    EXPECT_EQ(button.CkGradient().size(), QSize(71, 23));
    EXPECT_EQ(button.FcGradient().size(), QSize(71, 23));
    EXPECT_EQ(button.HlGradient().size(), QSize(71, 23));

    // These starts equal MulDiv(i, 23, 16) for bands 0 to 15; band 8 gives 11.5, rounded away from
    // zero to 12, which is why band heights alternate between one and two rows.
    const std::vector<int> rows{0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 14, 16, 17, 19, 20, 22};
    const std::vector<QColor> colours{
        Rgb(255, 255, 255), Rgb(254, 254, 253), Rgb(253, 252, 252), Rgb(252, 251, 250),
        Rgb(251, 250, 249), Rgb(250, 248, 247), Rgb(249, 247, 245), Rgb(248, 246, 244),
        Rgb(246, 244, 242), Rgb(245, 243, 241), Rgb(244, 242, 239), Rgb(243, 240, 237),
        Rgb(242, 239, 236), Rgb(241, 238, 234), Rgb(240, 236, 233), Rgb(239, 235, 231)};
    EXPECT_EQ(BandStarts(bg), rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(bg.pixelColor(0, rows[i]), colours[i]) << "band " << i;
        EXPECT_EQ(bg.pixelColor(70, rows[i]), colours[i]) << "band " << i;
    }

    // At rest the background is copied to (1, 1).
    const QImage face = button.grab().toImage();
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(face.pixelColor(30, 1 + rows[i]), colours[i]) << "band " << i;
}

TEST(CreateGradientRect, LowQualityHasEightBands)
{
    TdxButton2 button;
    button.SetQuality(bqLow);
    button.grab();
    // Eight bands over 23 rows: the starts are MulDiv(i, 23, 8), so band 4 lands at 11.5, rounded
    // to 12, and band 5 at 14.375, rounded to 14.
    EXPECT_EQ(BandStarts(button.BgGradient()), (std::vector<int>{0, 3, 6, 9, 12, 14, 17, 20}));
}

TEST(CreateGradientRect, HighQualityDithersTheFirstRowOfEachVisibleBand)
{
    TdxButton2 button;
    button.SetQuality(bqHigh);
    button.grab();
    const QImage& bg = button.BgGradient();
    // 23 rows over 64 bands: a dither count of 0 puts one pixel of the previous
    // band's colour at each visible band's first row, repeated across.
    QImage entries; // one row per band: row i holds band i's colour
    // A one-pixel-wide, 64-row gradient without dither, read back to learn the colour of each
    // band.
    CreateGradientRect(1, 64, clWhite, 15199215, 64, 1, false, entries);
    int dithered = 0;
    for (int i = 1; i < 64; ++i) {
        // Band i covers rows MulDiv(i, 23, 64) up to MulDiv(i + 1, 23, 64); band 2 runs from 1 to
        // 1, covers no rows and is skipped.
        const int from = MulDiv(i, 23, 64);
        const int to = MulDiv(i + 1, 23, 64);
        if (to <= from)
            continue;
        const QRgb previous = entries.pixel(0, i - 1);
        // The columns span the first 16-column pattern and its repeats further right.
        for (int x : {0, 15, 16, 40, 70})
            EXPECT_EQ(bg.pixel(x, from), previous) << "band " << i << " x " << x;
        ++dithered;
    }
    // Guards against the loop passing vacuously by skipping almost every band.
    EXPECT_GT(dithered, 10);

    // On a tall bitmap the random pattern of the first 16 columns repeats across.
    QImage tall, plain;
    CreateGradientRect(50, 400, clWhite, clBlack, 64, 1, true, tall);
    CreateGradientRect(50, 400, clWhite, clBlack, 64, 1, false, plain);
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 50; ++x) {
            // Every column must equal column x % 16, so the dither pattern is 16 pixels wide.
            ASSERT_EQ(tall.pixel(x, y), tall.pixel(x % 16, y)) << x << "," << y;
            differing += tall.pixel(x, y) != plain.pixel(x, y);
        }
    // At least one pixel must differ from the undithered bitmap, so dithering really took place.
    EXPECT_GT(differing, 0);
}

TEST(CreateGradientRect, StylesAndDegenerateInputs)
{
    QImage a, b, c;
    CreateGradientRect(40, 10, clRed, clBlue, 16, 0, false, a);
    CreateGradientRect(40, 10, clBlue, clRed, 16, 2, false, b);
    // Styles 0 and 2 mirror each other horizontally, so swapping the colours makes them identical.
    EXPECT_EQ(a, b); // start at the left with swapped colours = start at the right
    EXPECT_EQ(a.pixelColor(0, 5), QColor(255, 0, 0));
    EXPECT_EQ(a.pixelColor(39, 5), QColor(0, 0, 255));

    CreateGradientRect(20, 30, clRed, clBlue, 16, 3, false, c); // start colour at the bottom
    EXPECT_EQ(c.pixelColor(5, 29), QColor(255, 0, 0));
    EXPECT_EQ(c.pixelColor(5, 0), QColor(0, 0, 255));

    QImage uniform;
    // With equal end colours the dither has nothing to mix, so every pixel stays the plain grey.
    CreateGradientRect(30, 30, clGray, clGray, 64, 1, true, uniform);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(uniform.pixelColor(x, y), QColor(128, 128, 128));

    QImage none;
    CreateGradientRect(10, 10, clRed, clBlue, 0, 1, false, none);
    // With zero bands no band is drawn and the whole bitmap is the start colour.
    EXPECT_EQ(none.pixelColor(9, 9), QColor(255, 0, 0)); // no bands: the start colour
    QImage empty(5, 5, QImage::Format_RGB32);
    // A non-positive size leaves the output null, discarding what the image held before.
    CreateGradientRect(0, -4, clRed, clBlue, 16, 1, false, empty);
    EXPECT_TRUE(empty.isNull());
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(8, 23, 16), 12); // 11.5
    EXPECT_EQ(MulDiv(1, 23, 16), 1);
    EXPECT_EQ(MulDiv(-8, 23, 16), -12);
    // A zero divisor yields -1 instead of trapping.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    // 0x40000000 * 8 needs 35 bits, so the product must be kept wider than 32 bits before
    // dividing.
    EXPECT_EQ(MulDiv(0x40000000, 8, 16), 0x20000000); // no 32-bit overflow
}

TEST(TdxButton2, BackgroundSizeFollowsTheStateAtTheLastRebuild)
{
    Form form;
    int clicks = 0;
    TdxButton2* b = form.Add("&Cerrar", &clicks);
    form.Show();
    b->setFocus();
    QApplication::processEvents();
    // Without real focus the sizes below would follow the plain state and prove nothing.
    ASSERT_TRUE(b->DrawState() & bdsFocused);
    b->resize(80, 30);
    // While focused the background is (W - 6) x (H - 6), inset for the two-pixel frame, and the
    // highlight is (W - 2) x (H - 2).
    EXPECT_EQ(b->BgGradient().size(), QSize(74, 24));
    EXPECT_EQ(b->HlGradient().size(), QSize(78, 28));

    // Leaving the special state does not rebuild, nor does an unchanged colour.
    b->clearFocus();
    QApplication::processEvents();
    b->Colors()->SetBackgroundTo(b->Colors()->BackgroundTo());
    b->SetQuality(bqMiddle);
    EXPECT_EQ(b->BgGradient().size(), QSize(74, 24));
    b->Colors()->SetBorderLine(clBlack);
    // A changed border colour forces a rebuild, which now sees the unfocused state and uses (W -
    // 2) x (H - 2).
    EXPECT_EQ(b->BgGradient().size(), QSize(78, 28));

    // A Default button outside any special state rebuilds at (W - 2) x (H - 2).
    b->SetDefault(true);
    b->resize(73, 25);
    EXPECT_EQ(b->BgGradient().size(), QSize(71, 23));
}

TEST(TdxButton2, BorderCornersAndStateFaces)
{
    TdxButton2 b;
    QImage face = b.grab().toImage();
    const QColor back = b.palette().color(QPalette::Window);
    const QColor gray(128, 128, 128), silver(192, 192, 192);
    const int W = 73, H = 25;
    struct Px { int x, y; QColor colour; };
    // The corners show the window colour, the pixels diagonal to them are silver, the rest of the
    // border is grey, and (1, 1) starts the white background.
    const Px expected[] = {
        {0, 0, back},          {W - 1, 0, back},      {0, H - 1, back},  {W - 1, H - 1, back},
        {0, 1, silver},        {1, 0, silver},        {W - 2, 0, silver}, {W - 1, 1, silver},
        {0, H - 2, silver},    {1, H - 1, silver},    {W - 2, H - 1, silver}, {W - 1, H - 2, silver},
        {2, 0, gray},          {W - 3, 0, gray},      {36, H - 1, gray}, {0, 2, gray},
        {0, H - 3, gray},      {W - 1, 12, gray},     {2, H - 1, gray},  {W - 3, H - 1, gray},
        {1, 1, QColor(255, 255, 255)}, {W - 2, 1, QColor(255, 255, 255)},
    };
    for (const Px& p : expected)
        EXPECT_EQ(face.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;

    // Pressed with the mouse over it: the clicked gradient fills the border.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&b, &enter);
    // The press alone is not enough; the enter event supplies the hot bit that selects the clicked
    // gradient.
    ASSERT_EQ(b.DrawState() & (bdsHot | bdsPressed), bdsHot | bdsPressed);
    face = b.grab().toImage();
    // The clicked gradient is drawn at (1, 1), so face (5, 1) is gradient (4, 0).
    EXPECT_EQ(face.pixel(5, 1), b.CkGradient().pixel(4, 0));
    EXPECT_EQ(face.pixel(5, 5), b.CkGradient().pixel(4, 4));

    // Moved off while held: the focused frame around the background.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 10), QPointF(200, 10), Qt::NoButton, Qt::LeftButton, {});
    // The button is still held but the pointer is outside, so hot clears while pressed stays.
    QApplication::sendEvent(&b, &move);
    ASSERT_FALSE(b.DrawState() & bdsHot);
    face = b.grab().toImage();
    EXPECT_EQ(face.pixel(10, 2), b.FcGradient().pixel(9, 1));
    // The background now sits at (3, 3), inside the two-pixel focused frame that starts at (1, 1).
    EXPECT_EQ(face.pixel(10, 3), b.BgGradient().pixel(7, 0));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 10));
}

TEST(TdxButton2, HotFrameAndFocusRectangle)
{
    Form form;
    int clicks = 0;
    TdxButton2* b = form.Add("x", &clicks);
    form.Show();
    b->setFocus();
    QApplication::processEvents();
    const QImage face = b->grab().toImage();
    // Focused: a two-pixel frame of the focused gradient.
    EXPECT_EQ(face.pixel(10, 1), b->FcGradient().pixel(9, 0));
    EXPECT_EQ(face.pixel(10, 2), b->FcGradient().pixel(9, 1));
    // The focus rectangle inverts every other pixel of (3, 3, W - 3, H - 3).
    const QImage& bg = b->BgGradient();
    const int W = b->width();
    EXPECT_EQ(face.pixel(3 + 1, 3), bg.pixel(1, 0)) << "odd pixel untouched";
    // Inversion flips the RGB bits and keeps the pixel opaque, hence the 0xFF000000 mask.
    EXPECT_EQ(face.pixel(3 + 2, 3), ~bg.pixel(2, 0) | 0xFF000000) << "even pixel inverted";
    // Near the right edge the background still shows through, shifted by (3, 3).
    EXPECT_EQ(face.pixel(W - 4, 4), bg.pixel(W - 7, 1));

    b->SetShowFocusRect(false);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b, &enter);
    const QImage hot = b->grab().toImage();
    // Hot takes over the frame from the focused look, and with the focus rectangle off, (5, 3)
    // shows the background uninverted.
    EXPECT_EQ(hot.pixel(10, 1), b->HlGradient().pixel(9, 0));
    EXPECT_EQ(hot.pixel(5, 3), bg.pixel(2, 0));
}

TEST(TdxButton2, DisabledGlyphIsGreyedAndEnabledKeepsItsColours)
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 0));
    // The bottom-left pixel's colour is treated as transparent, leaving 255 of the 256 pixels red.
    glyph.setPixelColor(0, 15, QColor(255, 255, 255)); // bottom-left: the transparent colour
    TdxButton2 b;
    b.SetGlyph(glyph);
    auto count = [](const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    QImage face = b.grab().toImage();
    EXPECT_EQ(count(face, QColor(255, 0, 0)), 255);
    b.setEnabled(false);
    face = b.grab().toImage();
    // Disabled pixels become their RGB average halved plus 96: (255 + 0 + 0) / 3 = 85, halved to
    // 42, plus 96 gives 138.
    const int g = ((255 + 0 + 0) / 3) / 2 + 96;
    EXPECT_EQ(count(face, QColor(g, g, g)), 255);
    EXPECT_EQ(count(face, QColor(255, 0, 0)), 0);
}

TEST(TdxButton2, GlyphAndEmptyCaptionAreCentred)
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    TdxButton2 b;
    b.SetGlyph(glyph);
    b.SetAutoGray(false);
    b.setEnabled(false);
    // Only the bottom-left colour is transparent; paint the glyph opaque with a marker.
    glyph.setPixelColor(0, 15, Qt::red);
    glyph.setPixelColor(0, 0, Qt::green);
    b.SetGlyph(glyph);
    const QImage face = b.grab().toImage();
    QPoint marker(-1, -1);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixelColor(x, y) == QColor(Qt::green))
                marker = QPoint(x, y);
    const int blank = b.fontMetrics().horizontalAdvance(' ');
    // The glyph is 16 wide, followed by 3 pixels of spacing and the empty caption, which is
    // measured as one blank.
    const int right = 16 + 3 + blank;
    // The glyph and caption together are centred: x is (73 - right) / 2 and y is (25 - 16) / 2 =
    // 4.
    EXPECT_EQ(marker, QPoint((73 - right) / 2, (25 - 16) / 2));
}

TEST(TdxButton2, RenderTextMeasuresEmptyAndLoneAmpersandAsOneBlank)
{
    TdxButton2 b;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    const QFontMetrics fm(b.font());
    for (const char* caption : {"", "&"}) {
        QRect r(0, 0, 73, 25);
        // With the last argument true the text is only measured and the rectangle updated; neither
        // an empty caption nor a lone "&" may collapse to zero width.
        b.RenderText(p, caption, b.font(), true, true, r, Qt::AlignLeft | Qt::TextWordWrap, true);
        EXPECT_EQ(r.width(), fm.horizontalAdvance(' ')) << caption;
        EXPECT_EQ(r.height(), fm.height()) << caption;
    }
    QRect literal(0, 0, 200, 25), mnemonic(0, 0, 200, 25);
    b.RenderText(p, "&Cerrar", b.font(), true, false, literal, Qt::AlignLeft, true);
    // The fifth argument decides whether "&" marks a mnemonic, which is stripped from the measured
    // width, or is drawn literally.
    b.RenderText(p, "&Cerrar", b.font(), true, true, mnemonic, Qt::AlignLeft, true);
    EXPECT_EQ(mnemonic.width(), fm.horizontalAdvance("Cerrar"));
    EXPECT_EQ(literal.width(), fm.horizontalAdvance("&Cerrar"));

    // Drawn in a rectangle too narrow for one line: cut with an ellipsis, nothing outside.
    QImage canvas(200, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter cp(&canvas);
        cp.setPen(Qt::black);
        QRect narrow(0, 0, 60, 25);
        // With the last argument false the text is drawn, clipped to the rectangle and cut with an
        // ellipsis.
        b.RenderText(cp, "Exportar los datos", b.font(), true, true, narrow, Qt::AlignLeft, false);
    }
    int inked = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.pixelColor(x, y) != QColor(Qt::white))
                ++(x < 60 ? inked : outside);
    EXPECT_GT(inked, 0);
    EXPECT_EQ(outside, 0);

    QRect wrapped(0, 0, 73, 25);
    b.RenderText(p, "una leyenda demasiado larga", b.font(), true, true, wrapped, Qt::AlignLeft | Qt::TextWordWrap,
                 true);
    EXPECT_LE(wrapped.width(), 73);
    // Word wrap keeps the width within the rectangle and grows the height to at least two lines.
    EXPECT_GE(wrapped.height(), 2 * fm.height());
}

TEST(TdxButton2, EnterEscAndSpace)
{
    int okClicks = 0, cancelClicks = 0, otherClicks = 0;
    Form form;
    auto* edit = new QLineEdit(&form.window);
    form.layout->addWidget(edit);
    TdxButton2* ok = form.Add("&Aceptar", &okClicks);
    TdxButton2* cancel = form.Add("&Cerrar", &cancelClicks);
    TdxButton2* other = form.Add("&Otro", &otherClicks);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    form.Show();
    auto reset = [&] { okClicks = cancelClicks = otherClicks = 0; };

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1) << "Enter in an edit clicks the Default button";
    reset();
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(std::tie(okClicks, otherClicks), std::make_tuple(0, 1)) << "the focused button takes Enter";
    reset();
    cancel->setFocus();
    // Keypad Enter is delivered to the focused button like Return.
    QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(std::tie(okClicks, cancelClicks), std::make_tuple(0, 1));
    reset();

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
    for (Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(edit, Qt::Key_Escape, mod);
    // Esc clicks the Cancel button only when no modifier is held.
    EXPECT_EQ(cancelClicks, 1) << "no Esc with Shift, Ctrl or Alt";
    cancel->hide();
    QTest::keyClick(edit, Qt::Key_Escape);
    cancel->show();
    cancel->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1) << "hidden or disabled buttons take no Esc";
    cancel->setEnabled(true);
    reset();

    // Space: press, then the release clicks once.
    other->setFocus();
    QTest::keyPress(other, Qt::Key_Space);
    // Space presses the button and makes it hot, but the click waits for the release.
    EXPECT_EQ(other->DrawState() & (bdsHot | bdsPressed), bdsHot | bdsPressed);
    EXPECT_EQ(otherClicks, 0);
    // Moving the cursor away before the release means the released button is no longer under it
    // and must not stay hot.
    QCursor::setPos(other->mapToGlobal(QPoint(-50, -50)));
    QTest::keyRelease(other, Qt::Key_Space);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(other->DrawState() & (bdsHot | bdsPressed), 0u) << "released off the button: not hot";

    // Accelerators: Alt+letter anywhere, the letter alone on the focused button.
    reset();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(otherClicks, 1);
    other->setFocus();
    // On the focused button its accelerator letter alone clicks it.
    QTest::keyClick(other, Qt::Key_O);
    EXPECT_EQ(otherClicks, 2);
}

TEST(TdxButton2, DefaultLooksDefaultOnlyWhileNoButtonIsActive)
{
    int clicks = 0;
    Form form;
    auto* edit = new QLineEdit(&form.window);
    form.layout->addWidget(edit);
    TdxButton2* ok = form.Add("OK", &clicks);
    TdxButton2* other = form.Add("Otro", &clicks);
    ok->SetDefault(true);
    form.Show();
    edit->setFocus();
    QApplication::processEvents();
    // The argument selects which special state is asked about; only the non-focus one holds for a
    // Default button while an edit has focus.
    EXPECT_TRUE(ok->IsSpecialDrawState(false));
    EXPECT_FALSE(ok->IsSpecialDrawState(true));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(ok->XPActive());
    EXPECT_FALSE(ok->IsSpecialDrawState(false));

    // Another control of the XP-style family counts as well.
    edit->setProperty("XPStyleControl", true);
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(ok->IsSpecialDrawState(false));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 0) << "no Default click while an XP-style control is active";
}

TEST(TdxButton2, MouseClickSetsTheFormsModalResultFirst)
{
    QDialog dialog;
    auto* b = new TdxButton2(&dialog);
    b->SetModalResult(mrOk);
    int resultSeen = -1;
    b->OnClick = [&] { resultSeen = FormModalResult(&dialog); };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    // The dialog's result is already mrOk when OnClick runs, so the modal result is set before the
    // handler.
    EXPECT_EQ(resultSeen, mrOk);
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_FALSE(dialog.isVisible());

    // Released outside the button: no click.
    resultSeen = -1;
    dialog.show();
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    // Releasing at x = 500, outside the button, cancels the click.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(resultSeen, -1);

    // mrNone leaves a dialog open.
    b->SetModalResult(mrNone);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog.isVisible());
    // With mrNone the click still runs OnClick, but the dialog stays open.
    EXPECT_EQ(resultSeen, mrNone);
}
