/*
 * Converts decimal text to a 32-bit integer, raising EConvertError quoting the text when
 * QString::toInt rejects it.
 */
#include "platform/core/SysUtils.h"

#include "platform/core/Exception.h"

namespace veq {

int32_t StrToInt(const QString& text)
{
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace veq
