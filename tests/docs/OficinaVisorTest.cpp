// The real viewer of the sample deployment and its warm office, run as child
// processes: the office's pipe is the user's alone, a viewer ended while its
// office starts leaves no pipe behind, a second viewer that cannot see the
// first one's pid leaves its folders alone, a quit signal while a document
// waits for a stopped office ends the viewer at once, and without LibreOffice
// the viewer still starts and a document fails naming its file.
#include "platform/core/Conversor.h"
#include "platform/core/PoliticaCarpetas.h"
#include "platform/core/Paths.h"
#include "platform/office/OfficeUno.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/QuitOnSignal.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmExcel.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"
#include "tests/common/Procesos.h"
#include "tests/common/RealMouse.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString Desplegado() { return QStringLiteral(VEQ_BINARY_DIR "/deploy"); }
// profiles kept between runs, so an office starts as it does on a used desktop
QString CacheVisor() { return QStringLiteral(VEQ_BINARY_DIR "/tests/docs/visor-cache"); }

bool Esperar(const std::function<bool()>& listo, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!listo()) {
        if (t.elapsed() > ms)
            return false;
        QThread::usleep(2000);
    }
    return true;
}

// The pipes of the office of the viewer `pid`, wherever LibreOffice puts them.
QStringList Tuberias(qint64 pid)
{
    QStringList todas;
    const QString nombre = QStringLiteral("OSL_PIPE_%1_veq-%2-*").arg(::geteuid()).arg(pid);
    for (const char* carpeta : {"/tmp", "/var/tmp"}) {
        QDirIterator it(QLatin1String(carpeta), {nombre}, QDir::System | QDir::Hidden | QDir::Files);
        while (it.hasNext())
            todas << it.next();
    }
    return todas;
}

// The office started for the viewer `pid`, found by its pipe's name.
qint64 Oficina(qint64 pid)
{
    const QByteArray marca = "pipe,name=veq-" + QByteArray::number(pid) + "-";
    for (const QString& n : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(n));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(marca))
            return n.toLongLong();
    }
    return 0;
}

bool Vive(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    // a zombie has ended
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return f.open(QIODevice::ReadOnly) && !f.readAll().contains(") Z ");
}

// The viewer in a process group of its own, as a terminal's job.
void Lanzar(QProcess& visor, mode_t mascara, const QStringList& antes = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CACHE_HOME", CacheVisor());
    visor.setProcessEnvironment(env);
    visor.setWorkingDirectory(Desplegado());
    visor.setChildProcessModifier([mascara] {
        ::umask(mascara);
        ::setpgid(0, 0);
    });
    QDir().mkpath(CacheVisor());
    const QString programa = Desplegado() + "/VeqViewer";
    if (antes.isEmpty())
        visor.start(programa, {});
    else
        visor.start(antes.first(), antes.mid(1) + QStringList{programa});
    ASSERT_TRUE(visor.waitForStarted());
}

void Cerrar(QProcess& visor)
{
    if (visor.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(visor.processId()), SIGTERM);
    if (!visor.waitForFinished(20000))
        visor.kill();
    visor.waitForFinished(5000);
}

// The folders of the offices of the viewer whose mark begins with `marca`.
QStringList CarpetasDeOficina(const QString& marca)
{
    return QDir(CacheVisor() + "/veqviewer").entryList({"oficina-" + marca + "-*"}, QDir::Dirs);
}

QString Marca(qint64 pid) { return QStringLiteral("%1-%2").arg(pid).arg(veq::carpetas::Dominio().c_str()); }

// The first child of the process `pid`.
qint64 Hijo(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toLongLong() : 0;
}

// The profile the office `pid` was started on.
QString Perfil(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& arg : f.readAll().split('\0'))
            if (arg.startsWith("-env:UserInstallation="))
                return QString::fromUtf8(arg.mid(22));
    return {};
}

