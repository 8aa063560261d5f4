/*
 * Runs a private CUPS server for tests. The constructor builds a folder tree in a temporary
 * directory and links the system's CUPS helper programs. It writes a shell backend that stores
 * each job as a file, then tries up to five times to start cupsd on a newly chosen loopback port.
 * Only when cupsd accepts connections are CUPS_SERVER and libcups redirected; the destructor
 * restores them in that case only, then stops the daemon. Tests check Listo() (and Motivo() on
 * failure), add printers with Impresora, submit jobs, and wait for each job's file with Trabajo.
 */
#pragma once
// A print system of the test's own: cupsd on a free port of 127.0.0.1 with its
// configuration, spool, logs and programs in a temporary folder, and printers
// that keep every job as a file. CUPS_SERVER points this process at it while it
// lives. It runs as root (cupsd then runs the printers' programs as "lp") and as
// any other user.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace veq::test {

class CupsPrivado {
public:
    static QString Programa() { return QStringLiteral("/usr/sbin/cupsd"); }
    // Lets a test skip before building anything when the daemon binary is absent or not
    // executable.
    static bool Instalado() { return QFileInfo(Programa()).isExecutable(); }

    CupsPrivado()
    {
        // Folders "lp" must reach when cupsd runs as root: the printers write there.
        QFile::setPermissions(FDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
        // "salidas" is where every printer's backend writes jobs; the others are the folders named
        // in cups-files.conf.
        for (const char* d : {"conf", "spool", "cache", "state", "tmp", "log", "bin/backend", "salidas"})
            QDir().mkpath(Ruta(d));
        QFile::setPermissions(Salidas(), QFileDevice::Permissions(0x7777));
        // ServerBin points at "bin", so cupsd finds the system's daemons, filters and drivers
        // through these links, while "bin/backend" holds only the test's own backend.
        for (const char* d : {"daemon", "filter", "notifier", "monitor", "cgi-bin", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + d, Ruta(QStringLiteral("bin/") + d));
        // The printers' program: each job to <job>.pdf, its copies to <job>.copias.
        Escribir("bin/backend/archivo", "#!/bin/sh\n"
                                        "if [ $# -eq 0 ]; then echo 'direct archivo \"Desconocido\" \"Archivo\"'; exit 0; fi\n"
                                        "dir=${DEVICE_URI#archivo:}\n"
                                        "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$dir/$1.tmp\" || exit 1\n"
                                        "echo \"$4\" > \"$dir/$1.copias\"\n"
                                        "mv \"$dir/$1.tmp\" \"$dir/$1.pdf\"\n");
        QFile::setPermissions(Ruta("bin/backend/archivo"), QFileDevice::Permissions(0x7555));
        // SystemGroup is the name of this process's group, or "root" if the lookup finds none.
        const group* g = getgrgid(getgid());
        Escribir("conf/cups-files.conf",
                 QStringLiteral("ServerRoot %1\nServerBin %2\nRequestRoot %3\nCacheDir %4\nStateDir %5\nTempDir %6\n"
                                "ErrorLog %7/error_log\nAccessLog %7/access_log\nPageLog %7/page_log\n"
                                "Printcap %5/printcap\nSystemGroup %8\n")
                     .arg(Ruta("conf"), Ruta("bin"), Ruta("spool"), Ruta("cache"), Ruta("state"), Ruta("tmp"),
                          Ruta("log"), QString::fromLocal8Bit(g ? g->gr_name : "root"))
                     .toUtf8());
        // Each attempt picks its own port; the loop ends at the first attempt that sets FServidor.
        for (int intento = 0; intento < 5 && FServidor.isEmpty(); ++intento)
            Arrancar();
        // On failure the environment is left alone, and the destructor, seeing FServidor empty,
        // restores nothing.
        if (FServidor.isEmpty())
            return;
        FAntes = qgetenv("CUPS_SERVER");
        // Both values are kept so the destructor can tell an unset variable from an empty one.
        FHabia = qEnvironmentVariableIsSet("CUPS_SERVER");
        qputenv("CUPS_SERVER", FServidor.toUtf8());
        // The environment reaches child processes such as lpadmin; cupsSetServer redirects this
        // process's own libcups calls.
        cupsSetServer(FServidor.toUtf8().constData());
    }

    ~CupsPrivado()
    {
        if (!FServidor.isEmpty()) {
            // Restores exactly what the constructor replaced: the old value, or no variable at
            // all.
            FHabia ? qputenv("CUPS_SERVER", FAntes) : qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        }
        // cupsd gets ten seconds to stop after SIGTERM before it is killed; the final wait reaps
        // it either way.
        if (FCupsd.state() != QProcess::NotRunning) {
            FCupsd.terminate();
            if (!FCupsd.waitForFinished(10000))
                FCupsd.kill();
            FCupsd.waitForFinished();
        }
    }

    bool Listo() const { return !FServidor.isEmpty(); }
    QString Motivo() const { return FMotivo; }
    QString Servidor() const { return FServidor; }
    QString Salidas() const { return Ruta("salidas"); }
    QString Registro() const
    {
        QFile f(Ruta("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A CUPS command (lpadmin, cupsreject, lpstat...) against this server; its output.
    QString Orden(const QString& programa, const QStringList& argumentos) const
    {
        QProcess p;
        // stderr is merged into the output, so a failed command's message appears in the failing
        // check.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, argumentos);
        p.waitForFinished(30000);
        const QString salida = QString::fromLocal8Bit(p.readAll());
        // A non-zero exit fails the running test, but the output is still returned.
        EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << salida.toStdString();
        return salida;
    }

    // A printer that keeps each job as a file in Salidas().
    void Impresora(const QString& nombre) const
    {
        // -E enables the printer and lets it accept jobs. The backend strips "archivo:" from the
        // device URI to find the folder: "archivo:/tmp/x/salidas" gives dir "/tmp/x/salidas".
        Orden(QStringLiteral("/usr/sbin/lpadmin"),
              {QStringLiteral("-p"), nombre, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("archivo:") + Salidas()});
    }

    // The file of the job with this number, once the printer has written it.
    QString Trabajo(int numero, int esperaMs = 20000) const
    {
        // Job 7 is looked for as "<Salidas()>/7.pdf".
        const QString pdf = QStringLiteral("%1/%2.pdf").arg(Salidas()).arg(numero);
        QElapsedTimer reloj;
        reloj.start();
        // The backend renames the .tmp file to .pdf only after the job is fully copied, so a file
        // found here is complete. After the wait it returns an empty string.
        while (!QFileInfo::exists(pdf) && reloj.elapsed() < esperaMs)
            QThread::msleep(50);
        return QFileInfo::exists(pdf) ? pdf : QString();
    }

    // The jobs the printers have written so far, by number.
    QStringList Trabajos() const
    {
        return QDir(Salidas()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

private:
    QString Ruta(const QString& nombre) const { return FDir.filePath(nombre); }

    void Escribir(const QString& nombre, const QByteArray& texto) const
    {
        QFile f(Ruta(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << nombre.toStdString();
        f.write(texto);
    }

    static sockaddr_in Local(int puerto)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(puerto));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    static int PuertoLibre()
    {
        // Binding to port 0 makes the kernel pick a free port, which getsockname reads back. The
        // result is -1 if socket, bind or getsockname fails.
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = Local(0);
        socklen_t largo = sizeof a;
        int puerto = -1;
        if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) == 0)
            puerto = ntohs(a.sin_port);
        if (s >= 0)
            close(s);
        return puerto;
    }

    static bool Escucha(int puerto)
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = Local(puerto);
        // A successful connect means some process is listening on the port.
        const bool si = s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        if (s >= 0)
            close(s);
        return si;
    }

    void Arrancar()
    {
        // A port free now; another process may take it first, then the next try has another.
        const int puerto = PuertoLibre();
        if (puerto <= 0) {
            FMotivo = QStringLiteral("no free port");
            return;
        }
        // Rewritten on each attempt so the Listen line carries that attempt's port. The "abierta"
        // policy lets any client run any operation.
        Escribir("conf/cupsd.conf", QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                                   "DefaultPolicy abierta\n"
                                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                   "<Policy abierta>\n  <Limit All>\n    Order allow,deny\n"
                                                   "    Allow all\n  </Limit>\n</Policy>\n")
                                        .arg(puerto)
                                        .toUtf8());
        FCupsd.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, so QProcess tracks the daemon itself rather than a
        // parent that exits.
        FCupsd.start(Programa(), {QStringLiteral("-f"), QStringLiteral("-c"), Ruta("conf/cupsd.conf"),
                                  QStringLiteral("-s"), Ruta("conf/cups-files.conf")});
        if (!FCupsd.waitForStarted()) {
            FMotivo = FCupsd.errorString();
            return;
        }
        QElapsedTimer reloj;
        reloj.start();
        // The wait ends early if cupsd exits, for example when another process took the port
        // first.
        while (FCupsd.state() == QProcess::Running && reloj.elapsed() < 15000) {
            if (Escucha(puerto)) {
                FServidor = QStringLiteral("127.0.0.1:%1").arg(puerto);
                return;
            }
            QThread::msleep(100);
        }
        // The process output and the error log both go into the reason, so a skipped test can show
        // why cupsd did not start.
        FMotivo = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(FCupsd.readAll()) + Registro();
        // The process is killed and reaped so that FCupsd can be started again on the next
        // attempt.
        if (FCupsd.state() != QProcess::NotRunning) {
            FCupsd.kill();
            FCupsd.waitForFinished();
        }
    }

    QTemporaryDir FDir;
    QProcess FCupsd;
    // Empty until cupsd answers; Listo(), the environment changes and their restoration all depend
    // on it.
    QString FServidor;
    QString FMotivo;
    QByteArray FAntes;
    bool FHabia = false;
};

} // namespace veq::test
