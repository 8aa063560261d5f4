/*
 * Tests of how TAdvGroupBox paints, checked pixel by pixel on grabbed images of a 120 by 60 box.
 * Each test builds a Box, sets properties, paints it with grab and reads colours at computed
 * points. The frame's top line sits at row t, which every check derives from HalfCaption minus
 * one. The icon tests pick a font whose blank has a chosen width, so the number of blanks reserved
 * before the caption can be predicted. They also use a solid red image, so icon pixels can be
 * found and counted.
 */
#include "components/AdvGroupBox.h"
#include "platform/ui/ImageList.h"

#include <QStyle>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// Boxes draw under the program's own style, Fusion, whose system colours are
// btnHighlight white, btnShadow #9f9f9f, windowFrame #767676 on a #efefef face.
const QColor kHighlight(0xff, 0xff, 0xff), kShadow(0x9f, 0x9f, 0x9f), kFrame(0x76, 0x76, 0x76),
    kFace(0xef, 0xef, 0xef);

// Wraps a box sized 120 by 60 with a caption. The style check comes first because every expected
// colour is one of Fusion's. A pixelSize of 0 keeps the default font.
struct Box {
    TAdvGroupBox box;
    explicit Box(const QString& caption, int pixelSize = 0)
    {
        EXPECT_EQ(box.style()->name().toLower(), "fusion");
        box.SetCaption(caption);
        if (pixelSize > 0) {
            QFont f = box.font();
            f.setPixelSize(pixelSize);
            box.setFont(f);
        }
        box.resize(120, 60);
    }
    QImage Paint() { return box.grab().toImage(); }
    // Half the caption font's height, by integer division: a font 13 pixels high gives 6, so the
    // top frame line is at t = 5.
    int HalfCaption() const { return QFontMetrics(box.font()).height() / 2; }
};

// Pixel size of the box font at which a blank is `width` pixels wide, or 0.
int PixelSizeForBlank(int width)
{
    // Tries pixel sizes 6 to 59 and returns the first whose space advance equals `width`. The
    // result 0 lets a caller skip when this machine's fonts offer no such size.
    for (int size = 6; size < 60; ++size) {
        QFont f;
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(' ') == width)
            return size;
    }
    return 0;
}

// ARGB32 filled with one colour, so each pixel compares exactly with `c` when read back.
QImage Solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// First x of the frame's top line at row y that shows `colour`, from x 2 on.
int FirstFrameX(const QImage& image, int y, QColor colour)
{
    // The search starts at x 2, so columns 0 and 1 are never reported; it returns -1 when no pixel
    // in the row has that colour.
    for (int x = 2; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour)
            return x;
    return -1;
}

} // namespace

TEST(TAdvGroupBox, ClassicFrames)
{
    struct Case {
        bool ctl3d, round;
    };
    // Runs all four combinations. With Ctl3D the outline is a shadow rectangle with a highlight
    // one pixel right and down, so both lines are checked on every side. Without it there is a
    // single line, in the shadow colour when corners are round and the window frame colour
    // otherwise.
    for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "Ctl3D " << c.ctl3d << " round " << c.round);
        Box b("");
        b.box.SetCtl3D(c.ctl3d);
        b.box.SetRoundCorners(c.round); // RoundIndex 0: square outlines
        const QImage img = b.Paint();
        const int t = b.HalfCaption() - 1;
        const QColor hi = kHighlight, sh = kShadow, wf = kFrame, back = kFace;
        if (c.ctl3d) {
            // shadow (0, t, W - 1, Hb - 1), highlight (1, t + 1, W, Hb)
            EXPECT_EQ(img.pixelColor(0, t), sh);
            EXPECT_EQ(img.pixelColor(60, t), sh);
            EXPECT_EQ(img.pixelColor(118, 30), sh);
            EXPECT_EQ(img.pixelColor(60, 58), sh);
            EXPECT_EQ(img.pixelColor(60, t + 1), hi);
            EXPECT_EQ(img.pixelColor(1, 30), hi);
            EXPECT_EQ(img.pixelColor(119, 30), hi);
            EXPECT_EQ(img.pixelColor(60, 59), hi);
            EXPECT_EQ(img.pixelColor(60, t - 1), back);
        } else {
            const QColor only = c.round ? sh : wf;
            for (QPoint p : {QPoint(0, t), QPoint(60, t), QPoint(119, 30), QPoint(60, 59), QPoint(0, 30)})
                EXPECT_EQ(img.pixelColor(p), only) << p.x() << "," << p.y();
            EXPECT_EQ(img.pixelColor(60, t + 1), back);
        }
    }
}

