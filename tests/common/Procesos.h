#pragma once
// Processes and their environment, for the tests of what ended viewers leave
// behind and of where they put things.
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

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
