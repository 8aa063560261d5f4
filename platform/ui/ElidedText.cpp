#include "platform/ui/ElidedText.h"

#include <algorithm>

namespace veq {

QString ElidedLine(const QFontMetrics& metrics, const QString& text, int width, int flags)
{
    width = std::max(width, 0);
    // A character takes a pixel at least (a few take none): past that many,
    // nothing of the text can show.
    const qsizetype room = qsizetype(width) + 1;
    if (text.size() <= room)
        return metrics.elidedText(text, Qt::ElideRight, width, flags);
    QString start = text.left(room);
    if (start.back().isHighSurrogate())
        start.chop(1);
    // ends in "…" even where the start fits, being of characters that take no room
    return metrics.elidedText(start + QChar(0x2026), Qt::ElideRight, width, flags);
}

} // namespace veq
