#include "Ico.h"

namespace genassets {

namespace {

void U8(QByteArray& b, int v) { b.append(char(v & 0xFF)); }
void U16(QByteArray& b, int v)
{
    U8(b, v);
    U8(b, v >> 8);
}
void U32(QByteArray& b, quint32 v)
{
    U16(b, int(v & 0xFFFF));
    U16(b, int(v >> 16));
}

} // namespace

QByteArray Ico(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // mask rows are padded to whole 32-bit words, with zeros
    const int maskRow = ((w + 31) / 32) * 4;
    const quint32 colourBytes = quint32(w) * quint32(h) * 4;
    const quint32 maskBytes = quint32(maskRow) * quint32(h);
    const quint32 header = 40;

    QByteArray b;
    // ICONDIR
    U16(b, 0);
    U16(b, 1); // an icon
    U16(b, 1); // one frame
    // ICONDIRENTRY; 0 stands for 256
    U8(b, w == 256 ? 0 : w);
    U8(b, h == 256 ? 0 : h);
    U8(b, 0); // no palette
    U8(b, 0);
    U16(b, 1);  // planes
    U16(b, 32); // bits per pixel
    U32(b, header + colourBytes + maskBytes);
    U32(b, 6 + 16);
    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows
    U32(b, header);
    U32(b, quint32(w));
    U32(b, quint32(h) * 2);
    U16(b, 1);
    U16(b, 32);
    U32(b, 0); // no compression
    U32(b, colourBytes + maskBytes);
    U32(b, 0);
    U32(b, 0);
    U32(b, 0);
    U32(b, 0);
    // colour rows, bottom up, as blue, green, red, alpha; a transparent pixel is all zero
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = qAlpha(row[x]) ? row[x] : 0;
            U8(b, qBlue(p));
            U8(b, qGreen(p));
            U8(b, qRed(p));
            U8(b, qAlpha(p));
        }
    }
    // mask rows, bottom up: a set bit is a transparent pixel
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        const QRgb* pixels = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(pixels[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return b;
}

} // namespace genassets
