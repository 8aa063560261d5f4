/*
 * Checks the path helpers. FileNamePart splits at backslash, slash or a drive colon and gives an
 * empty part after a trailing separator. ChangeFileExt replaces or adds an extension only in the
 * last component, so "veq.d" is untouched. ProgramSubPath resolves names in a subfolder of the
 * folder set by SetProgramFile, taking only the file part of the given name and matching an
 * existing file in any letter case. When no file matches, the name is kept as given.
 */
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

TEST(Paths, FileNamePartTakesWhatFollowsTheLastSeparator)
{
    struct Case { const char* value; const char* part; };
    const Case cases[] = {
        {"C:\\Otros\\Informe.doc", "Informe.doc"},
        {"/a/b/c.bmp", "c.bmp"},
        {"D:fondo.jpg", "fondo.jpg"},
        {"..\\..\\etc\\passwd", "passwd"},
        {"plain.ico", "plain.ico"},
        {"dir\\", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNamePart(QString::fromUtf8(c.value)), QString::fromUtf8(c.part)) << c.value;
}

TEST(Paths, ChangeFileExt)
{
    EXPECT_EQ(ChangeFileExt("/opt/veq/VeqViewer", ".ini"), "/opt/veq/VeqViewer.ini");
    EXPECT_EQ(ChangeFileExt("/opt/veq.d/VeqViewer.exe", ".Veq"), "/opt/veq.d/VeqViewer.Veq");
}

TEST(Paths, ProgramSubPathFindsAFileWhateverItsLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("Imagenes");
    QFile f(dir.path() + "/Imagenes/Fondo.JPG");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SetProgramFile(dir.path() + "/VeqViewer");

    EXPECT_EQ(ProgramFolder(), dir.path() + "/");
    EXPECT_EQ(ProgramSubPath("Imagenes", "C:\\x\\fondo.jpg"), dir.path() + "/Imagenes/Fondo.JPG");
    EXPECT_EQ(ProgramSubPath("Imagenes", "otro.jpg"), dir.path() + "/Imagenes/otro.jpg");
    // Resets the program file so later tests do not resolve paths in this deleted folder.
    SetProgramFile(QString());
}
