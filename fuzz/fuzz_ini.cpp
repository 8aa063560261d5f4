// The ini file of help texts, read from a real file as the program reads it.
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where the system has it: a file per run on disk would be most of the time.
    static const QString path =
        QDir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
            .filePath(QStringLiteral("veq-fuzz-%1.ini").arg(getpid()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const veq::TMemIniFile ini(path);
    // The help lookups of the screens, and a key that may be in any section.
    for (int n = 1; n <= 15; ++n)
        ini.ReadString(QStringLiteral("Ayuda"), QString::number(n), QStringLiteral("No hay ayuda disponible"));
    ini.ReadString(QStringLiteral("ayuda"), QString(), QString());
    ini.SectionExists(QStringLiteral("Ayuda"));
    return 0;
}
