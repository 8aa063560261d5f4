/*
 * Converts between Windows-1252 bytes and UTF-16 characters. Bytes 0x80..0x9F go through the
 * 32-entry table kHigh, and every other byte is its own code point. Encoding searches that table
 * for a matching entry.
 */
#include "platform/core/Cp1252.h"

namespace veq {

namespace {
// 0x80..0x9F; the five holes of the code page map to the same C1 control.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QChar Cp1252ToChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString DecodeCp1252(const char* data, int size)
{
    // Every position is written by the loop below, so no uninitialized character is left. An empty
    // input gives an empty string.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (int i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // This is the same mapping as Cp1252ToChar, written inline. For example, byte 0x41 gives
        // U+0041 and byte 0xE9 gives U+00E9.
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray EncodeCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char mapped = '?';
        // A linear search of the 32 entries; the first match gives the byte 0x80 + i.
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

} // namespace veq
