// The export's file name rule and the way a value goes into a CSV line.
#include "platform/core/CsvFile.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

TEST(CsvFile, NameRuleAppendsCsvUnlessTheFilesOwnExtensionIsCsv)
{
    const struct {
        const char* typed;
        bool trim;
        const char* used;
    } cases[] = {
        {"datos", true, "datos.CSV"},
        {"datos.csv", true, "datos.csv"},
        {"datos.CSV", true, "datos.CSV"},
        {"datos.cSv", true, "datos.cSv"},
        {"datos.txt", true, "datos.txt.CSV"},
        {"datos.", true, "datos..CSV"},
        {"datos.csvx", true, "datos.csvx.CSV"},
        {"  C:\\Datos\\bal  ", true, "C:\\Datos\\bal.CSV"},
        {"C:\\Datos.old\\bal", true, "C:\\Datos.old\\bal.CSV"},
        {"/tmp/datos.old/bal", true, "/tmp/datos.old/bal.CSV"},
        {"C:datos.csv", true, "C:datos.csv"},
        {"c:.csv\\x", true, "c:.csv\\x.CSV"},
        {"mi archivo", true, "mi archivo.CSV"},
        {".csv", true, ".csv"},
        // only a to z count as letters of the extension: ſ is no s
        {"datos.cſv", true, "datos.cſv.CSV"},
        {"", true, ""},
        {"   ", true, ""},
        // after the file dialog the name keeps its blanks, a blank one stays as it is
        {" datos ", false, " datos .CSV"},
        {"   ", false, "   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NombreArchivoCsv(QString::fromUtf8(c.typed), c.trim), QString::fromUtf8(c.used)) << c.typed;
}

TEST(CsvFile, OnlyValuesWithCommaQuoteOrLineBreakAreQuotedAndTextGoesBackToItsCodePage)
{
    const struct {
        QString value;
        QByteArray bytes;
    } cases[] = {
        {"", ""},
        {"ACME Seguros  ", "ACME Seguros  "},
        {"a;b", "a;b"},
        {"a,b", "\"a,b\""},
        {"dijo \"no\"", "\"dijo \"\"no\"\"\""},
        {"\"", "\"\"\"\""},
        {"uno\r\ndos", "\"uno\r\ndos\""},
        {"uno\ndos", "\"uno\ndos\""},
        {"1234,56", "\"1234,56\""},
        {QString::fromUtf8("Compañía €"), "Compa\xF1\xED" "a \x80"},
        // the code page's holes come back as the same bytes
        {QString(QChar(0x81)) + QChar(0x9D), "\x81\x9D"},
    };
    for (const auto& c : cases) {
        QByteArray line;
        AgregarCampoCsv(line, c.value);
        EXPECT_EQ(line, c.bytes) << c.value.toStdString();
    }
}

TEST(CsvFile, AFileThatIsNotConfirmedLeavesTheTargetAsItWasAndNothingBeside)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("datos.CSV");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo\r\n");
    }
    { TArchivoCsv archivo(target); }
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "viejo\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"datos.CSV"});

    EXPECT_THROW(TArchivoCsv(dir.filePath("falta/datos.CSV")), EFOpenError);
    EXPECT_THROW(TArchivoCsv(dir.path()), EFOpenError);
}
