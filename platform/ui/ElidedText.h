#pragma once
// One line of text cut with "…" at the right where it is wider than the room
// it is shown in; measured only as far as the room can hold, so a text of any
// length costs as little as one that fits.
#include <QFontMetrics>
#include <QString>

namespace veq {

// The whole text when it fits `width` pixels, else its start and "…"; `flags`
// as QFontMetrics::elidedText takes them (Qt::TextShowMnemonic for "&").
QString ElidedLine(const QFontMetrics& metrics, const QString& text, int width, int flags = 0);

} // namespace veq
