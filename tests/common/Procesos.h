#pragma once
// Processes and their environment, for the tests of what ended viewers leave
// behind and of where they put things.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <unistd.h>

namespace veq::test {

// The pid of a process that has ended, taken while it ran (QProcess gives 0
// once it has ended).
inline qint64 PidTerminado()
{
    QProcess p;
    p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    EXPECT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    EXPECT_GT(pid, 0);
    p.kill();
    EXPECT_TRUE(p.waitForFinished());
    return pid;
}

// The socket by which the office `pid` keeps a second office off its profile
// (LibreOffice's "SingleOfficeIPC" pipe), found among the sockets it holds;
// empty while it holds none.
inline QString TuberiaDelPerfil(qint64 pid)
{
    QSet<QByteArray> suyos;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char destino[64] = {};
        const QByteArray enlace = QFile::encodeName(fds + QLatin1Char('/') + fd);
        const ssize_t n = ::readlink(enlace.constData(), destino, sizeof destino - 1);
        const QByteArray texto(destino, n > 0 ? int(n) : 0);
        if (texto.startsWith("socket:[") && texto.endsWith(']'))
            suyos.insert(texto.mid(8).chopped(1));
    }
    QFile tabla(QStringLiteral("/proc/net/unix"));
    if (!tabla.open(QIODevice::ReadOnly))
        return {};
    // Num RefCount Protocol Flags Type St Inode Path
    for (const QByteArray& linea : tabla.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.simplified().split(' ');
        if (campos.size() >= 8 && suyos.contains(campos[6]) && campos[7].contains("_SingleOfficeIPC_"))
            return QFile::decodeName(campos[7]);
    }
    return {};
}

// A variable of this process's environment, set (or, without a value, unset)
// while this lives.
class Entorno {
public:
    Entorno(const char* nombre, const QString& valor) : Entorno(nombre)
    {
        qputenv(nombre, QFile::encodeName(valor));
    }
    explicit Entorno(const char* nombre)
        : FNombre(nombre), FAntes(qgetenv(nombre)), FHabia(qEnvironmentVariableIsSet(nombre))
    {
        qunsetenv(nombre);
    }
    ~Entorno() { FHabia ? qputenv(FNombre, FAntes) : qunsetenv(FNombre); }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

private:
    const char* FNombre;
    QByteArray FAntes;
    bool FHabia;
};

} // namespace veq::test
