#pragma once
// Windows-1252, the 8-bit code page of the configuration files and of the
// database text. Decoded once, where the bytes are read.
#include <QByteArray>
#include <QString>

namespace veq {

QChar Cp1252ToChar(unsigned char byte);
QString DecodeCp1252(const char* data, int size);
inline QString DecodeCp1252(const QByteArray& bytes) { return DecodeCp1252(bytes.constData(), bytes.size()); }
// Characters the code page lacks become '?'.
QByteArray EncodeCp1252(const QString& text);

} // namespace veq
