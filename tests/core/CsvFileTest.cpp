// The export's file name rule and the way a value goes into a CSV line.
#include "platform/core/CsvFile.h"
#include "platform/core/Exception.h"
#include "tests/common/Archivos.h"
#include "tests/common/Disco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

// Each row pairs what the user typed with the name NombreArchivoCsv must return; trim says whether
// outer blanks are stripped first. Traced: "datos.txt" has an extension other than csv, so ".CSV"
// is added, giving "datos.txt.CSV". "datos.cSv" matches csv in any letter case and stays as it is.
// A dot in a folder, as in "C:\\Datos.old\\bal", is not the file's extension. After a drive colon
// ("C:datos.csv") the extension still counts. A name that is empty, or blank once trimmed, comes
// back empty instead of becoming ".CSV".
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

// Per the expected bytes, a value is quoted only when it holds a comma, a double quote, CR or LF;
// a semicolon or trailing blanks pass bare. A quote inside is doubled within the outer quotes, so
// dijo "no" becomes "dijo ""no""" and a lone quote becomes four quote bytes. Text leaves as one
// byte per character, and code points 0x81 and 0x9D come out as those same byte values.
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
        // A fresh line for each case, so the expected bytes are exactly what one field appends to
        // an empty line.
        QByteArray line;
        AgregarCampoCsv(line, c.value);
        EXPECT_EQ(line, c.bytes) << c.value.toStdString();
    }
}

// A TArchivoCsv destroyed without Confirmar must leave the old target byte for byte and no other
// file in the folder. The constructor must throw EFOpenError when the parent folder is missing or
// the path is itself a folder.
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

namespace {

// The message a failing step raises, or "" when it does not fail.
template <class F>
QString Falla(F paso)
{
    // Only EFOpenError is caught, so an exception of any other type escapes and fails the test
    // instead of passing as an empty message. The message is that of a write failure as well as a
    // create failure, as later tests show.
    try {
        paso();
    } catch (const EFOpenError& e) {
        return e.Message();
    }
    return QString();
}


using veq::test::Contenido;
using veq::test::Escribir;
using veq::test::Leer;

// One hundred rows of about a hundred bytes each, a kilobyte short of ten.
void CienFilas(TArchivoCsv& archivo)
{
    // Each row is 60 + 1 + 6 + 1 + 30 characters plus CR LF, 100 bytes, so one call writes 10,000
    // bytes.
    const QStringList fila{QString(60, 'a'), QStringLiteral("123456"), QString(30, 'b')};
    for (int i = 0; i < 100; ++i)
        archivo.EscribirFila(fila);
}

} // namespace

// The target is given owner read and write and group read; after Confirmar those bits must be
// unchanged and the folder must hold only the target, so nothing is left behind.
TEST(CsvFile, RowsOfTextReplaceTheTargetWhichKeepsItsPermissionsAndItsLinks)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("datos.CSV");
    Escribir(target, "viejo\r\n");
    const QFileDevice::Permissions permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(target, permisos);
    {
        TArchivoCsv archivo(target);
        archivo.EscribirFila({"1", "", "a,b"});
        archivo.EscribirFila({QString::fromUtf8("Compañía"), "  x  "});
        EXPECT_EQ(Leer(target), "viejo\r\n"); // until confirmed
        archivo.Confirmar();
    }
    // Rows end in CR LF, an empty field leaves nothing between its commas, "a,b" is quoted and the
    // blanks around x are kept.
    EXPECT_EQ(Leer(target), "1,,\"a,b\"\r\nCompa\xF1\xED" "a,  x  \r\n");
    EXPECT_EQ(QFile::permissions(target) & 0x7077, permisos); // owner, group, others
    EXPECT_EQ(Contenido(dir.path()), QStringList{"datos.CSV"});

    // through a link the file it leads to is written; the link stays a link
    ASSERT_TRUE(QFile::link(target, dir.filePath("enlace.CSV")));
    {
        // Writing through the link must replace the content of the file it points to while the
        // link itself stays a link.
        TArchivoCsv archivo(dir.filePath("enlace.CSV"));
        archivo.EscribirFila({"2"});
        archivo.Confirmar();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("enlace.CSV")).isSymLink());
    EXPECT_EQ(Leer(target), "2\r\n");
    EXPECT_EQ(Contenido(dir.path()), QStringList({"datos.CSV", "enlace.CSV"}));
}

