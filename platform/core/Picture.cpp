/*
 * Decodes picture and icon files into QImages and raises EFOpenError or EInvalidGraphic on
 * failure. PrefetchPictures starts one thread per new path, and each thread decodes into a shared
 * map guarded by a mutex. LoadPictureFile waits on the condition variable while its path is still
 * being decoded, then takes and removes the result; for any other path it decodes on the calling
 * thread. Worker threads are joined by ForgetPrefetchedPictures, by a post routine run when the
 * application object is destroyed, and by the shared state's destructor. TIconCache keeps icons
 * keyed by size and path, and existence answers keyed by path.
 */
#include "platform/core/Picture.h"

#include "platform/core/Exception.h"
#include "platform/core/MotivoSistema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace veq {

namespace {

void OpenOrRaise(QFile& file)
{
    // A folder is refused here explicitly, so it raises the same EFOpenError as a missing file,
    // with its reason from NoSePuedeAbrirArchivo.
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(NoSePuedeAbrirArchivo(file.fileName()));
}

// The format of the usual pictures told by their first bytes; Qt tells the
// others, which loads and asks every image plugin (the SVG one with its library).
QByteArray FormatoPorContenido(QFile& file)
{
    // peek does not move the read position, so the reader still starts at the first byte.
    const QByteArray inicio = file.peek(8);
    if (inicio.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (inicio.startsWith("BM"))
        return "bmp";
    if (inicio.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (inicio.startsWith("GIF8"))
        return "gif";
    return {};
}

QImage DecodePictureFile(const QString& path)
{
    QFile file(path);
    OpenOrRaise(file);
    const QByteArray formato = FormatoPorContenido(file);
    QImageReader reader(&file, formato);
    // With no signature recognised, the reader asks the plugins to judge the content instead of
    // relying on the file's suffix.
    if (formato.isEmpty())
        reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("El archivo \"%1\" no contiene una imagen válida.").arg(path));
    return image;
}

// Holds the result for one path. Done becomes true only after the worker has stored Image or
// Error.
struct TPrefetched {
    bool Done = false;
    QImage Image;
    std::exception_ptr Error;
};

struct TPrefetch {
    std::mutex Mutex;
    std::condition_variable Decoded;
    std::map<QString, TPrefetched> Pictures;
    std::vector<std::thread> Workers;

    // The threads are moved out under the lock and joined outside it. Each worker locks Mutex to
    // store its result, so joining while holding the lock would wait forever.
    void JoinAll()
    {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(Mutex);
            workers.swap(Workers);
        }
        for (std::thread& t : workers)
            t.join();
    }
    ~TPrefetch() { JoinAll(); }
};

TPrefetch& Prefetch()
{
    // There is one shared state per process, and its destructor joins any threads still running at
    // static destruction.
    static TPrefetch prefetch;
    return prefetch;
}

} // namespace

void PrefetchPictures(const QStringList& paths)
{
    TPrefetch& pf = Prefetch();
    QStringList wanted;
    {
        std::lock_guard<std::mutex> lock(pf.Mutex);
        for (const QString& path : paths)
            if (!path.isEmpty() && pf.Pictures.emplace(path, TPrefetched()).second)
                wanted << path;
        if (wanted.isEmpty())
            return;
        // Image plugins must not outlive the application object.
        static const bool joinAtExit = [] {
            qAddPostRoutine([] { Prefetch().JoinAll(); });
            return true;
        }();
        (void)joinAtExit;
        // One thread each: the start-up needs them a few milliseconds apart.
        for (const QString& path : wanted)
            pf.Workers.emplace_back([&pf, path] {
                TPrefetched result;
                try {
                    result.Image = DecodePictureFile(path);
                } catch (...) {
                    result.Error = std::current_exception();
                }
                result.Done = true;
                std::lock_guard<std::mutex> lock(pf.Mutex);
                const auto it = pf.Pictures.find(path);
                if (it != pf.Pictures.end())
                    it->second = std::move(result);
                // notify_all wakes every waiter, and each waiter looks up its own path again.
                pf.Decoded.notify_all();
            });
    }
}

void ForgetPrefetchedPictures()
{
    TPrefetch& pf = Prefetch();
    // Workers are joined first, so none of them writes into the map after it is cleared.
    pf.JoinAll();
    std::lock_guard<std::mutex> lock(pf.Mutex);
    pf.Pictures.clear();
}

QImage LoadPictureFile(const QString& path)
{
    TPrefetch& pf = Prefetch();
    std::unique_lock<std::mutex> lock(pf.Mutex);
    for (;;) {
        const auto it = pf.Pictures.find(path);
        if (it == pf.Pictures.end())
            break;
        if (!it->second.Done) {
            // wait releases the lock while sleeping, and any finished decode wakes it.
            pf.Decoded.wait(lock);
            continue; // looked up again: another caller may have taken it
        }
        TPrefetched taken = std::move(it->second);
        pf.Pictures.erase(it);
        // The lock is released before rethrowing or returning, so other callers are not held up by
        // this one.
        lock.unlock();
        if (taken.Error)
            std::rethrow_exception(taken.Error);
        return taken.Image;
    }
    lock.unlock();
    // Reached when the path was not prefetched or an earlier call already took it; the file is
    // then decoded here each time.
    return DecodePictureFile(path);
}

QImage LoadIconFile(const QString& path, int size)
{
    QFile file(path);
    OpenOrRaise(file);
    QImageReader reader(&file, "ico");
    QImage best;
    if (reader.canRead()) {
        // Several frames: take the one nearest the size asked for.
        const int count = qMax(1, reader.imageCount());
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !reader.jumpToImage(i))
                break;
            const QImage frame = reader.read();
            if (frame.isNull())
                continue;
            // Nearness is measured by width alone, and on a tie the earlier frame stays. For
            // example, with size 16 and frames 32, 16 and 48 wide, the 16 wide frame is chosen.
            if (best.isNull() || qAbs(frame.width() - size) < qAbs(best.width() - size))
                best = frame;
        }
    }
    if (best.isNull())
        throw EInvalidGraphic(QStringLiteral("El archivo \"%1\" no es un icono válido.").arg(path));
    if (best.size() != QSize(size, size))
        best = best.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return best;
}

QImage TIconCache::Load(const QString& path, int size)
{
    // The key joins size and path, for example "16:/x/a.ico", so one file asked for at two sizes
    // is cached twice.
    const QString key = QString::number(size) + QLatin1Char(':') + path;
    const auto it = FIcons.constFind(key);
    if (it != FIcons.constEnd())
        return *it;
    const QImage icon = LoadIconFile(path, size);
    // This line is reached only when LoadIconFile returned, so a read that throws leaves no entry
    // and is tried again next time.
    FIcons.insert(key, icon);
    return icon;
}

bool TIconCache::Exists(const QString& path)
{
    const auto it = FExists.constFind(path);
    if (it != FExists.constEnd())
        return *it;
    const QFileInfo info(path);
    // The answer is kept for the cache's lifetime, so a file created or removed later is not
    // noticed.
    const bool exists = info.exists() && !info.isDir();
    FExists.insert(path, exists);
    return exists;
}

} // namespace veq
