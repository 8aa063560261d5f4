#pragma once
// Loading pictures and icons from files. Files from Windows are often misnamed,
// so the content decides the picture format.
#include <QImage>
#include <QString>

namespace veq {

// Raises EFOpenError when the file cannot be opened (missing, a folder) and
// EInvalidGraphic when it holds no picture we can read.
QImage LoadPictureFile(const QString& path);
// An icon (.ico content) at the given size, the closest frame of the file
// scaled to it. Raises like LoadPictureFile; any other picture format is no icon.
QImage LoadIconFile(const QString& path, int size = 16);

} // namespace veq
