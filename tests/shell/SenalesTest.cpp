// The real viewer and report runner, run as child processes, end on SIGTERM,
// SIGINT and SIGHUP with status 0: with the main window up, while a start-up
// message or error waits for its answer, and with the print preview up.
#include "Despliegue.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QByteArray ReadProc(qint64 pid, const char* what)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(what));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits until the main thread sits in an event loop's poll with nothing to do:
// the main window, a modal message or the preview is up. With `engine`, the
// database engine has been loaded first.
bool WaitIdle(const QProcess& child, bool engine)
{
    QElapsedTimer t;
    t.start();
    int quiet = 0;
    while (t.elapsed() < 60000 && child.state() == QProcess::Running) {
        const bool loaded = !engine || ReadProc(child.processId(), "maps").contains("libEngine12.so");
        const QByteArray call = ReadProc(child.processId(), "syscall").split(' ').value(0);
        const bool polling = call == "7" || call == "271"; // poll, ppoll
        quiet = loaded && polling ? quiet + 1 : 0;
        if (quiet >= 5)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Waits until the engine library is mapped: its first attach is under way,
// with the engine's own signal handlers installed until it returns.
bool WaitEngineLoading(const QProcess& child)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000 && child.state() == QProcess::Running) {
        if (ReadProc(child.processId(), "maps").contains("libEngine12.so"))
            return true;
        QThread::usleep(2000);
    }
    return false;
}

struct Caso {
    const char* nombre;
    int senal;
    bool engine; // the engine loads in this case
    std::function<void(Despliegue&)> preparar;
    bool alCargar = false; // sent while the engine loads rather than once idle
};

class SenalesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { veq::test::UseDeployedDriver(); }

    // Sends the signal once the child is idle; it must end at once, cleanly.
    static void Terminar(QProcess& child, int senal, bool engine, bool alCargar = false)
    {
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(alCargar ? WaitEngineLoading(child) : WaitIdle(child, engine))
            << child.readAllStandardError().toStdString();
        QElapsedTimer t;
        t.start();
        ::kill(pid_t(child.processId()), senal);
        // Well under a second on a quiet machine; the margin is for a loaded one.
        const bool ended = child.waitForFinished(20000);
        if (!ended)
            child.kill();
        ASSERT_TRUE(ended) << "still running 20 s after the signal";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    }
};

TEST_F(SenalesTest, TheViewerEndsWithStatusZero)
{
    QTemporaryDir tmp;
    const QString db = veq::test::BuildDatabase(tmp.filePath("Data.fdb"), {"create table t (a integer);"});
    const Caso casos[] = {
        {"main window up, database open", SIGTERM, true, {}},
        {"main window up, database open", SIGINT, true, {}},
        {"main window up, database open", SIGHUP, true, {}},
        {"start-up message up", SIGTERM, true,
         [](Despliegue& d) { d.Escribir("VeqViewer.Veq", "no es un documento"); }},
        {"error dialog up, no database", SIGINT, true, [](Despliegue& d) { d.Borrar("Datos/Data.fdb"); }},
        {"error dialog up, no driver", SIGHUP, false, [](Despliegue& d) { d.Borrar("libDalvinex.so"); }},
        // The engine takes this one and shuts down; it is passed on to the program.
        {"while the engine loads", SIGTERM, true, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + ", signal " + std::to_string(c.senal));
        Despliegue d;
        QDir().mkpath(d.Ruta("Datos"));
        ASSERT_TRUE(QFile::copy(db, d.Ruta("Datos/Data.fdb")));
        ASSERT_TRUE(QFile::copy(veq::test::DeployFolder() + "/VeqViewer", d.Ruta("VeqViewer")));
        QFile::setPermissions(d.Ruta("VeqViewer"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::link(veq::test::DeployFolder() + "/libDalvinex.so", d.Ruta("libDalvinex.so")));
        if (c.preparar)
            c.preparar(d);
        QProcess viewer;
        viewer.start(d.Ruta("VeqViewer"), {});
        Terminar(viewer, c.senal, c.engine, c.alCargar);
    }
}

TEST_F(SenalesTest, TheReportRunnerEndsWithItsPreviewUp)
{
    const QString deploy = veq::test::DeployFolder();
    for (int senal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(senal);
        QProcess runreport;
        runreport.start(QStringLiteral(VEQ_BINARY_DIR "/tools/runreport/runreport"),
                        {"--preview", deploy + "/Reportes/07.rep", "1"});
        Terminar(runreport, senal, true);
    }
}

} // namespace
