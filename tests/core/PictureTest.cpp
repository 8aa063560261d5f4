// Pictures decoded ahead of their use on worker threads.
#include "platform/core/Exception.h"
#include "platform/core/Picture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

namespace {

void Guardar(const QString& path, QColor color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "JPG", 100));
}

QColor Centro(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

bool Parecido(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

} // namespace

TEST(Picture, PrefetchedPictureIsTakenOnceThenTheFileIsReadAgain)
{
    QTemporaryDir dir;
    const QString rojo = dir.filePath("rojo.bmp"), falta = dir.filePath("falta.jpg");
    Guardar(rojo, Qt::red); // a JPEG named .bmp: the content decides
    EXPECT_NO_THROW(PrefetchPictures({rojo, falta, QString()}));

    EXPECT_TRUE(Parecido(Centro(LoadPictureFile(rojo)), Qt::red));
    Guardar(rojo, Qt::blue);
    EXPECT_TRUE(Parecido(Centro(LoadPictureFile(rojo)), Qt::blue)); // read anew, not kept

    // The error of a missing file is raised where the picture is asked for.
    try {
        LoadPictureFile(falta);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("falta.jpg")) << e.what();
    }
    EXPECT_THROW(LoadPictureFile(falta), EFOpenError); // and again, read anew
}

TEST(Picture, ForgottenPrefetchesAreNotTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fondo.jpg");
    Guardar(path, Qt::green);
    PrefetchPictures({path});
    ForgetPrefetchedPictures();
    Guardar(path, Qt::blue);
    EXPECT_TRUE(Parecido(Centro(LoadPictureFile(path)), Qt::blue));
}
