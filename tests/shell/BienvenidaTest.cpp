/*
 * Tests the welcome window against a throwaway deployment folder that holds two solid-colour PNG
 * files. The first test loads the first image and checks the title, the stay-on-top flag and the
 * maximized state. It then clicks the picture twice, expecting the second image and then a hidden
 * window with exactly one OnClose call. The second test leaves the second image blank and expects
 * one error message, the red picture kept, the counter at 2 and a closing second click. Deployment
 * points the program file into its folder for its lifetime and clears it on destruction.
 */
#include "platform/core/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Image.h"
#include "shell/uFrmBienvenida.h"
#include "screens/uVeqStruct.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace veq;

namespace {
struct Deployment {
    QTemporaryDir dir;
    Deployment()
    {
        QDir(dir.path()).mkpath("Imagenes");
        // Both sizes are smaller than the window, so ExpectFills only passes if the picture is
        // stretched. The case here also differs from the configured "inicio1.PNG", so the lookup
        // must ignore letter case.
        save("Inicio1.png", Qt::red, 30, 20);
        save("inicio2.png", Qt::blue, 50, 40);
        SetProgramFile(dir.filePath("VeqViewer"));
    }
    // Clearing the program file keeps later tests from resolving images inside the deleted
    // temporary folder.
    ~Deployment() { SetProgramFile(QString()); }
    void save(const QString& name, Qt::GlobalColor color, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(color);
        image.save(dir.filePath("Imagenes/" + name), "PNG");
    }
};

// Reads the loaded picture rather than the painted window; because each file is a solid fill, one
// pixel tells which file is loaded.
QRgb shownColor(TFrmBienvenida& w) { return w.Image->Picture().toImage().pixel(0, 0); }

// The window as painted shows the picture stretched over all of it.
void ExpectFills(TFrmBienvenida& w, Qt::GlobalColor color)
{
    EXPECT_EQ(w.Image->geometry(), w.rect());
    const QImage shown = w.grab().toImage();
    // r and b are the last column and row, so for a 1920x1080 grab the points checked are (0,0),
    // (1919,0), (0,1079), (1919,1079) and the centre (959,539).
    const int r = shown.width() - 1, b = shown.height() - 1;
    for (QPoint p : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b), QPoint(r / 2, b / 2)})
        EXPECT_EQ(shown.pixel(p), QColor(color).rgb()) << p.x() << "," << p.y() << " of " << r + 1 << "x" << b + 1;
}
} // namespace

TEST(Bienvenida, FirstImageThenSecondOnAClickThenClosesAndRunsOnClose)
{
    Deployment dep;
    TMemoriasVeq memorias;
    // folders and letter case of the values play no part
    memorias.Directorios.ImagenInicio = "C:\\Veq\\Imagenes\\inicio1.PNG";
    memorias.Directorios.ImagenInicio2 = "D:inicio2.png";
    int closes = 0;

    TFrmBienvenida w;
    w.OnClose = [&] { ++closes; };
    w.SetMemorias(&memorias);
    w.MostrarImagen(memorias.Directorios.ImagenInicio);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Bienvenido");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(shownColor(w), QColor(Qt::red).rgb());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A width above 50, the larger picture's width, shows that the window is bigger than either
    // picture, so a painted fill means stretching.
    EXPECT_GT(w.width(), 50);
    ExpectFills(w, Qt::red);

    QTest::mouseClick(w.Image, Qt::LeftButton);
    EXPECT_EQ(shownColor(w), QColor(Qt::blue).rgb());
    ExpectFills(w, Qt::blue);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(closes, 0);

    QTest::mouseClick(w.Image, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shownColor(w), QColor(Qt::blue).rgb()); // the closing step loads nothing
}

TEST(Bienvenida, AMissingSecondImageFailsTheFirstClickAndTheNextOneCloses)
{
    Deployment dep;
    TMemoriasVeq memorias;
    memorias.Directorios.ImagenInicio = "inicio1.png";
    // The value is whitespace only, and the test expects it to count as a missing image.
    memorias.Directorios.ImagenInicio2 = "   ";
    int closes = 0;
    MessageRecorder rec;

    TFrmBienvenida w;
    w.OnClose = [&] { ++closes; };
    w.SetMemorias(&memorias);
    w.MostrarImagen(memorias.Directorios.ImagenInicio);
    w.show();

    QTest::mouseClick(w.Image, Qt::LeftButton);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(shownColor(w), QColor(Qt::red).rgb());
    // The counter reaches 2 even though the load failed, so the next click takes the closing step
    // instead of retrying.
    EXPECT_EQ(w.Contador(), 2);

    QTest::mouseClick(w.Image, Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.isVisible());
}
