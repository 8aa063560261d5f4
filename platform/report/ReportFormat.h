#pragma once
// Number formats of report columns: Delphi-style patterns of '#', '0', ',' and '.'
// ("#,##0.00"), shown with the separators of the user's locale.
#include <QLocale>
#include <QString>

namespace veq {

struct TNumberFormat {
    bool Grouping = false;
    int Decimals = 0;
};

// False when the pattern is not one we know; `out` is then left alone.
bool ParseNumberFormat(const QString& pattern, TNumberFormat* out);
// Formats with a pattern that ParseNumberFormat accepts (others show the bare number).
QString FormatNumber(double value, const QString& pattern, const QLocale& locale = QLocale());

} // namespace veq
