/*
 * Turns doubles, floats, scaled integers, dates and times into display text under the current
 * locale. DatePart reverses DateTimeToText by parsing with the same date and time formats.
 */
#include "platform/sql/FieldText.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace veq {

namespace {
QChar decimalPoint()
{
    const QString p = QLocale().decimalPoint();
    // An empty separator from the locale falls back to '.'; only the first character is used.
    return p.isEmpty() ? QChar('.') : p.at(0);
}
} // namespace

namespace {
template <class T>
QString shortestText(T value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[400];
    const T mag = std::fabs(value);
    // Zero and magnitudes from 1e-5 up to below 1e15 use fixed notation, anything else the general
    // form; to_chars with no precision gives the shortest digits that read back exactly, e.g. 0.1
    // gives "0.1" and 1e20 gives "1e+20".
    const auto format = (mag == 0 || (mag >= T(1e-5) && mag < T(1e15))) ? std::chars_format::fixed : std::chars_format::general;
    const auto res = std::to_chars(buf, buf + sizeof buf, value, format);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    const QChar point = decimalPoint();
    if (point != '.')
        text.replace('.', point);
    return text;
}
} // namespace

QString FloatToText(double value) { return shortestText(value); }

QString FloatToText(float value) { return shortestText(value); }

QString ScaledToText(int64_t value, int scale)
{
    if (scale >= 0) {
        QString text = QString::number(value);
        // A non-negative scale appends zeros: 12 with scale 2 gives "1200".
        for (int i = 0; i < scale; ++i)
            text += '0';
        return text;
    }
    const bool negative = value < 0;
    // Magnitude as unsigned so the most negative value survives.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    QString digits = QString::number(mag);
    const int places = -scale;
    // Left-pads so at least one digit precedes the point: 5 with scale -3 gives digits "0005" and
    // text "0.005".
    if (digits.size() <= places)
        digits = QString(places - digits.size() + 1, '0') + digits;
    QString text = digits.left(digits.size() - places) + decimalPoint() + digits.right(places);
    return negative ? '-' + text : text;
}

QString ShortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // Only when no four-digit year is present, e.g. "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString TimeFormat()
{
    QString f = QLocale().timeFormat(QLocale::ShortFormat);
    // Seconds go after the minutes only when absent, e.g. "HH:mm" becomes "HH:mm:ss".
    if (!f.contains(QLatin1String("ss")))
        f.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return f;
}

QString DateTimeToText(const QDate& date, const QTime& time)
{
    const QLocale locale;
    QString text = locale.toString(date, ShortDateFormat());
    // Both an invalid time and exact midnight leave the time out.
    if (time.isValid() && time != QTime(0, 0))
        text += ' ' + locale.toString(time, TimeFormat());
    return text;
}

QString DatePart(const QString& text)
{
    const QLocale locale;
    const QString dateFormat = ShortDateFormat();
    // A text that is a whole date has no time part and is returned unchanged.
    if (locale.toDate(text, dateFormat).isValid())
        return text;
    // Either format may hold blanks of its own: try every blank as the one between them.
    const QString timeFormat = TimeFormat();
    // Each blank in turn is taken as the split; the first where the left side is a date and the
    // right side a time wins.
    for (int i = text.indexOf(' '); i >= 0; i = text.indexOf(' ', i + 1))
        if (locale.toDate(text.left(i), dateFormat).isValid() && locale.toTime(text.mid(i + 1), timeFormat).isValid())
            return text.left(i);
    return QString();
}

} // namespace veq
