/*
 * Holds caption and comment lines, two fonts, a gradient and a glyph; each setter stores its value
 * and schedules a repaint, and paintEvent lays everything out anew from those fields. The glyph is
 * placed first at the right edge, so the text area ends before it. Captions then stack from the
 * top, with comments below them further indented, and each line is elided to the width that is
 * left.
 */
#include "platform/ui/JvgWizardHeader.h"

#include "platform/ui/Application.h"
#include "platform/ui/ElidedText.h"

#include <QBitmap>
#include <QLinearGradient>
#include <QPainter>

namespace veq {

TJvgWizardHeader::TJvgWizardHeader(QWidget* parent) : QWidget(parent)
{
    // The height stays 60 pixels whatever the number of lines.
    setFixedHeight(60);
    FCaptionFont = font();
    FCaptionFont.setBold(true);
    FCommentFont = font();
    // The default gradient runs from the palette's highlight colour to its base colour, as they
    // are at construction.
    FGradient.FromColor = palette().color(QPalette::Highlight);
    FGradient.ToColor = palette().color(QPalette::Base);
}

void TJvgWizardHeader::AddCaption(const QString& line)
{
    FCaptions << line;
    update();
}

void TJvgWizardHeader::AddComment(const QString& line)
{
    FComments << line;
    update();
}

void TJvgWizardHeader::SetCaptionFont(const QFont& font)
{
    FCaptionFont = font;
    update();
}

void TJvgWizardHeader::SetCommentFont(const QFont& font)
{
    FCommentFont = font;
    update();
}

void TJvgWizardHeader::SetGradient(const TWizardGradient& gradient)
{
    FGradient = gradient;
    update();
}

void TJvgWizardHeader::SetGlyph(const QPixmap& glyph)
{
    FGlyph = glyph;
    // A bitmap without alpha is transparent in the colour of its bottom-left pixel.
    if (!FGlyph.isNull() && !FGlyph.hasAlphaChannel()) {
        const QImage image = FGlyph.toImage();
        FGlyph.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
    }
    update();
}

void TJvgWizardHeader::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        const QRect r = rect();
        if (FGradient.Active) {
            QLinearGradient g(r.topLeft(), FGradient.Vertical ? r.bottomLeft() : r.topRight());
            g.setColorAt(0, FGradient.FromColor);
            g.setColorAt(1, FGradient.ToColor);
            p.fillRect(r, g);
        } else {
            p.fillRect(r, palette().color(QPalette::Window));
        }

        // Text and glyph keep 8 pixels from the right edge, and with a glyph the text stops 8
        // pixels short of it. For example, at width 400, right starts at 391, a 32-pixel glyph
        // sits at x 359, and text may reach 351.
        int right = r.right() - 8;
        if (!FGlyph.isNull()) {
            const int x = right - FGlyph.width();
            p.drawPixmap(x, (r.height() - FGlyph.height()) / 2, FGlyph);
            right = x - 8;
        }

        int y = 8;
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(FCaptionFont);
        for (const QString& line : FCaptions) {
            const QFontMetrics fm(FCaptionFont);
            // Captions start 12 pixels in and are elided to right - 12, so a long line ends in an
            // ellipsis before the glyph.
            p.drawText(QRect(12, y, right - 12, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, ElidedLine(fm, line, right - 12));
            y += fm.height();
        }
        // A 2-pixel gap separates the captions from the comments, which start 24 pixels in.
        y += 2;
        p.setFont(FCommentFont);
        for (const QString& line : FComments) {
            const QFontMetrics fm(FCommentFont);
            p.drawText(QRect(24, y, right - 24, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, ElidedLine(fm, line, right - 24));
            y += fm.height();
        }
        p.setPen(palette().color(QPalette::Mid));
        // A line in the Mid colour closes the band along its bottom edge.
        p.drawLine(r.bottomLeft(), r.bottomRight());
    });
}

} // namespace veq
