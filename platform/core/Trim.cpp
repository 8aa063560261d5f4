/*
 * Trims by moving two indices inward past codes up to the space, then copying the middle.
 */
#include "platform/core/Trim.h"

namespace veq {

QString Trim(const QString& s)
{
    int begin = 0;
    int end = s.size();
    while (begin < end && s.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= ' ')
        --end;
    return s.mid(begin, end - begin);
}

} // namespace veq
