/*
 * Paints generated artwork with QPainter: a pale background, a start screen with two lines of text
 * and a prompt, a header strip, a bitmap glyph and rounded square icons. Escudo draws a shield
 * with a check into any rectangle, and every image except the icons reuses it at its own scale and
 * colours. Three fixed colours make up the palette. Text goes through TextoAjustado, which shrinks
 * the font until the text fits its box. Every size and position comes from the requested width and
 * height, so the same code serves any resolution.
 */
#include "Dibujos.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace genassets {

namespace {

const QColor kAzul(0x1F, 0x3A, 0x68);
const QColor kCeleste(0x6C, 0x9B, 0xD2);
const QColor kDorado(0xD9, 0xA4, 0x41);

// A shield with a check, the regulator's mark.
void Escudo(QPainter& p, const QRectF& r, const QColor& fondo, const QColor& borde)
{
    QPainterPath path;
    const qreal w = r.width(), h = r.height();
    path.moveTo(r.left() + w / 2, r.top());
    path.lineTo(r.right(), r.top() + h * 0.18);
    path.cubicTo(r.right(), r.top() + h * 0.65, r.left() + w * 0.75, r.top() + h * 0.88, r.left() + w / 2, r.bottom());
    path.cubicTo(r.left() + w * 0.25, r.top() + h * 0.88, r.left(), r.top() + h * 0.65, r.left(), r.top() + h * 0.18);
    path.closeSubpath();
    // Pen widths scale with the shield but have floors. At w = 32 the outline is 2 and the check
    // 32/9 ≈ 3.6; below w = 16 the outline stays at 1 pixel.
    p.setPen(QPen(borde, qMax<qreal>(1, w / 16)));
    p.setBrush(fondo);
    p.drawPath(path);
    QPainterPath check;
    check.moveTo(r.left() + w * 0.28, r.top() + h * 0.50);
    check.lineTo(r.left() + w * 0.45, r.top() + h * 0.66);
    check.lineTo(r.left() + w * 0.74, r.top() + h * 0.32);
    p.setPen(QPen(borde, qMax<qreal>(1.5, w / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
}

// Sets the size in pixels, not points, so the text scales with the image rather than with the
// screen's resolution.
QFont Fuente(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

// Tries pixel sizes from the font's own size down to 7 and keeps the first whose wrapped bounding
// rectangle fits box. If none fits, it draws at 7 pixels anyway. If the font starts at 6 or less,
// it draws at that size unchanged. The caller sets the pen first, and the font is taken by value,
// so the caller's copy stays as it was.
void TextoAjustado(QPainter& p, const QRect& box, int flags, const QString& text, QFont font)
{
    for (int px = font.pixelSize(); px > 6; --px) {
        font.setPixelSize(px);
        // Measured against the painter's device, so the metrics match the image being painted.
        const QRect need = QFontMetrics(font, p.device()).boundingRect(box, flags, text);
        if (need.width() <= box.width() && need.height() <= box.height())
            break;
    }
    p.setFont(font);
    p.drawText(box, flags, text);
}

QImage Fondo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xD6, 0xE2, 0xF0));
    p.fillRect(img.rect(), g);
    // Soft bands across the lower part.
    for (int i = 0; i < 4; ++i) {
        QPainterPath band;
        const qreal y = h * (0.62 + i * 0.08);
        band.moveTo(0, y);
        band.cubicTo(w * 0.3, y - h * 0.12, w * 0.6, y + h * 0.10, w, y - h * 0.05);
        band.lineTo(w, h);
        band.lineTo(0, h);
        band.closeSubpath();
        QColor c = kCeleste;
        c.setAlpha(28 + i * 10);
        p.fillPath(band, c);
    }
    QColor marca = kAzul;
    marca.setAlpha(40);
    // The left edge w/2 − 0.16·h plus a width of 0.32·h centres the faint shield horizontally,
    // whatever the aspect ratio.
    Escudo(p, QRectF(w * 0.5 - h * 0.16, h * 0.16, h * 0.32, h * 0.38), QColor(255, 255, 255, 60), marca);
    p.setPen(marca);
    TextoAjustado(p, QRect(w / 20, int(h * 0.56), w - w / 10, h / 12), Qt::AlignCenter,
                  QStringLiteral("Superintendencia de Seguros"), Fuente(h / 18, true));
    return img;
}

// The left edge clears the shield that Inicio draws at 8 % of the width, 0.42·h wide. At 640×480
// the column runs from 291 to 601, 310 pixels wide.
QRect ColumnaInicio(int w, int h)
{
    // Up to a margin of 6 % of the width.
    const int left = int(w * 0.08 + h * 0.5), right = int(w * 0.94);
    return QRect(left, 0, right - left, h);
}

QImage Inicio(int w, int h, const QString& linea1, const QString& linea2)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(w * 0.3, h * 0.3, w * 0.9);
    g.setColorAt(0, kCeleste);
    g.setColorAt(1, kAzul);
    p.fillRect(img.rect(), g);
    Escudo(p, QRectF(w * 0.08, h * 0.25, h * 0.42, h * 0.5), QColor(255, 255, 255, 210), kDorado);
    const QRect columna = ColumnaInicio(w, h);
    const int left = columna.left(), right = columna.left() + columna.width();
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    p.setPen(Qt::white);
    // The title box is bottom-aligned over 22–50 % of the height and the subtitle top-aligned from
    // 54 %. Both texts hug the same gap, however many lines each wraps to.
    TextoAjustado(p, QRect(left, int(h * 0.22), right - left, int(h * 0.28)), flags | Qt::AlignBottom, linea1,
                  Fuente(h / 11, true));
    p.setPen(QColor(0xF0, 0xE0, 0xB0));
    TextoAjustado(p, QRect(left, int(h * 0.54), right - left, int(h * 0.2)), flags | Qt::AlignTop, linea2,
                  Fuente(h / 20, false));
    p.setPen(QColor(255, 255, 255, 180));
    TextoAjustado(p, QRect(left, int(h * 0.88), right - left, h / 12), Qt::AlignRight | Qt::AlignVCenter,
                  QStringLiteral("Haga clic para continuar"), Fuente(h / 32, false));
    return img;
}

QImage Glifo(int s)
{
    // Bitmaps carry no alpha: the corner colour is the transparent one.
    QImage img(s, s, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shield spans 10–90 % across and 5–95 % down. At s = 16 that is about 1.6 to 14.4 by 0.8
    // to 15.2, so the corner pixels keep the white fill.
    Escudo(p, QRectF(s * 0.1, s * 0.05, s * 0.8, s * 0.9), kAzul, kDorado);
    return img;
}

QImage Cabecera(int w, int h)
{
    QImage cab(w, h, QImage::Format_RGB32);
    QPainter p(&cab);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, kAzul);
    g.setColorAt(1, kCeleste);
    p.fillRect(cab.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal escudo = h * 0.66;
    Escudo(p, QRectF(h * 0.2, h * 0.11, escudo, h * 0.78), QColor(255, 255, 255, 220), kDorado);
    p.setPen(Qt::white);
    // The text begins 0.25·h past the shield's right edge and ends h/4 from the right. The font is
    // 26 pixels at h = 72.
    const int left = int(h * 0.2 + escudo + h * 0.25);
    TextoAjustado(p, QRect(left, 0, w - left - h / 4, h), Qt::AlignVCenter, QStringLiteral("Superintendencia de Seguros"),
                  Fuente(h * 26 / 72, true));
    return cab;
}

QImage Icono(int s, QColor color, Simbolo simbolo)
{
    // ARGB with a transparent fill, so everything outside the rounded tile stays see-through.
    QImage img(s, s, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(160), s / 16.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 5.0, s / 5.0);
    p.setPen(QPen(Qt::white, s / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal u = s / 16.0;
    // The symbols are laid out on a 16-unit grid, and u = s/16 scales them: at s = 32 the
    // magnifier's circle is 12 pixels wide at (7, 7).
    auto R = [u](qreal x, qreal y, qreal w, qreal h) { return QRectF(x * u, y * u, w * u, h * u); };
    auto L = [&p, u](qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1 * u, y1 * u), QPointF(x2 * u, y2 * u)); };
    switch (simbolo) {
    case Simbolo::Edificio:
        p.drawRect(R(4, 6, 8, 7));
        L(3, 6, 8, 3);
        L(8, 3, 13, 6);
        L(6.5, 8, 6.5, 12);
        L(9.5, 8, 9.5, 12);
        break;
    case Simbolo::Documento:
        p.drawRect(R(4.5, 3, 7, 10));
        L(6, 6, 10, 6);
        L(6, 8.5, 10, 8.5);
        L(6, 11, 9, 11);
        break;
    case Simbolo::Lupa:
        p.drawEllipse(R(3.5, 3.5, 6, 6));
        L(8.5, 8.5, 12.5, 12.5);
        break;
    case Simbolo::Planilla:
        p.drawRect(R(3.5, 3.5, 9, 9));
        L(3.5, 6.5, 12.5, 6.5);
        L(3.5, 9.5, 12.5, 9.5);
        L(7, 3.5, 7, 12.5);
        break;
    case Simbolo::Mapa:
        L(3, 5, 6.5, 3.5);
        L(6.5, 3.5, 9.5, 5);
        L(9.5, 5, 13, 3.5);
        L(3, 5, 3, 12.5);
        L(13, 3.5, 13, 11);
        L(3, 12.5, 6.5, 11);
        L(6.5, 11, 9.5, 12.5);
        L(9.5, 12.5, 13, 11);
        break;
    case Simbolo::Grafico:
        L(4, 12.5, 4, 8);
        L(7, 12.5, 7, 5);
        L(10, 12.5, 10, 9);
        L(13, 12.5, 13, 4);
        break;
    case Simbolo::Torta:
        p.drawEllipse(R(3.5, 3.5, 9, 9));
        L(8, 8, 8, 3.5);
        L(8, 8, 12, 10);
        break;
    case Simbolo::Persona:
        p.drawEllipse(R(6, 3, 4, 4));
        // Qt angles run in sixteenths of a degree, counter-clockwise from three o'clock. Starting
        // at 0 with a 180° span draws the upper half of the ellipse.
        p.drawArc(R(3.5, 8.5, 9, 8), 0, 180 * 16);
        break;
    case Simbolo::Exportar:
        L(8, 3, 8, 10);
        L(5, 7, 8, 10);
        L(11, 7, 8, 10);
        L(4, 13, 12, 13);
        break;
    case Simbolo::Carpeta:
        p.drawRect(R(3, 5.5, 10, 7));
        L(3, 5.5, 5, 3.5);
        L(5, 3.5, 8, 3.5);
        break;
    case Simbolo::Ley:
        L(8, 3, 8, 13);
        L(4, 5, 12, 5);
        // Starting at 180° with a span of 180° draws the lower half of each small circle.
        p.drawArc(R(2.5, 6, 4, 4), 180 * 16, 180 * 16);
        p.drawArc(R(9.5, 6, 4, 4), 180 * 16, 180 * 16);
        L(5.5, 13, 10.5, 13);
        break;
    case Simbolo::Flecha:
        L(4, 8, 12, 8);
        L(9, 5, 12, 8);
        L(9, 11, 12, 8);
        break;
    }
    return img;
}

} // namespace genassets
