/*
 * Runs the converter against sample documents: cached results and their key, clear errors for bad
 * input, a missing or too slow converter program, and the warm office's life as it starts, is
 * killed, comes back, and cleans up after itself. Most checks use the process-wide `Conversor()`,
 * which the global environment in DocsEnv.cpp configured and began warming. Other tests build
 * their own `TConversor` and must call `Configurar` with a `TAjustesConversor` before converting.
 * When they need the office warm, they wait on `Calentado`. Sources live under a `QTemporaryDir`,
 * while cached results go to the converter's folder.
 */
#include "platform/core/Conversor.h"
#include "platform/core/PoliticaCarpetas.h"
#include "tests/common/Disco.h"
#include "tests/common/Procesos.h"
#include "tests/docs/DocsEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

using namespace veq;
using namespace veq::test;

namespace {
// Returns an empty string when the file cannot be opened, so a missing result makes the `contains`
// checks that follow fail instead of throwing.
QString LeerTexto(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A failed open is recorded as a fatal failure, but it only returns from this helper; the calling
// test keeps running.
void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// The odd name with blanks, quotes, non-ASCII letters and a leading dash checks that the path
// reaches the converter as a single argument.
TEST(Conversor, CachesByPathSizeAndTimeAndConvertsAChangedFileAnew)
{
    QTemporaryDir dir;
    // blanks, quotes and letters beyond ASCII in the name
    const QString doc = CopiarMuestra("Memoria_Anual.doc", dir.path(), QString::fromUtf8("Informe 'año' \"final\" -x.doc"));
    // Taken before any conversion, so the later comparison shows the source was only read.
    const Huella antes = HuellaDe(doc);

    const QString html = Conversor().Convertir(doc, TFormatoDoc::Html);
    EXPECT_TRUE(LeerTexto(html).contains(QString::fromUtf8("Actividad de control"))) << html.toStdString();
    // Results go under `documentos` in the shared converter folder that the global environment
    // set, not beside the source.
    EXPECT_TRUE(html.startsWith(CarpetaConversor() + "/documentos/"));
    struct stat st {};
    // Only the owner may use the converter's folder: its permission bits masked with 0777 must
    // equal 0700.
    ASSERT_EQ(::stat(QFile::encodeName(CarpetaConversor()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // unchanged: the same result, not written again
    const QDateTime escrito = QFileInfo(html).lastModified();
    QElapsedTimer reloj;
    reloj.start();
    // The same path is returned, and the unchanged modification time shows the result was not
    // written again.
    EXPECT_EQ(Conversor().Convertir(doc, TFormatoDoc::Html), html);
    EXPECT_EQ(QFileInfo(html).lastModified(), escrito);

    // a name that begins like an option is still only a file
    const QString opcion = CopiarMuestra("Memoria_Anual.doc", dir.path(), "-headless.doc");
    EXPECT_TRUE(LeerTexto(Conversor().Convertir(opcion, TFormatoDoc::Html)).contains("Actividad de control"));

    // changed: converted anew
    EXPECT_TRUE(HuellaDe(doc) == antes);
    // The file is replaced under the same name with another sample, so the key built from path,
    // size and time no longer matches and a different result path comes back.
    QFile::remove(doc);
    CopiarMuestra("Guia_del_Asegurado.doc", dir.path(), QFileInfo(doc).fileName());
    const QString otro = Conversor().Convertir(doc, TFormatoDoc::Html);
    EXPECT_NE(otro, html);
    EXPECT_TRUE(LeerTexto(otro).contains(QString::fromUtf8("Guía del Asegurado")));

    // the source of the first conversion was never touched
    const QString fuente = CopiarMuestra("Reglamento_General.doc", dir.path(), "fuente.doc");
    // The fingerprint compares both bytes and mtime, so any write to the source, even one
    // restoring the same bytes, would fail the check.
    const Huella f0 = HuellaDe(fuente);
    Conversor().Convertir(fuente, TFormatoDoc::Pdf);
    EXPECT_TRUE(HuellaDe(fuente) == f0);
    // no lock or temporary files left beside the sources
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Each case says whether opening (`EFOpenError`) or converting (`EConversionError`) must reject
// it, and every message must hold both a fixed phrase and the exact path.
TEST(Conversor, BadInputGivesAClearErrorNamingTheFile)
{
    QTemporaryDir dir;
    // Returns the full path, which is the text the error messages are expected to contain.
    auto escribir = [&](const char* nombre, const QByteArray& bytes) {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString vacio = escribir("vacio.doc", "");
    const QString texto = escribir("texto.doc", "esto no es un documento de Word");
    // An `.xls` whose content starts like another format, so the rejection depends on the content
    // and the message names Excel.
    const QString hoja = escribir("hoja.xls", "%PDF-1.4 tampoco una planilla");
    // A fixed eight-byte prefix followed by 3000 filler bytes: neither empty nor plain text, yet
    // the office does not accept it.
    const QString roto = escribir("roto.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(3000, '\x07'));
    // A folder with a document's extension must fail at the open step, like a missing file does.
    QDir(dir.path()).mkdir("carpeta.doc");
    const struct {
        QString ruta;
        bool abrir; // EFOpenError, else EConversionError
        const char* dice;
    } casos[] = {
        {dir.filePath("falta.doc"), true, "No se encuentra el archivo"},
        {dir.filePath("carpeta.doc"), true, "No se puede abrir el archivo"},
        {"relativo.doc", true, "no es absoluta"},
        {vacio, false, "está vacío"},
        {texto, false, "no es un documento de Word válido"},
        {hoja, false, "no es un documento de Excel válido"},
        {roto, false, "no lo reconoce como documento de Word"},
    };
    // A call that returns normally is a failure, and an exception of the wrong type fails through
    // the `abrir` expectation in the other catch.
    for (const auto& c : casos) {
        try {
            Conversor().Convertir(c.ruta, TFormatoDoc::Pdf);
            ADD_FAILURE() << "no error for " << c.ruta.toStdString();
        } catch (const EFOpenError& e) {
            EXPECT_TRUE(c.abrir) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.dice)) && e.Message().contains(c.ruta)) << e.what();
        } catch (const EConversionError& e) {
            EXPECT_FALSE(c.abrir) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.dice)) && e.Message().contains(c.ruta)) << e.what();
        }
    }
    // unreadable (only where permissions bind: not for root)
    const QString cerrado = escribir("cerrado.doc", "x");
    // With every permission bit cleared, only root can still read the file, hence the effective
    // uid check before expecting the error.
    QFile::setPermissions(cerrado, QFileDevice::Permissions());
    if (::geteuid() != 0) {
        EXPECT_THROW(Conversor().Convertir(cerrado, TFormatoDoc::Pdf), EFOpenError);
    }
    // the office is still there after a file it could not read
    EXPECT_TRUE(Conversor().Caliente());
}

// Two private converters are used here: one points at a program path that does not exist, the
// other at a script that sleeps far past a 400 ms limit.
TEST(Conversor, AMissingConverterAndAConversionPastItsLimit)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Memoria_Anual.doc", dir.path(), "memoria.doc");
    {
        TConversor sin;
        TAjustesConversor a;
        a.Carpeta = dir.filePath("conv");
        a.Programa = "/no/hay/libreoffice/soffice";
        sin.Configurar(a);
        try {
            sin.Convertir(doc, TFormatoDoc::Html);
            ADD_FAILURE();
        } catch (const EConversionError& e) {
            EXPECT_TRUE(e.Message().contains(doc) && e.Message().contains("de Word") && e.Message().contains("LibreOffice"))
                << e.what();
        }
    }
    {
        // a converter that never finishes
        QFile lento(dir.filePath("lento"));
        lento.open(QIODevice::WriteOnly);
        // `exec` replaces the shell with `sleep`, so the process the converter started is the one
        // that must be ended when the limit passes.
        lento.write("#!/bin/sh\nexec sleep 30\n");
        lento.close();
        lento.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TConversor una;
        TAjustesConversor a;
        a.Carpeta = dir.filePath("conv");
        a.Programa = lento.fileName();
        // With no warm office, the configured program is run directly for each conversion.
        a.Caliente = false;
        // The message must show this 400 ms limit as 1 s.
        a.LimiteMs = 400;
        una.Configurar(a);
        QElapsedTimer reloj;
        reloj.start();
        try {
            una.Convertir(doc, TFormatoDoc::Html);
            ADD_FAILURE();
        } catch (const EConversionError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8("superó el tiempo límite de 1 s")) && e.Message().contains(doc))
                << e.what();
        }
        // Five seconds, well below the script's 30 s sleep, shows that the process was ended
        // rather than waited for.
        EXPECT_LT(reloj.elapsed(), 5000);
    }
}

