// The real viewer, run as a child process with nobody to read its dialogs,
// says on its error output why its start failed: the text of the dialog it shows.
#include "Despliegue.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One start-up failure: preparar breaks the fresh deployment in its own way, given the database
// path, before the viewer starts.
struct Caso {
    const char* nombre;
    std::function<QString(Despliegue&, const QString& db)> preparar; // the text the error output must hold
};

} // namespace

TEST(ErroresDeArranque, TheErrorOutputSaysWhatTheStartUpsDialogSays)
{
    veq::test::UseDeployedDriver();
    QTemporaryDir tmp;
    const QStringList tabla{"create table t (a integer);"};
    // The read-only database is the state the viewer accepts. Passing false as the third argument
    // builds the writable one that the database case copies in.
    const QString soloLectura = veq::test::BuildDatabase(tmp.filePath("ro.fdb"), tabla);
    const QString escribible = veq::test::BuildDatabase(tmp.filePath("rw.fdb"), tabla, false);
    const Caso casos[] = {
        {"configuration refused",
         [](Despliegue& d, const QString&) {
             // A root in lower case is not a Veq document, so the read stops with the not-valid
             // box.
             d.Escribir("VeqViewer.Veq", "<veqbuilder/>");
             return QString::fromUtf8("El archivo seleccionado no es un documento Veq válido");
         }},
        {"database refused",
         [&](Despliegue& d, const QString& db) {
             // Removed first because QFile::copy does not overwrite an existing file.
             QFile::remove(db);
             QFile::copy(escribible, db);
             return QString::fromUtf8("No se abre la base de datos \"%1\": el archivo no está marcado como de solo "
                                      "lectura, y el motor escribe en él con solo abrirlo. Márquelo como de solo "
                                      "lectura con esta orden y vuelva a iniciar el programa:\n\n"
                                      "gfix -user SYSDBA -mode read_only \"%1\"")
                 .arg(db);
         }},
        {"connection failed",
         [](Despliegue& d, const QString& db) {
             QFile::remove(db);
             // Bytes that are no database make the connection itself fail. The expected text is
             // only the message's start, up to the colon, since the rest comes from the engine.
             d.Escribir("Datos/Data.fdb", "esto no es una base de datos");
             return QString::fromUtf8("No se puede abrir el archivo de la base de datos \"%1\": ").arg(db);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Despliegue d;
        // Every case gets its own deployment: the read-only database in Datos, a copy of the built
        // viewer made executable for its owner, and a link to the shared library beside it.
        QDir().mkpath(d.Ruta("Datos"));
        ASSERT_TRUE(QFile::copy(soloLectura, d.Ruta("Datos/Data.fdb")));
        ASSERT_TRUE(QFile::copy(veq::test::DeployFolder() + "/VeqViewer", d.Ruta("VeqViewer")));
        QFile::setPermissions(d.Ruta("VeqViewer"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::link(veq::test::DeployFolder() + "/libDalvinex.so", d.Ruta("libDalvinex.so")));
        // The viewer writes its program name before the dialog text. The text is turned into bytes
        // because stderr is read raw.
        const QByteArray esperado = ("VeqViewer: " + c.preparar(d, d.Ruta("Datos/Data.fdb"))).toUtf8();

        QProcess visor;
        visor.start(d.Ruta("VeqViewer"), {});
        ASSERT_TRUE(visor.waitForStarted());
        QByteArray error;
        QElapsedTimer reloj;
        reloj.start();
        // Reads stderr in 200 ms slices until the text appears, the process exits, or a minute
        // passes. The loop ends as soon as the text is there, so the dialog should still be open.
        while (!error.contains(esperado) && visor.state() == QProcess::Running && reloj.elapsed() < 60000) {
            visor.waitForReadyRead(200);
            error += visor.readAllStandardError();
        }
        EXPECT_TRUE(error.contains(esperado)) << "error output: " << error.toStdString();
        // the dialog is still up: the program ends as asked
        EXPECT_EQ(visor.state(), QProcess::Running);
        ::kill(pid_t(visor.processId()), SIGTERM);
        // Twenty seconds to end after SIGTERM, and the exit code must be zero as well.
        EXPECT_TRUE(visor.waitForFinished(20000));
        EXPECT_EQ(visor.exitCode(), 0);
    }
}