// Each case fails in the constructor, before any row is written, with "No se puede crear" followed
// by the path and a reason. viejo.CSV is made read-only for owner and group, so replacing it fails
// even though its folder is writable. Taking the listing before and after shows that nothing was
// created or removed.
TEST(CsvFile, EachFailureNamesTheFileAndTheSystemsReasonInSpanish)
{
    QTemporaryDir dir;
    Escribir(dir.filePath("viejo.CSV"), "antes\r\n");
    QFile::setPermissions(dir.filePath("viejo.CSV"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Escribir(dir.filePath("archivo"), "no es carpeta");
    ASSERT_TRUE(QDir(dir.path()).mkdir("carpeta.CSV"));
    const QStringList antes = Contenido(dir.path());
    const struct {
        const char* nombre;
        const char* motivo;
    } casos[] = {
        {"falta/datos.CSV", "La carpeta no existe."},
        {"archivo/datos.CSV", "Una parte de la ruta no es una carpeta."},
        {"carpeta.CSV", "Es una carpeta."},
        {"viejo.CSV", "El archivo es de solo lectura."},
    };
    for (const auto& c : casos) {
        const QString ruta = dir.filePath(c.nombre);
        EXPECT_EQ(Falla([&] { TArchivoCsv archivo(ruta); }),
                  QString::fromUtf8("No se puede crear el archivo \"%1\". %2").arg(ruta, QString::fromUtf8(c.motivo)))
            << c.nombre;
    }
    EXPECT_EQ(Contenido(dir.path()), antes);
    EXPECT_EQ(Leer(dir.filePath("viejo.CSV")), "antes\r\n");
}

// The limit object lives only inside the lambda, so it is gone when the file is read back. Ten
// blocks write 100,000 bytes, well past the 16,384 set. The failure comes as "No se puede
// escribir": opening succeeded and the write was refused.
TEST(CsvFile, AFileLargerThanTheSystemAllowsFailsAndLeavesTheOldOneAsItWas)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("datos.CSV");
    Escribir(target, "antes\r\n");
    const QString falla = Falla([&] {
        test::LimiteTamano limite(16 * 1024);
        TArchivoCsv archivo(target);
        for (int i = 0; i < 10; ++i)
            CienFilas(archivo);
        archivo.Confirmar();
    });
    EXPECT_EQ(falla, QString::fromUtf8("No se puede escribir el archivo \"%1\". El archivo supera el tamaño máximo "
                                       "permitido.").arg(target));
    EXPECT_EQ(Leer(target), "antes\r\n");
    EXPECT_EQ(Contenido(dir.path()), QStringList{"datos.CSV"});
}

// A 64k tmpfs gives a disk that can be filled; without the right to mount one, the test is
// skipped.
TEST(CsvFile, AFullDiskAndAReadOnlyDiskGiveTheirReasons)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath("disco");
    test::TmpfsMontado disco(carpeta, "size=64k");
    if (!disco.Montado())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const QString viejo = carpeta + "/viejo.CSV";
    Escribir(viejo, "antes\r\n");

    // full once a block is written out, or at the end when everything fit in one
    for (int bloques : {10, 1}) {
        // Llenar is called before each round, and the "relleno" file it leaves is removed after
        // the round. Ten blocks are 100,000 bytes, more than the whole disk; one block is 10,000
        // bytes.
        disco.Llenar();
        const QString falla = Falla([&] {
            TArchivoCsv archivo(viejo);
            for (int i = 0; i < bloques; ++i)
                CienFilas(archivo);
            archivo.Confirmar();
        });
        EXPECT_EQ(falla, QString::fromUtf8("No se puede escribir el archivo \"%1\". No queda espacio libre en el disco.")
                             .arg(viejo)) << bloques;
        EXPECT_EQ(Leer(viejo), "antes\r\n");
        EXPECT_EQ(Contenido(carpeta), QStringList({"relleno", "viejo.CSV"}));
        QFile::remove(carpeta + "/relleno");
    }

    // Once the disk is read-only, replacing an existing file and creating a new one both fail in
    // the constructor with the read-only reason, and the old file and listing stay as they were.
    ASSERT_TRUE(disco.SoloLectura());
    for (const QString& ruta : {viejo, carpeta + "/nuevo.CSV"})
        EXPECT_EQ(Falla([&] { TArchivoCsv archivo(ruta); }),
                  QString::fromUtf8("No se puede crear el archivo \"%1\". El disco es de solo lectura.").arg(ruta));
    EXPECT_EQ(Leer(viejo), "antes\r\n");
    EXPECT_EQ(Contenido(carpeta), QStringList{"viejo.CSV"});
}
