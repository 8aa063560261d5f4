/*
 * Checks how TFrmMostrarImagen shows a picture: CargarImagen loads a file into Image, stretched at
 * first, and the check box JvXPCheckbox1 switches to natural size, a choice that later loads keep.
 * Each test writes its pictures into a temporary folder, a small red BMP and, in the first test, a
 * large blue JPEG. The results are read back from pixels grabbed off the widget. A successful load
 * leaves the caption as it was. A failed one throws veq::Exception, keeps the last picture and
 * leaves the caption at "Cargando...".
 */
#include "platform/core/Exception.h"
#include "platform/ui/Image.h"
#include "screens/uFrmMostrarImagen.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(MostrarImagen, StretchedOrAtItsOwnSizeCutAtTheEdgesAndTheChoiceStays)
{
    QTemporaryDir dir;
    QImage chica(20, 10, QImage::Format_RGB32);
    chica.fill(Qt::red);
    ASSERT_TRUE(chica.save(dir.filePath("chica.bmp"), "BMP"));
    QImage grande(2000, 1500, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    // The upper-case .JPG name is loaded below, so the extension is matched regardless of letter
    // case.
    ASSERT_TRUE(grande.save(dir.filePath("GRANDE.JPG"), "JPEG"));

    TFrmMostrarImagen pantalla;
    pantalla.resize(600, 400);
    pantalla.show();
    pantalla.JvgLabel1->setText("Mapa");
    pantalla.CargarImagen(dir.filePath("chica.bmp"));
    EXPECT_EQ(pantalla.JvgLabel1->text(), "Mapa");
    // stretched: the small picture fills the whole area
    const QImage estirada = pantalla.Image->grab().toImage();
    // A pixel two in from the bottom-right corner is still red only if the 20 by 10 picture was
    // stretched over the whole area.
    EXPECT_EQ(estirada.pixelColor(estirada.width() - 2, estirada.height() - 2), QColor(Qt::red));

    // The click lands 5 pixels in at half height, on the box rather than on its text.
    QTest::mouseClick(pantalla.JvXPCheckbox1, Qt::LeftButton, {}, QPoint(5, pantalla.JvXPCheckbox1->height() / 2));
    EXPECT_FALSE(pantalla.Image->Stretch());
    const QImage natural = pantalla.Image->grab().toImage();
    EXPECT_EQ(natural.pixelColor(5, 5), QColor(Qt::red));
    // At natural size the 20 by 10 picture covers 5,5 but not 30,30, which lies outside it.
    EXPECT_NE(natural.pixelColor(30, 30), QColor(Qt::red));

    // the next picture keeps the choice: drawn from the corner, cut, no scroll bars
    pantalla.CargarImagen(dir.filePath("GRANDE.JPG"));
    EXPECT_FALSE(pantalla.Image->Stretch());
    // Even with a 2000 by 1500 picture, the image widget keeps the body's size, so the picture is
    // cut rather than scrolled.
    EXPECT_EQ(pantalla.Image->size(), pantalla.Cuerpo()->size());
    const QImage cortada = pantalla.Image->grab().toImage();
    // JPEG compression can shift the blue a little, so a tolerance of 8 is allowed. Blue at the
    // far corner shows the large picture reaches past the visible area.
    EXPECT_NEAR(cortada.pixelColor(cortada.width() - 2, cortada.height() - 2).blue(), 255, 8);
}

TEST(MostrarImagen, AFailedLoadKeepsThePictureAndTheLoadingTitle)
{
    QTemporaryDir dir;
    QImage chica(20, 10, QImage::Format_RGB32);
    chica.fill(Qt::red);
    ASSERT_TRUE(chica.save(dir.filePath("chica.bmp"), "BMP"));
    QFile png(dir.filePath("foto.png"));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    // Only the four-byte PNG signature is written. The expected message names the extension, not
    // the content.
    png.write(QByteArray("\x89PNG", 4));
    png.close();

    TFrmMostrarImagen pantalla;
    pantalla.JvgLabel1->setText("Mapa");
    // A good picture is loaded first so that every failure must leave its 20 by 10 size in place.
    pantalla.CargarImagen(dir.filePath("chica.bmp"));
    const struct {
        QString ruta;
        const char* dice;
    } casos[] = {
        {dir.filePath("foto.png"), "Unknown picture file extension (.png)"},
        {dir.filePath("falta.jpg"), "No se puede abrir el archivo"},
        {dir.filePath(""), "Unknown picture file extension (.)"},
    };
    for (const auto& c : casos) {
        // The caption is reset each round, so a "Cargando..." found afterwards comes from this
        // failed load.
        pantalla.JvgLabel1->setText("Mapa");
        try {
            pantalla.CargarImagen(c.ruta);
            // Reaching this line means the load did not throw, which is itself the failure.
            ADD_FAILURE() << c.ruta.toStdString();
        } catch (const veq::Exception& e) {
            EXPECT_TRUE(e.Message().contains(c.dice)) << e.what();
        }
        EXPECT_EQ(pantalla.JvgLabel1->text(), "Cargando...");
        EXPECT_EQ(pantalla.Image->Picture().size(), QSize(20, 10));
    }
}