// With `Caliente` false, no office is kept: the conversion still works, `PidOficina` stays 0, and
// the accented, quoted source is left unchanged.
TEST(Conversor, WithoutAWarmOfficeEachDocumentRunsLibreOfficeOnce)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Guia_del_Asegurado.doc", dir.path(), QString::fromUtf8("Guía 'del' asegurado.doc"));
    const Huella antes = HuellaDe(doc);
    TConversor una;
    TAjustesConversor a;
    a.Carpeta = dir.filePath("conv");
    a.Caliente = false;
    una.Configurar(a);
    EXPECT_TRUE(LeerTexto(una.Convertir(doc, TFormatoDoc::Html)).contains("Si ocurre un siniestro"));
    EXPECT_EQ(una.PidOficina(), 0);
    EXPECT_TRUE(HuellaDe(doc) == antes);
}

// With a 1 ms limit every conversion overruns, so the converter must end its own warm office and
// reset its pid to 0.
TEST(Conversor, AWarmOfficeStuckPastTheLimitIsEndedAndOneThatDiesComesBack)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Reglamento_General.doc", dir.path(), "reglamento.doc");
    {
        TConversor apurado;
        TAjustesConversor a;
        a.Carpeta = CarpetaConversor(); // a second profile of the same folder
        a.Modulo = ModuloOficina();
        a.LimiteMs = 1;
        apurado.Configurar(a);
        ASSERT_TRUE(Calentado(apurado));
        const qint64 pid = apurado.PidOficina();
        EXPECT_THROW(apurado.Convertir(doc, TFormatoDoc::Pdf), EConversionError);
        EXPECT_EQ(apurado.PidOficina(), 0);
        // Signal 0 only tests whether the pid exists, so a nonzero return means the process is
        // gone.
        EXPECT_NE(::kill(pid_t(pid), 0), 0); // ended
    }
    // the shared office crashes: a new one starts by itself
    ASSERT_TRUE(Conversor().Caliente());
    // The shared office is killed with SIGKILL, and then polled for up to 90 s until it reports a
    // different pid and is warm again.
    const qint64 pid = Conversor().PidOficina();
    ASSERT_GT(pid, 0);
    ::kill(pid_t(pid), SIGKILL);
    QElapsedTimer reloj;
    reloj.start();
    while ((Conversor().PidOficina() == pid || !Conversor().Caliente()) && reloj.elapsed() < 90000)
        QTest::qWait(50);
    EXPECT_NE(Conversor().PidOficina(), pid);
    // The office that came back must still convert.
    EXPECT_TRUE(QFileInfo(Conversor().Convertir(doc, TFormatoDoc::Pdf)).isFile());
}

