#pragma once
// Loading pictures and icons from files. Files from Windows are often misnamed,
// so the content decides the picture format.
#include <QImage>
#include <QString>
#include <QHash>
#include <QStringList>

namespace veq {

// Raises EFOpenError when the file cannot be opened (missing, a folder) and
// EInvalidGraphic when it holds no picture we can read.
QImage LoadPictureFile(const QString& path);
// An icon (.ico content) at the given size, the closest frame of the file
// scaled to it. Raises like LoadPictureFile; any other picture format is no icon.
QImage LoadIconFile(const QString& path, int size = 16);

// Icons read once per file while this lives: the same file asked for again
// gives the picture read the first time, its pixels shared, and whether a
// file exists is asked of the disk once. A menu names a few icons many times.
class TIconCache {
public:
    // LoadIconFile(path, size), raising as it does; a failed read is not kept.
    QImage Load(const QString& path, int size = 16);
    // The file exists and is no folder.
    bool Exists(const QString& path);

private:
    QHash<QString, QImage> FIcons;
    QHash<QString, bool> FExists;
};

// Decodes the pictures on a worker thread ahead of their use, so start-up
// overlaps decoding with other work. The next LoadPictureFile of such a path
// takes that picture, or raises its error, in its own place; later ones read
// the file again. An empty path is skipped.
void PrefetchPictures(const QStringList& paths);
// Forgets prefetched pictures nobody took (start-up ended early).
void ForgetPrefetchedPictures();

} // namespace veq
