// Files and settings that cannot serve as the database: each gives its own
// clear error, nothing is written anywhere, and an open connection stays usable.
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/sql/SQLConnection.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// Every file under the folder with its size, time and content hash.
QStringList Snapshot(const QString& folder)
{
    QStringList out;
    // Hidden entries and subfolders are included; folders get an empty hash because only files are
    // opened.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray hash;
        if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        // Path, size, modification time and content hash together show any file that was created,
        // grown, touched or rewritten.
        out << path + ' ' + QString::number(it.fileInfo().size()) + ' '
                   + QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch()) + ' ' + hash;
    }
    // Sorting makes the comparison independent of the order the iterator lists entries in.
    out.sort();
    return out;
}

// Returns the message of the EDatabaseError that Open raises, or an empty string when it opens;
// other exception types propagate.
QString OpenError(TSQLConnection& conn)
{
    try {
        conn.Open();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QString();
}

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UseDeployedDriver();
        // One good database with one row, then a text file of 400 repeated lines and an empty
        // file, both named .fdb.
        good = test::BuildDatabase(dir.filePath("good/Data.fdb"), {"create table t (a integer); insert into t values (1);"});
        // The short-circuit creates the folder only when it is not already there.
        QFile(dir.filePath("bad")).exists() || QDir(dir.path()).mkdir("bad");
        QFile text(dir.filePath("bad/text.fdb"));
        text.open(QIODevice::WriteOnly);
        text.write(QByteArray("Esto no es una base de datos.\n").repeated(400));
        text.close();
        QFile empty(dir.filePath("bad/empty.fdb"));
        empty.open(QIODevice::WriteOnly);
        empty.close();
        // A password is set so each case can check that no error message repeats it.
        module.SQLConnection.SetParamValue("Password", "s3creto");
    }
    void TearDown() override { SetProgramFile(QString()); }

    QTemporaryDir dir;
    QString good;
    TDataModuleVeq module;
};

TEST_F(BadInputTest, UnusableDatabaseFilesNameThePathAndChangeNothing)
{
    // The main module stays connected to the good database throughout, so each case can check that
    // this connection still answers.
    ASSERT_TRUE(module.Conectar(dir.filePath("good")));
    TSQLConnection& conn = module.SQLConnection;
    const QStringList before = Snapshot(dir.path());
    struct Case {
        const char* name;
        QString path;
        const char* says;
    } cases[] = {
        // Our own text names the file; the engine's may follow as the reason.
        {"not a database", dir.filePath("bad/text.fdb"), "No se puede abrir el archivo de la base de datos \"%1\": "},
        {"empty file", dir.filePath("bad/empty.fdb"), "No se puede abrir el archivo de la base de datos \"%1\": "},
        {"missing file", dir.filePath("bad/none.fdb"), "El archivo de la base de datos \"%1\" no existe"},
        {"missing Datos folder", dir.filePath("Datos/Data.fdb"), "El archivo de la base de datos \"%1\" no existe"},
        {"a folder", dir.filePath("good"), "El archivo de la base de datos \"%1\" no se puede leer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own module with a copy of the working parameters and only Database
        // changed, so the file is the one difference.
        TDataModuleVeq other;
        other.SQLConnection.Params = conn.Params;
        other.SQLConnection.SetParamValue("Database", c.path);
        const QString message = OpenError(other.SQLConnection);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.says).arg(c.path))) << message.toStdString();
        EXPECT_FALSE(message.contains("s3creto"));
        EXPECT_FALSE(other.Conectado());
        // The open connection is not disturbed.
        EXPECT_EQ(conn.Execute("select a from t")->FieldByName("A").AsInteger(), 1);
    }
    // A module that has never connected must raise EDatabaseError for a missing Datos folder
    // rather than return quietly.
    TDataModuleVeq fresh;
    EXPECT_THROW(fresh.Conectar(dir.filePath("Datos")), EDatabaseError);
    // None of the failing opens may have created, touched or changed any file under the temporary
    // folder.
    EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST_F(BadInputTest, MissingDriverEntryOrClientNamesTheFile)
{
    // A program folder without the driver, one whose "driver" lacks the entry,
    // and a client library that does not exist.
    QDir(dir.path()).mkpath("nodriver");
    QDir(dir.path()).mkpath("noentry");
    // A real system library with no driver entry stands in as the driver.
    QFile::link(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), dir.filePath("noentry/libz.so.1"));
    QDir(dir.path()).mkpath("noclient");
    // The driver is present here, but the vendor library named in the case does not exist.
    QFile::link(test::DeployFolder() + "/libDalvinex.so", dir.filePath("noclient/libDalvinex.so"));

    struct Case {
        const char* name;
        QString folder;
        QString library;
        QString vendor;
        QString says;
    } cases[] = {
        {"driver missing", dir.filePath("nodriver"), "Dalvinex.dll", "fbclient.dll",
         "No se puede cargar la biblioteca del controlador de la base de datos \"" + dir.filePath("nodriver/libDalvinex.so")
             + "\": "},
        {"no entry", dir.filePath("noentry"), "libz.so.1", "fbclient.dll",
         "La biblioteca del controlador de la base de datos \"" + dir.filePath("noentry/libz.so.1")
             + "\" no tiene la entrada getSQLDriverINTERBASE"},
        {"client missing", dir.filePath("noclient"), "Dalvinex.dll", "nosuchclient.dll",
         "No se puede poner en marcha el motor de la base de datos: no se puede cargar la biblioteca cliente "
         "libnosuchclient.so ("},
    };
    // Loaded by the attach begun at start-up too: the error waits for Open.
    for (bool started : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (started ? ", started" : ""));
            // SetProgramFile decides the folder the driver is sought in; TearDown clears it again.
            SetProgramFile(c.folder + "/VeqViewer");
            TDataModuleVeq m;
            m.SQLConnection.LibraryName = c.library;
            m.SQLConnection.VendorLib = c.vendor;
            m.SQLConnection.SetParamValue("Database", good);
            m.SQLConnection.SetParamValue("Password", "s3creto");
            // StartOpen must not throw even when loading will fail; Open must then report the same
            // message as without it.
            if (started) {
                EXPECT_NO_THROW(m.SQLConnection.StartOpen());
            }
            const QString message = OpenError(m.SQLConnection);
            EXPECT_TRUE(message.startsWith(c.says)) << message.toStdString();
            EXPECT_FALSE(message.contains("s3creto"));
            EXPECT_FALSE(m.Conectado());
        }
}

} // namespace
