/*
 * Tests TImage loading. A missing file and a folder path both throw EFOpenError, and a text file
 * throws EInvalidGraphic and leaves the picture null. A PNG saved under a .jpg name still loads,
 * because the content sets the format.
 */
#include "platform/core/Exception.h"
#include "platform/ui/Image.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

TEST(Image, LoadingFailsOnWhatIsNoPicture)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("nota.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no soy una imagen");
    text.close();

    TImage image;
    // The same image object is reused: each failed load must leave it empty for the final null
    // check.
    EXPECT_THROW(image.LoadFromFile(dir.filePath("falta.bmp")), EFOpenError);
    // a blank configured value names the folder itself
    EXPECT_THROW(image.LoadFromFile(dir.path() + "/"), EFOpenError);
    EXPECT_THROW(image.LoadFromFile(text.fileName()), EInvalidGraphic);
    EXPECT_TRUE(image.Picture().isNull());
}

TEST(Image, AutoSizeTakesThePictureSizeEvenUnderAnotherExtension)
{
    QTemporaryDir dir;
    QImage picture(40, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // content decides the format, as files from Windows are often misnamed
    ASSERT_TRUE(picture.save(dir.filePath("inicio.jpg"), "PNG"));

    TImage image;
    image.resize(5, 5);
    image.LoadFromFile(dir.filePath("inicio.jpg"));
    // Loading keeps the 5x5 size set earlier; the picture's 40x24 applies only once auto size is
    // switched on.
    EXPECT_EQ(image.size(), QSize(5, 5));
    image.SetAutoSize(true);
    EXPECT_EQ(image.size(), QSize(40, 24));
}