// The office ends in two ways: `Terminar` on an office stopped with SIGSTOP, and a conversion past
// a 1 ms limit. Either way the pipe of its profile must be gone afterwards.
TEST(Conversor, AKilledOfficeLeavesNoPipeOfItsProfile)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Reglamento_General.doc", dir.path(), "reglamento.doc");
    for (const bool parada : {true, false}) {
        SCOPED_TRACE(parada ? "stopped when the converter ends" : "stuck past the limit");
        TConversor conversor;
        TAjustesConversor a;
        a.Carpeta = CarpetaConversor();
        a.Modulo = ModuloOficina();
        a.LimiteMs = parada ? 60000 : 1;
        conversor.Configurar(a);
        ASSERT_TRUE(Calentado(conversor));
        const qint64 pid = conversor.PidOficina();
        QString tuberia;
        QElapsedTimer reloj;
        reloj.start();
        // The pipe may appear only after the office answers, so it is polled every 20 ms for up to
        // 10 s.
        while ((tuberia = TuberiaDelPerfil(pid)).isEmpty() && reloj.elapsed() < 10000)
            QTest::qWait(20);
        ASSERT_FALSE(tuberia.isEmpty());
        if (parada) {
            ::kill(pid_t(pid), SIGSTOP);
            conversor.Terminar();
        } else {
            EXPECT_THROW(conversor.Convertir(doc, TFormatoDoc::Pdf), EConversionError);
        }
        EXPECT_EQ(conversor.PidOficina(), 0);
        EXPECT_NE(::kill(pid_t(pid), 0), 0); // ended
        EXPECT_FALSE(QFileInfo::exists(tuberia)) << tuberia.toStdString();
    }
}

