#pragma once
// The bytes of a one-frame Windows icon (.ico) of a picture: 32-bit colour with
// its alpha and the 1-bit transparency mask. Written here rather than by Qt's
// writer, whose mask rows carry leftover memory in their padding: the same
// picture gives the same bytes on every build.
#include <QByteArray>
#include <QImage>

namespace genassets {

// The picture must be at most 256 pixels each way.
QByteArray Ico(const QImage& picture);

} // namespace genassets
