#pragma once
#include <QString>

namespace veq {

// Without leading and trailing blanks and control characters (all codes up to
// the space), as the configuration's values are trimmed.
QString Trim(const QString& s);

} // namespace veq
