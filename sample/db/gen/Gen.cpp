/*
 * Turns values into SQL literal text and writes one INSERT line per row to a table's file. It also
 * rounds figures to whole pesos, treating amounts under a thousand as zero and splitting totals
 * into direct and accepted parts.
 */
#include "Gen.h"

#include <cmath>

namespace gen {

std::string Quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        // A quote inside the text is doubled so it stays inside the literal: it's becomes 'it''s'.
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

std::string Money(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::round(value * 100) / 100);
    return buf;
}

std::string Int(long long value) { return std::to_string(value); }

void Table::Row(const std::vector<std::string>& values)
{
    std::string line = "insert into " + FName + " values (";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            line += ", ";
        line += values[i];
    }
    line += ");\n";
    std::fputs(line.c_str(), FOut);
}

} // namespace gen

namespace gen {

long long Pesos(double value)
{
    const long long v = std::llround(value);
    return (v > -1000 && v < 1000) ? 0 : v;
}

std::pair<long long, long long> DirectAndAccepted(long long total, double accepted)
{
    const long long aceptado = Pesos(double(total) * accepted);
    const long long directo = total - aceptado;
    // A direct part under a thousand moves entirely to accepted. Total 5000 at 0.9 gives accepted
    // 4500, direct 500, so the result is {0, 5000}.
    if (directo != Pesos(double(directo)))
        return {0, total};
    return {directo, aceptado};
}

} // namespace gen
