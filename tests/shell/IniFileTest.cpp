/*
 * Tests the in-memory ini reader. A file is written byte for byte, loaded into veq::TMemIniFile
 * and queried with ReadString, whose third argument comes back when the section or key is absent.
 * The first test pins the format's rules: names compared without case, blanks trimmed, the last
 * duplicate key winning, and a repeated section keeping only its own keys. The second test shows
 * that a missing file reads as empty.
 */
#include "platform/core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Always the same name, so each call replaces the previous file in dir; WriteOnly truncates it.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("VeqViewer.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(IniFile, ReadsSectionsKeysAndValuesByTheFormatsRules)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir,
                                   "clave=antes de toda seccion\r\n"
                                   "[Ayuda]\r\n"
                                   "; comentario\r\n"
                                   "\t 1 = Primera \xe1yuda \t\r\n"
                                   "sin igual\n"
                                   "2=a=b\r"
                                   "3=\n"
                                   "4=vieja\n"
                                   "4=nueva\n"
                                   "[ Otra ]\n"
                                   "x=1\n"
                                   "[ayuda]\n"
                                   "5=solo esta\n"
                                   "[otra]\n"
                                   "x=2\n");
    veq::TMemIniFile ini(path);
    const QString def = "def";
    // A repeated section counts with its own keys only.
    EXPECT_EQ(ini.ReadString("Ayuda", "1", def), def);
    EXPECT_EQ(ini.ReadString("AYUDA", "5", def), "solo esta");
    // [ Otra ] is trimmed to Otra, and the later [otra] with x=2 replaces it.
    EXPECT_EQ(ini.ReadString("OTRA", "X", def), "2");
    // A key before any section is not reachable, not even with an empty section name.
    EXPECT_EQ(ini.ReadString("", "clave", def), def);

    const QString single = WriteFile(dir,
                                     "[Ayuda]\r\n"
                                     "\t 1 = Primera \xe1yuda \t\r\n"
                                     "sin igual\n"
                                     "2=a=b\r"
                                     "3=\n"
                                     "4=vieja\n"
                                     "4=nueva\n");
    veq::TMemIniFile ini2(single);
    // Tabs and spaces around key and value are trimmed; the high byte is read as one code-page
    // character.
    EXPECT_EQ(ini2.ReadString("ayuda", "1", def), QString::fromUtf8("Primera áyuda"));
    // Only the first = splits the line, and a lone CR also ends a line.
    EXPECT_EQ(ini2.ReadString("Ayuda", "2", def), "a=b");
    EXPECT_EQ(ini2.ReadString("Ayuda", "3", def), "");
    EXPECT_EQ(ini2.ReadString("Ayuda", "4", def), "nueva");
    // A line without = adds no key.
    EXPECT_EQ(ini2.ReadString("Ayuda", "sin igual", def), def);
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    QTemporaryDir dir;
    veq::TMemIniFile ini(dir.filePath("no-esta.ini"));
    EXPECT_FALSE(ini.SectionExists("Ayuda"));
    EXPECT_EQ(ini.ReadString("Ayuda", "1", "No hay"), "No hay");
}