// Connects to the socket as the user `uid`, in a child; the errno of the
// connection, 0 when it went through.
int ConectarComo(const QString& ruta, uid_t uid)
{
    const QByteArray local = QFile::encodeName(ruta);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(200);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un dir {};
        dir.sun_family = AF_UNIX;
        ::strncpy(dir.sun_path, local.constData(), sizeof(dir.sun_path) - 1);
        ::_exit(::connect(s, reinterpret_cast<sockaddr*>(&dir), sizeof(dir)) == 0 ? 0 : errno);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(OficinaVisor, ThePipeOfTheOfficeIsTheUsersAloneEvenUnderUmask000)
{
    QProcess visor;
    Lanzar(visor, 0);
    QStringList tuberias;
    const qint64 pid = visor.processId();
    ASSERT_TRUE(Esperar([&] { return !(tuberias = Tuberias(pid)).isEmpty(); }, 120000))
        << visor.readAllStandardError().toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(tuberias[0]).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    // nobody else may write it, which connecting to it takes
    EXPECT_EQ(st.st_mode & 022, 0u) << tuberias[0].toStdString() << " mode " << std::oct << (st.st_mode & 07777);
    std::cout << tuberias[0].toStdString() << " mode " << std::oct << (st.st_mode & 07777) << std::dec << "\n";
    if (::geteuid() == 0) {
        // another user, "nobody"
        const int error = ConectarComo(tuberias[0], 65534);
        EXPECT_EQ(error, EACCES) << "connect as uid 65534: " << (error ? strerror(error) : "connected");
        std::cout << "connect as uid 65534: " << (error > 0 && error < 200 ? strerror(error) : "connected") << "\n";
        // the user's own connection still goes through
        EXPECT_EQ(ConectarComo(tuberias[0], 0), 0);
    }
    Cerrar(visor);
    EXPECT_TRUE(Tuberias(pid).isEmpty()) << Tuberias(pid).join(' ').toStdString();
}

TEST(OficinaVisor, AViewerEndedWhileItsOfficeStartsLeavesNoPipe)
{
    struct Caso {
        const char* nombre;
        int senal;
        bool grupo; // to the whole group, as Ctrl-C in the terminal
    } casos[] = {
        {"Ctrl-C", SIGINT, true},
        {"SIGTERM", SIGTERM, false},
        // nothing runs in a killed viewer: the next viewer removes what it left
        {"SIGKILL", SIGKILL, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QProcess visor;
        Lanzar(visor, 022);
        const qint64 pid = visor.processId();
        ASSERT_TRUE(Esperar([&] { return !Tuberias(pid).isEmpty(); }, 120000))
            << visor.readAllStandardError().toStdString();
        const qint64 oficina = Oficina(pid);
        ASSERT_GT(oficina, 0);
        QString perfil;
        ASSERT_TRUE(Esperar([&] { return !(perfil = veq::test::TuberiaDelPerfil(oficina)).isEmpty(); }, 20000));
        ASSERT_EQ(CarpetasDeOficina(Marca(pid)).size(), 1);
        ::kill(c.grupo ? -pid_t(pid) : pid_t(pid), c.senal);
        ASSERT_TRUE(visor.waitForFinished(20000));
        if (c.senal != SIGKILL) {
            EXPECT_EQ(visor.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(visor.exitCode(), 0) << visor.readAllStandardError().toStdString();
        }
        EXPECT_TRUE(Esperar([&] { return !Vive(oficina); }, 10000)) << "the office outlived its viewer";
        if (c.senal == SIGKILL) {
            QProcess siguiente;
            Lanzar(siguiente, 022);
            EXPECT_TRUE(Esperar([&] { return !Tuberias(siguiente.processId()).isEmpty(); }, 120000));
            EXPECT_TRUE(Tuberias(pid).isEmpty()) << Tuberias(pid).join(' ').toStdString();
            // and the folder of its office's temporary files
            EXPECT_EQ(CarpetasDeOficina(Marca(pid)).join(' ').toStdString(), "");
            Cerrar(siguiente);
        }
        EXPECT_TRUE(Tuberias(pid).isEmpty()) << Tuberias(pid).join(' ').toStdString();
        EXPECT_EQ(CarpetasDeOficina(Marca(pid)).join(' ').toStdString(), "");
        EXPECT_FALSE(QFileInfo::exists(perfil)) << perfil.toStdString();
    }
}

// Two viewers of one user sharing the home and the temporary folder, the
// second in a pid namespace of its own (another machine, a container): the
// second's start removes nothing of the first's, each has its engine's lock
// tables, and both end well.
TEST(OficinaVisor, AStartThatCannotSeeAViewersPidLeavesItsFoldersAndBothEndWell)
{
    const QStringList espacio{"unshare", "--pid", "--fork", "--mount-proc", "--kill-child"};
    {
        QProcess prueba;
        prueba.start(espacio.first(), espacio.mid(1) << "true");
        if (!prueba.waitForFinished(10000) || prueba.exitStatus() != QProcess::NormalExit || prueba.exitCode() != 0)
            GTEST_SKIP() << "no pid namespace can be made here";
    }
    QTemporaryDir tmp;
    const veq::test::Entorno tmpdir("TMPDIR", tmp.path());
    const veq::test::Entorno sinRuntime("XDG_RUNTIME_DIR");
    const QString motores = tmp.filePath(QStringLiteral("veqviewer-%1").arg(::geteuid()));

    QProcess primero;
    Lanzar(primero, 022);
    const qint64 pid = primero.processId();
    ASSERT_TRUE(Esperar([&] { return !Tuberias(pid).isEmpty(); }, 120000)) << primero.readAllStandardError().toStdString();
    const QStringList suyas = CarpetasDeOficina(Marca(pid));
    ASSERT_EQ(suyas.size(), 1);
    // a copy it handed to another program, under its name
    const QString copia = tmp.filePath(QStringLiteral("veqviewer-copias-%1/%2-0123").arg(::geteuid()).arg(Marca(pid)));
    ASSERT_TRUE(QDir().mkpath(copia + "/memoria.doc"));

    // pid 1 in its namespace: its office's pipe, named after its mark, made
    // after its sweeps (a namespace's number, and so a domain, comes back once
    // the namespace has gone: names of the domain can be there before)
    const auto deUno = [] {
        return QDir("/tmp").entryList({QStringLiteral("OSL_PIPE_%1_veq-1-*").arg(::geteuid())},
                                      QDir::System | QDir::Hidden | QDir::Files);
    };
    const QStringList antes = deUno();
    QProcess segundo;
    Lanzar(segundo, 022, espacio);
    QString tuberia;
    ASSERT_TRUE(Esperar(
        [&] {
            for (const QString& t : deUno())
                if (!antes.contains(t))
                    tuberia = t;
            return !tuberia.isEmpty();
        },
        120000))
        << segundo.readAllStandardError().toStdString();
    // "OSL_PIPE_<uid>_veq-1-<domain>-<uuid>"
    const QString otroDominio = tuberia.section('-', 2, 2);
    EXPECT_NE(otroDominio.toStdString(), veq::carpetas::Dominio());
    EXPECT_GE(CarpetasDeOficina("1-" + otroDominio).size(), 1);
    const qint64 dentro = Hijo(segundo.processId());
    ASSERT_GT(dentro, 0);
    // each office on a profile of its own
    const QString suyo = Perfil(Oficina(pid)), otro = Perfil(Hijo(dentro));
    EXPECT_TRUE(suyo.startsWith("file://" + CacheVisor() + "/veqviewer/perfiles/")) << suyo.toStdString();
    EXPECT_TRUE(otro.startsWith("file://" + CacheVisor() + "/veqviewer/perfiles/")) << otro.toStdString();
    EXPECT_NE(suyo, otro);

    EXPECT_EQ(CarpetasDeOficina(Marca(pid)).join(' ').toStdString(), suyas.join(' ').toStdString());
    EXPECT_TRUE(QFileInfo::exists(copia + "/memoria.doc"));
    QStringList esperados{QString::fromStdString(veq::carpetas::Dominio()), otroDominio};
    esperados.sort();
    EXPECT_EQ(QDir(motores).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(' ').toStdString(), esperados.join(' ').toStdString());

    // the first one detaches while the second one runs
    Cerrar(primero);
    EXPECT_EQ(primero.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(primero.exitCode(), 0) << primero.readAllStandardError().toStdString();
    ::kill(pid_t(dentro), SIGTERM);
    if (!segundo.waitForFinished(20000)) {
        ::kill(pid_t(dentro), SIGKILL);
        segundo.waitForFinished(5000);
        ADD_FAILURE() << "the second viewer did not end";
    }
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0) << segundo.readAllStandardError().toStdString();
}

// Processor time the process `pid` has used, in milliseconds.
qint64 Cpu(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // the fields after the command's name, which may hold blanks
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return (campos.value(11).toLongLong() + campos.value(12).toLongLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

// The viewer's start on the deployment inside this binary, so that a document
// can be opened in it: "Memoria anual" with a real double click, once its
// office has been stopped (VEQ_OFICINA_PARADA: "arrancando" as soon as it
// runs, "lista" once it answers). Prints the office's pid, then "abriendo";
// once the event loop has returned, each message shown, then "fin".
TEST(OficinaParada, DISABLED_SeAbreUnDocumento)
{
    const bool lista = qgetenv("VEQ_OFICINA_PARADA") == "lista";
    veq::SetProgramFile(Desplegado() + "/VeqViewer");
    veq::TQuitOnSignal quit; // before the engine loads, as in the viewer
    veq::TAjustesConversor ajustes;
    ajustes.Modulo = Desplegado() + "/libVeqOffice.so";
    veq::Conversor().Configurar(ajustes);
    // the document is converted now, not read from the cache
    const QString doc = Desplegado() + "/Docs/Memoria_Anual.doc";
    QFile::remove(veq::Conversor().RutaCache(doc, veq::TFormatoDoc::Html));
    veq::MessageRecorder mensajes;
    CrearFormularios();
    quit.SetMainWindow(FrmMain);
    FrmMain->show();
    veq::Conversor().Calentar();
    QElapsedTimer t;
    t.start();
    while (!(lista ? veq::Conversor().Caliente() : veq::Conversor().PidOficina() > 0) && t.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 oficina = veq::Conversor().PidOficina();
    ASSERT_GT(oficina, 0) << veq::Conversor().ErrorOficina().toStdString();
    ASSERT_EQ(::kill(pid_t(oficina), SIGSTOP), 0);

    veq::TTreeView* arbol = nullptr;
    QTreeWidgetItem* nodo = nullptr;
    for (int p = 0; p < FrmMain->JvNavigationPane->PageCount() && !nodo; ++p) {
        arbol = FrmMain->JvNavigationPane->Page(p)->findChild<veq::TTreeView*>();
        for (QTreeWidgetItemIterator it(arbol); *it && !nodo; ++it)
            if ((*it)->text(0) == QLatin1String("Memoria anual"))
                nodo = *it;
    }
    ASSERT_NE(nodo, nullptr);
    FrmMain->JvNavigationPane->SetActivePage(static_cast<veq::TJvNavPanelPage*>(arbol->parentWidget()));
    arbol->setCurrentItem(nodo);
    QTimer::singleShot(0, [&] {
        std::cout << "oficina " << oficina << "\nabriendo" << std::endl;
        veq::test::DoubleClick(arbol->viewport(), QPoint(5, arbol->viewport()->height() - 3));
    });
    QCoreApplication::exec();
    LiberarFormularios();
    for (const QString& texto : mensajes.texts())
        std::cout << "mensaje: " << texto.toStdString() << "\n";
    std::cout << "fin" << std::endl;
}

// A quit signal while a document waits for the office ends the viewer within
// a second, and the office with it, whatever the office is doing; nothing
// spins meanwhile.
TEST(OficinaVisor, AQuitWhileADocumentWaitsForAStoppedOfficeEndsTheViewerAtOnce)
{
    for (const char* parada : {"arrancando", "lista"}) {
        SCOPED_TRACE(parada);
        QProcess visor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CACHE_HOME", CacheVisor());
        env.insert("VEQ_OFICINA_PARADA", parada);
        visor.setProcessEnvironment(env);
        QDir().mkpath(CacheVisor());
        visor.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=OficinaParada.DISABLED_*"});
        ASSERT_TRUE(visor.waitForStarted());
        const qint64 pid = visor.processId();
        QByteArray salida;
        ASSERT_TRUE(Esperar(
            [&] {
                visor.waitForReadyRead(20);
                salida += visor.readAllStandardOutput();
                return salida.contains("abriendo\n") || visor.state() != QProcess::Running;
            },
            180000));
        ASSERT_TRUE(salida.contains("abriendo\n")) << salida.toStdString() << visor.readAllStandardError().toStdString();
        const qint64 oficina = salida.mid(salida.indexOf("oficina ") + 8).split('\n').value(0).toLongLong();
        ASSERT_TRUE(Vive(oficina));

        // the document waits for the stopped office
        const qint64 antes = Cpu(pid);
        QThread::msleep(1500);
        const qint64 espera = Cpu(pid) - antes;
        EXPECT_LT(espera, 300) << "ms of processor time in 1.5 s of waiting";
        ASSERT_EQ(visor.state(), QProcess::Running);

        QElapsedTimer t;
        t.start();
        ::kill(pid_t(pid), SIGTERM);
        qint64 cpu = Cpu(pid), ultimo = cpu;
        while (visor.state() == QProcess::Running && t.elapsed() < 120000) {
            visor.waitForFinished(10);
            if (const qint64 c = Cpu(pid); c >= 0)
                ultimo = c;
        }
        const qint64 fin = t.elapsed();
        std::cout << parada << ": ended " << fin << " ms after SIGTERM, " << ultimo - cpu << " ms of processor time\n";
        // about 0.1 s on a quiet machine; the margin is for a loaded one
        EXPECT_LT(fin, 3000);
        if (visor.state() == QProcess::Running) {
            visor.kill();
            visor.waitForFinished(5000);
        }
        salida += visor.readAllStandardOutput();
        EXPECT_EQ(visor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(visor.exitCode(), 0) << visor.readAllStandardError().toStdString();
        EXPECT_TRUE(salida.contains("fin\n")) << salida.toStdString();
        // the given-up document is no error to tell
        EXPECT_FALSE(salida.contains("mensaje: ")) << salida.toStdString();
        EXPECT_TRUE(Esperar([&] { return !Vive(oficina); }, 1000)) << "the office outlived its viewer";
        EXPECT_TRUE(Tuberias(pid).isEmpty()) << Tuberias(pid).join(' ').toStdString();
    }
}

// The office's folder hidden behind an empty one, in a mount namespace of
// the command's own.
QStringList SinLibreOffice(const QString& vacia)
{
    return {"unshare", "-rm", "--propagation", "private", "sh", "-c",
            "mount --bind \"$0\" /usr/lib/libreoffice && exec \"$@\"", vacia};
}

bool PuedeOcultar(const QString& vacia)
{
    QProcess p;
    p.start(SinLibreOffice(vacia).first(), SinLibreOffice(vacia).mid(1) << "true");
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(OficinaVisor, WithoutLibreOfficeTheViewerStartsAndADocumentNamesItsFile)
{
    // the program itself needs no LibreOffice library
    QProcess ldd;
    ldd.start("ldd", {Desplegado() + "/VeqViewer"});
    ASSERT_TRUE(ldd.waitForFinished());
    const QString enlazadas = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    EXPECT_FALSE(enlazadas.contains("uno") || enlazadas.contains("libreoffice")) << enlazadas.toStdString();

    QTemporaryDir vacia;
    if (!PuedeOcultar(vacia.path()))
        GTEST_SKIP() << "no mount namespace to hide LibreOffice in";
    {
        QProcess visor;
        Lanzar(visor, 022, SinLibreOffice(vacia.path()));
        // up, past its first paint and its attempt to start the office
        QThread::sleep(6);
        EXPECT_EQ(visor.state(), QProcess::Running) << visor.readAllStandardError().toStdString();
        Cerrar(visor);
        EXPECT_EQ(visor.exitCode(), 0);
        EXPECT_FALSE(visor.readAllStandardError().contains("error while loading shared libraries"));
    }
    // the documents themselves, in this binary run again without LibreOffice
    QProcess dentro;
    dentro.setProcessChannelMode(QProcess::MergedChannels);
    dentro.start(SinLibreOffice(vacia.path()).first(),
                 SinLibreOffice(vacia.path()).mid(1)
                     << QCoreApplication::applicationFilePath() << "--gtest_also_run_disabled_tests"
                     << "--gtest_filter=SinLibreOffice.DISABLED_*");
    ASSERT_TRUE(dentro.waitForFinished(120000));
    const QString salida = QString::fromLocal8Bit(dentro.readAll());
    EXPECT_EQ(dentro.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
}

// Run only by the test above, with the office's folder hidden.
TEST(SinLibreOffice, DISABLED_ADocumentFailsNamingItsFile)
{
    ASSERT_FALSE(QFile::exists("/usr/lib/libreoffice/program/soffice"));
    QString error;
    EXPECT_FALSE(veq::CrearOfficeUno(Desplegado() + "/libVeqOffice.so", error));
    EXPECT_TRUE(error.contains("libVeqOffice.so")) << error.toStdString();

    QTemporaryDir dir;
    veq::TAjustesConversor ajustes;
    ajustes.Carpeta = dir.filePath("cache");
    ajustes.Modulo = Desplegado() + "/libVeqOffice.so";
    veq::Conversor().Configurar(ajustes);
    veq::Conversor().Calentar();
    EXPECT_FALSE(veq::Conversor().Caliente());

    const QString doc = dir.filePath("Ley de Seguros.doc");
    const QString xls = dir.filePath("Cuadro.xls");
    ASSERT_TRUE(QFile::copy(Desplegado() + "/Docs/Ley_de_Seguros.doc", doc));
    ASSERT_TRUE(QFile::copy(Desplegado() + "/Docs/Estadisticas_Mercado.xls", xls));
    TFrmDocWordsInt visor;
    TFrmExcel excel;
    const std::pair<std::function<void()>, QString> casos[] = {
        {[&] { visor.CargarDocumento(doc, false); }, doc},
        {[&] { excel.CargarDocumento(xls); }, xls},
    };
    for (const auto& [cargar, archivo] : casos) {
        try {
            cargar();
            ADD_FAILURE() << "loaded without LibreOffice";
        } catch (const veq::EConversionError& e) {
            EXPECT_TRUE(e.Message().contains(archivo) && e.Message().contains("LibreOffice")) << e.what();
            std::cout << e.Message().toStdString() << "\n";
        }
    }
}

} // namespace
