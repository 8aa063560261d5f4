#pragma once
// Text of database values as the program shows them, under the user's locale.
#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace veq {

// Shortest text that reads back as the same double; the locale's decimal
// separator, no grouping; exponent form only far from 1.
QString FloatToText(double value);
QString FloatToText(float value); // shortest for the single-precision value
// An integer of the given decimal scale (<= 0) as an exact decimal.
QString ScaledToText(int64_t value, int scale);
// The locale's short date with a four-digit year (two digits lose the century).
QString ShortDateFormat();
// The time of day as DateTimeToText writes it: the short format with seconds.
QString TimeFormat();
// Short date, then the time when it is not midnight.
QString DateTimeToText(const QDate& date, const QTime& time);
// The date part of a text DateTimeToText wrote (all of it when it holds no
// time), as written; empty for a text that is no date.
QString DatePart(const QString& text);

} // namespace veq
