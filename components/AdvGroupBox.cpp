/*
 * Paints a group box entirely by itself: the box colour, a one- or two-tone frame whose top sits
 * just under half the font height, a cleared strip for the caption at x 8, the caption, and an
 * icon drawn over blanks padded into the caption. Setters go through Store, which repaints only on
 * a real change. SetImages keeps two connections to the image list: one repaints the box when the
 * list changes, the other clears the list when it is destroyed.
 */
#include "components/AdvGroupBox.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"

#include <QPainter>
#include <cmath>

namespace veq {

namespace {

// The text as shown: a single '&' marks the next letter, "&&" shows one.
QString WithoutPrefixes(const QString& text)
{
    // Example: "&File" gives "File", "R&&D" gives "R&D", and a trailing '&' is kept because
    // nothing follows it.
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace

TAdvGroupBox::TAdvGroupBox(QWidget* parent) : QGroupBox(parent) {}

TAdvGroupBox::~TAdvGroupBox()
{
    disconnect(FChangeLink);
    disconnect(FDestroyLink);
}

void TAdvGroupBox::SetCtl3D(bool value) { Store(FCtl3D, value); }
void TAdvGroupBox::SetIconPlace(TIconPlace value) { Store(FIconPlace, value); }
void TAdvGroupBox::SetIconTextSpace(int value) { Store(FIconTextSpace, value); }
void TAdvGroupBox::SetIconMargin(int value) { Store(FIconMargin, value); }
void TAdvGroupBox::SetImageIndex(int value) { Store(FImageIndex, value); }
void TAdvGroupBox::SetRoundCorners(bool value) { Store(FRoundCorners, value); }
void TAdvGroupBox::SetRoundIndex(int value) { Store(FRoundIndex, value); }

void TAdvGroupBox::SetImages(TCustomImageList* images)
{
    // The links to any previous list are cut first, so a replaced list can no longer repaint or
    // clear this box.
    disconnect(FChangeLink);
    disconnect(FDestroyLink);
    FImages = images;
    if (images) {
        FChangeLink = connect(images, &TCustomImageList::Change, this,
                              [this] { RunGuarded([this] { ImageListChange(); }); });
        // When the list is destroyed, SetImages(nullptr) cuts both links and repaints without an
        // icon.
        FDestroyLink = connect(images, &QObject::destroyed, this,
                               [this] { RunGuarded([this] { SetImages(nullptr); }); });
    }
    update();
}

void TAdvGroupBox::ImageListChange() { update(); }

void TAdvGroupBox::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        int iconWidth = 0;
        // With no image list, the index is reset to -1 and stays there, so setting a list later
        // does not bring the icon back on its own.
        if (FImageIndex != -1 && FImages)
            iconWidth = FImages->Width();
        else
            FImageIndex = -1;

        QPainter p(this);
        p.setFont(font());
        const QFontMetrics fm(font());
        const QColor boxColour = palette().color(backgroundRole());
        const int W = width();
        const int Hb = height();
        p.fillRect(rect(), boxColour);

        // Frames, as left, top, right, bottom with right and bottom excluded.
        auto frame = [&](int l, int t, int r, int b, const QColor& colour, bool round) {
            p.setPen(colour);
            p.setBrush(Qt::NoBrush);
            if (r - l < 1 || b - t < 1)
                return;
            // With a one-pixel pen, drawRect covers w + 1 pixels, so r - l - 1 outlines columns l
            // to r - 1.
            if (round && FRoundIndex > 0)
                p.drawRoundedRect(QRectF(l, t, r - l - 1, b - t - 1), FRoundIndex / 2.0, FRoundIndex / 2.0);
            else
                p.drawRect(l, t, r - l - 1, b - t - 1);
        };
        const int H = fm.height();
        int l = 0, t = H / 2 - 1, r = W, b = Hb;
        QColor second;
        if (FCtl3D) {
            // For a 100-pixel box and a 13-pixel font, the highlight frame spans x 1 to 99 from y
            // 6, and the shadow frame x 0 to 98 from y 5.
            ++l;
            ++t;
            frame(l, t, r, b, ToQColor(clBtnHighlight, palette()), FRoundCorners);
            --l, --t, --r, --b;
            second = ToQColor(clBtnShadow, palette());
        } else {
            second = ToQColor(clWindowFrame, palette());
        }
        // With round corners, the outer frame uses the button shadow colour whatever Ctl3D is.
        frame(l, t, r, b, FRoundCorners ? ToQColor(clBtnShadow, palette()) : second, FRoundCorners);

        const QString caption = title();
        if (caption.isEmpty())
            return;

        const int blank = fm.horizontalAdvance(QLatin1Char(' '));
        QString s = caption;
        // A 16-pixel icon with a 4-pixel blank, space 2 and margin 1 gives 4 + 2 + 1 = 7 blanks;
        // an 18-pixel icon gives 4.5, which rounds to 4.
        if (FImageIndex != -1) {
            // nearbyint: halves go to the even neighbour.
            const int n =
                int(std::nearbyint(blank > 0 ? double(iconWidth) / blank : 0.0)) + FIconTextSpace + FIconMargin;
            if (n > 0) {
                const QString blanks(n, QLatin1Char(' '));
                s = FIconPlace == ipLeft ? blanks + caption : caption + blanks;
            }
        }
        const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
        // The width is measured with the '&' markers removed, so the cleared strip matches the
        // drawn caption.
        const QSize extent(fm.horizontalAdvance(WithoutPrefixes(s)), fm.height());
        const int left = layoutDirection() == Qt::RightToLeft ? r - extent.width() - 8 : 8;
        const QRect text(left, 0, extent.width(), extent.height());
        // Filling this strip with the box colour cuts the frame's top line where the caption sits.
        p.fillRect(text, boxColour);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text, flags, s);

        if (FImageIndex != -1) {
            const QImage icon = FImages->GetBitmap(FImageIndex);
            if (!icon.isNull()) {
                // The icon is drawn at y 0 over the padding: after IconMargin blanks on the left,
                // or IconTextSpace pixels past the caption on the right.
                const int x = FIconPlace == ipLeft ? 8 + FIconMargin * blank
                                                   : 8 + fm.horizontalAdvance(caption) + FIconTextSpace;
                p.drawImage(QPoint(x, 0), icon);
            }
        }
    });
}

} // namespace veq
