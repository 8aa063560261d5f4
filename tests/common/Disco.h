#pragma once
// Real disks that fail as a user's can: a small tmpfs that fills up, one that
// is read-only, and a limit on the size of the files this process writes.
// Mounting needs the right to (root in CI); where it is missing, Montado() is
// false and the test says so and skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace veq::test {

class TmpfsMontado {
public:
    // `opciones` as for mount(8): "size=64k", "ro"...
    TmpfsMontado(const QString& carpeta, const char* opciones) : FCarpeta(QFile::encodeName(carpeta))
    {
        QDir().mkpath(carpeta);
        FMontado = ::mount("tmpfs", FCarpeta.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opciones) == 0;
    }
    ~TmpfsMontado()
    {
        if (FMontado)
            ::umount2(FCarpeta.constData(), MNT_DETACH);
    }
    TmpfsMontado(const TmpfsMontado&) = delete;
    TmpfsMontado& operator=(const TmpfsMontado&) = delete;

    bool Montado() const { return FMontado; }
    // From now on nothing can be written there.
    bool SoloLectura()
    {
        return ::mount(nullptr, FCarpeta.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }
    // Writes a file until the disk is full.
    void Llenar()
    {
        QFile relleno(QString::fromLocal8Bit(FCarpeta) + QStringLiteral("/relleno"));
        if (!relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray bloque(4096, 'x');
        while (relleno.write(bloque) == bloque.size()) {
        }
    }

private:
    QByteArray FCarpeta;
    bool FMontado = false;
};

// While alive, no file this process writes may grow past `bytes`: a write
// beyond fails with EFBIG instead of the signal ending the process.
class LimiteTamano {
public:
    explicit LimiteTamano(rlim_t bytes)
    {
        FSenal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FAntes);
        rlimit nuevo = FAntes;
        nuevo.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteTamano()
    {
        ::setrlimit(RLIMIT_FSIZE, &FAntes);
        std::signal(SIGXFSZ, FSenal);
    }
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit FAntes {};
    void (*FSenal)(int) = nullptr;
};

} // namespace veq::test
