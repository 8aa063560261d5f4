/*
 * Formats report numbers from Delphi-style patterns. ParseNumberFormat reduces a pattern to a
 * grouping flag and a count of decimals, and FormatNumber hands both to a copy of the QLocale.
 */
#include "platform/report/ReportFormat.h"

#include <cmath>

namespace veq {

bool ParseNumberFormat(const QString& pattern, TNumberFormat* out)
{
    static const QString allowed = QStringLiteral("#,0.");
    // For example, "#,##0.00" gives grouping and 2 decimals. '#' and '0' count alike before the
    // point, and only '0' is allowed after it, so "0.#" is rejected.
    if (pattern.isEmpty() || !pattern.contains('0'))
        return false;
    TNumberFormat f;
    bool afterPoint = false;
    for (QChar c : pattern) {
        if (!allowed.contains(c))
            return false;
        if (c == '.') {
            if (afterPoint)
                return false;
            afterPoint = true;
        } else if (afterPoint) {
            if (c != '0')
                return false;
            ++f.Decimals;
        } else if (c == ',') {
            f.Grouping = true;
        }
    }
    *out = f;
    return true;
}

QString FormatNumber(double value, const QString& pattern, const QLocale& locale)
{
    TNumberFormat f;
    if (!ParseNumberFormat(pattern, &f))
        return locale.toString(value);
    QLocale l = locale;
    // Turning the locale's group separator on or off is the only effect the ',' has.
    l.setNumberOptions(f.Grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = l.toString(value, 'f', f.Decimals);
    // A value that rounds to zero shows without a sign.
    const double scale = std::pow(10.0, f.Decimals);
    // For example, -0.004 with two decimals scales to 0.4, which rounds to 0, so it prints "0.00"
    // instead of "-0.00".
    if (std::signbit(value) && std::round(std::fabs(value) * scale) == 0)
        text = l.toString(0.0, 'f', f.Decimals);
    return text;
}

} // namespace veq
