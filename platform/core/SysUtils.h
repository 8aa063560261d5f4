#pragma once
// Text to number conversions that fail the way the forms expect: with an
// EConvertError naming the text.
#include <QString>
#include <cstdint>

namespace veq {

// Decimal text, optionally signed; raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const QString& text);

} // namespace veq
