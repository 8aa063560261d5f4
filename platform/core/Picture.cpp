#include "platform/core/Picture.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace veq {

namespace {

void OpenOrRaise(QFile& file)
{
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo \"%1\".").arg(file.fileName()));
}

} // namespace

QImage LoadPictureFile(const QString& path)
{
    QFile file(path);
    OpenOrRaise(file);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("El archivo \"%1\" no contiene una imagen válida.").arg(path));
    return image;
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

} // namespace veq
