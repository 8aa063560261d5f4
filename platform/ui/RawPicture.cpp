/*
 * Reads pictures stored as raw pixels in Qt resources and caches each result by resource name for
 * the rest of the run, failures included.
 */
#include "platform/ui/RawPicture.h"

#include <QHash>
#include <QImage>
#include <QResource>
#include <cstdint>
#include <cstring>

namespace veq {

namespace {

QPixmap Read(const QString& resource)
{
    const QByteArray data = QResource(resource).uncompressedData();
    uint32_t size[2] = {0, 0};
    // The data holds a 4-byte tag, then width and height as two native-order 32-bit integers, then
    // 4 bytes per pixel.
    if (data.size() < 12 || !data.startsWith("VRAW"))
        return QPixmap();
    std::memcpy(size, data.constData() + 4, sizeof size);
    const qsizetype pixels = qsizetype(size[0]) * qsizetype(size[1]);
    // Rejects sizes over 4096 and data that is not exactly 12 + width × height × 4 bytes long; a
    // 16 × 16 picture needs 1036.
    if (size[0] == 0 || size[1] == 0 || size[0] > 4096 || size[1] > 4096 || data.size() != 12 + pixels * 4)
        return QPixmap();
    const QImage image(reinterpret_cast<const uchar*>(data.constData() + 12), int(size[0]), int(size[1]),
                       qsizetype(size[0]) * 4, QImage::Format_ARGB32_Premultiplied);
    // The image only points into data's buffer, so it is copied before data goes out of scope.
    return QPixmap::fromImage(image.copy());
}

} // namespace

QPixmap RawPixmap(const QString& resource)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(resource);
    if (it == cache.end())
        it = cache.insert(resource, Read(resource));
    return *it;
}

} // namespace veq