TEST(TAdvGroupBox, CaptionCoversTheFrameOnTheBoxColour)
{
    Box b("Progreso");
    const QImage img = b.Paint();
    const int t = b.HalfCaption() - 1;
    const QColor sh = kShadow;
    // The caption starts at x 8, so its text covers columns 8 up to 8 + width.
    const int width = QFontMetrics(b.box.font()).horizontalAdvance("Progreso");
    // the caption's own background is the box colour, over the frame line
    EXPECT_EQ(img.pixelColor(8, t), kFace);
    EXPECT_EQ(img.pixelColor(8, t + 1), kFace);
    EXPECT_EQ(img.pixelColor(7, t), sh);
    EXPECT_NE(img.pixelColor(8, t), sh);
    EXPECT_EQ(FirstFrameX(img, t, sh) , 2);
    // The frame resumes right after the caption.
    int resumes = -1;
    // The first shadow pixel from x 8 on marks where the frame line starts again after the
    // face-coloured caption background.
    for (int x = 8; x < 120 && resumes < 0; ++x)
        if (img.pixelColor(x, t) == sh)
            resumes = x;
    EXPECT_EQ(resumes, 8 + width);
}

TEST(TAdvGroupBox, IconBlanksRoundHalvesToEven)
{
    struct Case {
        int blank, iconWidth, blanks;
    };
    // 16 / 3 rounds to 5 (n = 5 + 2 + 1); 15 / 6 = 2.5 rounds to 2.
    for (Case c : {Case{3, 16, 8}, Case{6, 15, 5}}) {
        SCOPED_TRACE(testing::Message() << c.iconWidth << " / " << c.blank);
        // Skips rather than fails when no font size has a blank of the needed width.
        const int size = PixelSizeForBlank(c.blank);
        if (!size)
            GTEST_SKIP() << "no font size with a blank of " << c.blank;
        Box b("Caja", size);
        TCustomImageList images(c.iconWidth, 16);
        images.Add(Solid(c.iconWidth, 16, Qt::red));
        b.box.SetImages(&images);
        b.box.SetImageIndex(0);
        const QImage img = b.Paint();
        const int t = b.HalfCaption() - 1;
        const QFontMetrics fm(b.box.font());
        int resumes = -1;
        for (int x = 8; x < img.width() && resumes < 0; ++x)
            if (img.pixelColor(x, t) == kShadow)
                resumes = x;
        // The caption is preceded by `blanks` spaces that reserve room for the icon, so the frame
        // starts again after the advance of those spaces plus "Caja".
        EXPECT_EQ(resumes, 8 + fm.horizontalAdvance(QString(c.blanks, ' ') + "Caja"));
        // ipLeft: the icon at 8 + IconMargin blanks, top at 0.
        EXPECT_EQ(img.pixelColor(8 + c.blank, 0), QColor(Qt::red));
        EXPECT_NE(img.pixelColor(8 + c.blank - 1, 0), QColor(Qt::red));

        b.box.SetIconPlace(ipRight);
        const QImage right = b.Paint();
        // With ipRight the icon starts 2 pixels after the caption text. Checking that the column
        // before it is not red pins its left edge exactly.
        const int x = 8 + fm.horizontalAdvance("Caja") + 2;
        EXPECT_EQ(right.pixelColor(x, 0), QColor(Qt::red));
        EXPECT_NE(right.pixelColor(x - 1, 0), QColor(Qt::red));
    }
}

TEST(TAdvGroupBox, NoIconWithoutImagesOrWithAnEmptyCaption)
{
    // Counts pure red pixels. A 16 by 16 red icon drawn whole and unclipped gives exactly 256.
    auto reds = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    TCustomImageList images(16, 16);
    images.Add(Solid(16, 16, Qt::red));

    Box b("Caja");
    b.box.SetImageIndex(0);
    // Painting with index 0 but no image list sets the index back to -1. So after SetImages
    // nothing shows until the index is set again.
    b.Paint();
    EXPECT_EQ(b.box.ImageIndex(), -1) << "painting without images resets the index";
    b.box.SetImages(&images);
    EXPECT_EQ(reds(b.Paint()), 0);
    b.box.SetImageIndex(0);
    EXPECT_EQ(reds(b.Paint()), 256);

    b.box.SetCaption("");
    EXPECT_EQ(reds(b.Paint()), 0) << "empty caption: no icon either";
    b.box.SetCaption("Caja");

    // A destroyed image list is dropped.
    {
        // `gone` is destroyed at the end of this block, and the box is expected to clear its
        // Images pointer then, before the next paint.
        TCustomImageList gone(16, 16);
        gone.Add(Solid(16, 16, Qt::red));
        b.box.SetImages(&gone);
    }
    EXPECT_EQ(b.box.Images(), nullptr);
    EXPECT_EQ(reds(b.Paint()), 0);
}
