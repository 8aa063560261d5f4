// The sample pictures show their texts whole.
#include "Dibujos.h"
#include "Ico.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace genassets;

namespace {

// Bounding box of the pixels of one colour (within a tolerance) inside `area`.
QRect Ink(const QImage& image, const QRect& area, QColor colour, int tolerance = 12)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

TEST(GenAssets, TheStartPicturesTextsEndWellInsideThePicture)
{
    // The deployment's two start pictures; the titles are white, the lines below cream.
    const struct {
        const char* titulo;
        const char* linea;
    } cases[] = {
        {"Superintendencia de Seguros", "Información pública del mercado asegurador"},
        {"Bienvenido al Visor Veq", "Compañías, circulares, documentos y organigrama"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titulo);
        const QImage img = Inicio(1024, 640, QString::fromUtf8(c.titulo), QString::fromUtf8(c.linea));
        const QRect columna = ColumnaInicio(1024, 640);
        // the whole picture's width from the shield on, above the "click" line
        const QRect texto(columna.left() - 20, 0, 1024 - (columna.left() - 20), 540);
        const QRect titulo = Ink(img, texto, Qt::white, 4);
        const QRect linea = Ink(img, texto, QColor(0xF0, 0xE0, 0xB0));
        ASSERT_FALSE(titulo.isEmpty());
        ASSERT_FALSE(linea.isEmpty());
        // a text cut at its column would run up to the column's edge
        for (const QRect& ink : {titulo, linea}) {
            EXPECT_GE(ink.left(), columna.left());
            EXPECT_LT(ink.right(), columna.right() - 1) << "cut at the column's edge";
        }
        EXPECT_LT(titulo.bottom(), linea.top());
    }
}

TEST(GenAssets, AFittedTextShrinksUntilItsWholeWidthFits)
{
    // Drawn once freely and once into a box narrower than the text.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    const QString text = QStringLiteral("Superintendencia de Seguros");
    QImage img(400, 60, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setPen(Qt::white);
    const QRect box(10, 0, 300, 60);
    TextoAjustado(p, box, Qt::AlignLeft | Qt::AlignVCenter, text, f);
    p.end();
    const QRect ink = Ink(img, img.rect(), Qt::white, 100);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), box.right());
    // all of it: the ink spans nearly the box, not a clipped part of a larger text
    EXPECT_GT(ink.width(), 250);
    EXPECT_LT(ink.right(), box.right() - 1) << "cut at the box edge";
}

TEST(GenAssets, AnIconsBytesAreThePicturesAloneWithZeroPadding)
{
    // A 20-pixel picture: its mask rows of 20 bits are padded to 32.
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.fillRect(QRect(3, 2, 12, 15), QColor(0x20, 0x80, 0xC0));
    p.fillRect(QRect(5, 5, 4, 4), QColor(0xFF, 0x00, 0x00, 0x80));
    p.end();

    // Fill the memory the writer may take with leftovers first.
    for (int i = 0; i < 50; ++i) {
        QByteArray junk(4096, char(0xCD));
        junk.detach();
    }
    const QByteArray bytes = Ico(picture);
    EXPECT_EQ(bytes, Ico(picture.copy()));
    const int colour = 6 + 16 + 40 + 20 * 20 * 4;
    ASSERT_EQ(bytes.size(), colour + 20 * 4);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(uchar(bytes[colour + row * 4 + 2]) & 0x0F, 0) << "bits past the row's end, mask row " << row;
        EXPECT_EQ(bytes[colour + row * 4 + 3], '\0') << "padding of mask row " << row;
    }
    // the top-left corner is transparent: the last mask row (bottom up) begins with a set bit
    EXPECT_EQ(uchar(bytes[colour + 19 * 4]) & 0x80, 0x80);

    // Qt reads back every pixel, the half-transparent ones included.
    const QImage read = QImage::fromData(bytes, "ICO").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), picture.size());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(read.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}
