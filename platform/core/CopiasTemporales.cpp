#include "platform/core/CopiasTemporales.h"

#include "platform/core/Conversor.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QUuid>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace veq {

namespace {
QStringList& Hechas()
{
    static QStringList hechas;
    return hechas;
}
} // namespace

QString CarpetaDeCopias() { return QDir::tempPath() + QStringLiteral("/veqviewer-copias-%1").arg(::getuid()); }

QString CarpetaDeCopia()
{
    const QString sub = CarpetaPrivadaBajo(CarpetaDeCopias(), QStringLiteral("%1-%2").arg(::getpid()).arg(QUuid::createUuid().toString(QUuid::Id128)));
    if (Hechas().isEmpty())
        // the program that opened a copy may still hold it: it loses only the name
        qAddPostRoutine([] {
            for (const QString& carpeta : Hechas())
                QDir(carpeta).removeRecursively();
            Hechas().clear();
        });
    Hechas().append(sub);
    return sub;
}

void BorrarCopiasAnteriores()
{
    QDir carpeta(CarpetaDeCopias());
    if (!carpeta.exists())
        return;
    CarpetaPrivada(carpeta.path());
    for (const QString& nombre : carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        bool ok = false;
        const qint64 pid = nombre.left(nombre.indexOf(QLatin1Char('-'))).toLongLong(&ok);
        // older copies, made before folders were named after their viewer, go too
        if (!ok || pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            QDir(carpeta.filePath(nombre)).removeRecursively();
    }
}

} // namespace veq
