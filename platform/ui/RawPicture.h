#pragma once
// The program's own small pictures, built into it as raw pixels (tools/rawpic),
// so that showing them needs no image decoder.
#include <QPixmap>
#include <QString>

namespace veq {

// The resource's picture, read once per run; a null pixmap when it is missing
// or not in that form.
QPixmap RawPixmap(const QString& resource);

} // namespace veq