// A fresh folder has no profile. The first start sets one up and a second start follows in it, so
// two distinct pids are seen and the only profile is "0".
TEST(Conversor, ANewProfileIsMadeOnceAndTheOfficeStartsTwice)
{
    QTemporaryDir dir;
    TConversor nuevo;
    TAjustesConversor a;
    a.Carpeta = dir.filePath("conv");
    a.Modulo = ModuloOficina();
    nuevo.Configurar(a);
    nuevo.Calentar();
    QList<qint64> pids;
    QElapsedTimer reloj;
    reloj.start();
    while (!nuevo.Caliente() && reloj.elapsed() < 120000) {
        // Polled every 5 ms so the short-lived first pid is not missed; a pid of 0 between the two
        // starts is skipped.
        if (nuevo.PidOficina() && !pids.contains(nuevo.PidOficina()))
            pids << nuevo.PidOficina();
        QTest::qWait(5);
    }
    ASSERT_TRUE(nuevo.Caliente()) << nuevo.ErrorOficina().toStdString();
    // the first start sets the profile up and asks for a second one, in it
    EXPECT_EQ(QDir(dir.filePath("conv/perfiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"0"});
    EXPECT_EQ(pids.size(), 2);
}

// Each case makes the cache unusable, through a link to another folder, a file in the path or a
// read-only disk. The result is then expected in the reserve under `TMPDIR` with mode 0700, and
// the other folder left as it was.
TEST(Conversor, ACacheThatCannotBeUsedIsLeftAloneAndTheDocumentIsShownAllTheSame)
{
    QTemporaryDir dir;
    const QString doc = CopiarMuestra("Memoria_Anual.doc", dir.path(), "memoria.doc");
    // the reserve goes to a temporary folder of this test's
    const QString tmp = dir.filePath("tmp");
    QDir().mkpath(tmp);
    // The reserve name carries the real uid, for example `veqviewer-conversor-1000` for uid 1000.
    const QString reserva = tmp + QStringLiteral("/veqviewer-conversor-%1").arg(::getuid());
    const Entorno tmpdir("TMPDIR", tmp);
    // another user's folder, with a result planted under the expected name
    const QString ajena = dir.filePath("ajena");
    QDir().mkpath(ajena + "/documentos");
    const QString archivo = dir.filePath("archivo");
    Escribir(archivo, "no soy una carpeta");
    // read-only disks: an empty one, and one holding a cache made before
    TmpfsMontado soloLectura(dir.filePath("ro"), "ro");
    TmpfsMontado hecha(dir.filePath("ro-hecha"), "size=1m");
    if (hecha.Montado()) {
        QDir().mkpath(dir.filePath("ro-hecha/veqviewer/documentos"));
        QDir().mkpath(dir.filePath("ro-hecha/veqviewer/perfiles"));
        ASSERT_TRUE(hecha.SoloLectura());
    }
    TAjustesConversor a;
    a.Caliente = false;
    struct Caso {
        const char* nombre;
        QString cache;   // XDG_CACHE_HOME
        QString carpeta; // the converter's folder; empty: the user's cache folder
        QString enlace;  // made a link to `objetivo`
        QString objetivo;
    } casos[] = {
        {"the user's cache folder, a link", dir.filePath("xdg"), QString(), dir.filePath("xdg/veqviewer"), ajena},
        {"the results' folder, a link", dir.filePath("xdg"), dir.filePath("propia"), dir.filePath("propia/documentos"), ajena + "/documentos"},
        {"a cache under a file", archivo, QString(), QString(), QString()},
        {"a read-only cache", dir.filePath("ro"), QString(), QString(), QString()},
        {"a read-only cache made before", dir.filePath("ro-hecha"), QString(), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cases on the mounted disks are skipped unless both mounts succeeded, since mounting
        // needs special rights.
        if (c.cache.startsWith(dir.filePath("ro")) && !(soloLectura.Montado() && hecha.Montado())) {
            std::printf("not run without the right to mount: %s\n", c.nombre);
            continue;
        }
        const Entorno xdg("XDG_CACHE_HOME", c.cache);
        if (!c.enlace.isEmpty()) {
            QDir().mkpath(QFileInfo(c.enlace).absolutePath());
            ASSERT_TRUE(QFile::link(c.objetivo, c.enlace));
        }
        // The reserve's results are emptied on each round, so every case has to convert rather
        // than find an earlier result.
        QDir(reserva + "/documentos").removeRecursively();
        TConversor conversor;
        a.Carpeta = c.carpeta;
        conversor.Configurar(a);
        // `RutaCache` gives the name the result would have, and a file of that name goes into the
        // other folder, so anything read through the link would show it.
        const QString cache = conversor.RutaCache(doc, TFormatoDoc::Html);
        const QString plantado = ajena + "/documentos/" + QFileInfo(cache).fileName();
        Escribir(plantado, "<p>plantado</p>");
        // A listing taken before converting; if it is equal afterwards, nothing was added, removed
        // or renamed there.
        const QStringList antes = QDir(ajena).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QString html = conversor.Convertir(doc, TFormatoDoc::Html);
        EXPECT_TRUE(LeerTexto(html).contains("Actividad de control")) << LeerTexto(html).toStdString();
        EXPECT_TRUE(html.startsWith(reserva + "/documentos/")) << html.toStdString();
        struct stat st {};
        // `lstat` is used so that a link at the reserve's path is not followed.
        ASSERT_EQ(::lstat(QFile::encodeName(reserva).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // nothing was read from the foreign folder, nor written to it
        EXPECT_EQ(QDir(ajena).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
        EXPECT_EQ(QDir(ajena + "/documentos").entryList(QDir::Files), QStringList{QFileInfo(plantado).fileName()});
        QFile::remove(plantado);
        if (!c.enlace.isEmpty())
            QFile::remove(c.enlace);
    }

    // a cache of the user's own that others may write in: what they put there
    // is not shown, and the folder is left as it is
    {
        // The cache is the user's own but mode 0777. The converter must not use it, must not
        // change its mode, and must leave the file written there as it is.
        const Entorno xdg("XDG_CACHE_HOME", dir.filePath("abierta"));
        const QString abierta = dir.filePath("abierta/veqviewer");
        QDir().mkpath(abierta + "/documentos");
        QDir().mkpath(abierta + "/perfiles");
        ASSERT_EQ(::chmod(QFile::encodeName(abierta).constData(), 0777), 0);
        QDir(reserva + "/documentos").removeRecursively();
        TConversor conversor;
        a.Carpeta.clear();
        conversor.Configurar(a);
        const QString plantado = abierta + "/documentos/" + QFileInfo(conversor.RutaCache(doc, TFormatoDoc::Html)).fileName();
        Escribir(plantado, "<p>plantado</p>");
        const QString html = conversor.Convertir(doc, TFormatoDoc::Html);
        EXPECT_TRUE(LeerTexto(html).contains("Actividad de control")) << LeerTexto(html).toStdString();
        EXPECT_TRUE(html.startsWith(reserva + "/documentos/")) << html.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(abierta).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0777u);
        EXPECT_EQ(LeerTexto(plantado), "<p>plantado</p>");
    }

    // neither the cache nor the reserve: the error names the document, the
    // folders and the reason
    {
        // With both `XDG_CACHE_HOME` and `TMPDIR` under a plain file, no folder can be made. The
        // message must give the document, both attempted folders and the system's reason.
        const Entorno xdg("XDG_CACHE_HOME", archivo);
        const Entorno sinTmp("TMPDIR", archivo);
        TConversor conversor;
        a.Carpeta.clear();
        conversor.Configurar(a);
        try {
            conversor.Convertir(doc, TFormatoDoc::Html);
            ADD_FAILURE();
        } catch (const EConversionError& e) {
            EXPECT_TRUE(e.Message().contains(doc) && e.Message().contains(archivo + "/veqviewer")
                        && e.Message().contains(archivo + QStringLiteral("/veqviewer-conversor-%1").arg(::getuid()))
                        && e.Message().contains("Una parte de la ruta no es una carpeta."))
                << e.what();
        }
    }

    // a result that is itself a link is not shown: the document is converted anew
    a.Carpeta = dir.filePath("propia");
    // The folder is the test's own, but the cached result there is a link. The returned result
    // must be a regular file, and the link's target must keep its text.
    TConversor conversor;
    conversor.Configurar(a);
    const QString cache = conversor.RutaCache(doc, TFormatoDoc::Html);
    QDir().mkpath(QFileInfo(cache).absolutePath());
    Escribir(ajena + "/plantado.html", "<p>plantado</p>");
    ASSERT_TRUE(QFile::link(ajena + "/plantado.html", cache));
    const QString html = conversor.Convertir(doc, TFormatoDoc::Html);
    EXPECT_TRUE(LeerTexto(html).contains("Actividad de control")) << LeerTexto(html).toStdString();
    EXPECT_FALSE(QFileInfo(html).isSymLink());
    EXPECT_EQ(LeerTexto(ajena + "/plantado.html"), "<p>plantado</p>");
}

TEST(Conversor, TheOfficesTemporaryFilesLiveInAFolderOfTheViewersThatGoesWithIt)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath("conv");
    // what a killed viewer left: its office's temporary files and a work copy
    const qint64 terminado = PidTerminado();
    const QString aqui = QString::fromStdString(carpetas::Dominio());
    // This name uses this process's own pid, so it belongs to a running viewer and must survive.
    const QString vivo = carpeta + QStringLiteral("/oficina-%1-%2-999").arg(::getpid()).arg(aqui);
    // that pid on a machine sharing this folder, where it may run
    const QString otraMaquina = carpeta + QStringLiteral("/trabajo-%1-%2-3").arg(terminado).arg(aqui == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef");
    const QStringList dejadas{carpeta + QStringLiteral("/oficina-%1-%2-1/lu1234abcd.tmp").arg(terminado).arg(aqui),
                              carpeta + QStringLiteral("/trabajo-%1-%2-2/fuente.doc").arg(terminado).arg(aqui)};
    for (const QString& d : dejadas + QStringList{vivo, otraMaquina})
        ASSERT_TRUE(QDir().mkpath(d));

    TConversor conversor;
    TAjustesConversor a;
    a.Carpeta = carpeta;
    a.Modulo = ModuloOficina();
    conversor.Configurar(a);
    ASSERT_TRUE(Calentado(conversor));
    for (const QString& d : dejadas)
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(d).absolutePath())) << d.toStdString();
    EXPECT_TRUE(QFileInfo::exists(vivo));
    EXPECT_TRUE(QFileInfo::exists(otraMaquina));

    // the office was given a folder of the viewer's own, and uses it
    QFile entorno(QStringLiteral("/proc/%1/environ").arg(conversor.PidOficina()));
    ASSERT_TRUE(entorno.open(QIODevice::ReadOnly));
    QString temporal;
    for (const QByteArray& v : entorno.readAll().split('\0'))
        if (v.startsWith("TMPDIR="))
            temporal = QFile::decodeName(v.mid(7));
    EXPECT_TRUE(temporal.startsWith(carpeta + QStringLiteral("/oficina-%1-").arg(::getpid()))) << temporal.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(temporal).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Files matching `lu*.tmp` in that folder show the office really writes its temporary files
    // there.
    EXPECT_FALSE(QDir(temporal).entryList({"lu*.tmp"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    // it goes with the office
    conversor.Terminar();
    // `Terminar` must remove the folder along with the office.
    EXPECT_FALSE(QFileInfo::exists(temporal));
}
