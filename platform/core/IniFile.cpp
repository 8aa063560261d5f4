/*
 * Parses an ini file once into a map from lower-cased section names to maps from lower-cased keys
 * to trimmed values. ReadString and SectionExists then answer from that map without touching the
 * disk.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Trim.h"

#include <QFile>

namespace veq {

TMemIniFile::TMemIniFile(const QString& fileName) : FFileName(fileName)
{
    QFile file(fileName);
    // A missing or unreadable file leaves FSections empty, so every ReadString returns its
    // default.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = DecodeCp1252(file.readAll());
    QHash<QString, QString>* current = nullptr;
    int pos = 0;
    const int n = text.size();
    // Testing pos <= n lets a last line without a line break be read. At pos == n the line is
    // empty and is skipped.
    while (pos <= n) {
        int end = pos;
        while (end < n && text.at(end) != '\r' && text.at(end) != '\n')
            ++end;
        const QString line = Trim(text.mid(pos, end - pos));
        // A CR LF pair counts as one break, and a lone CR or LF also ends a line.
        if (end < n && text.at(end) == '\r' && end + 1 < n && text.at(end + 1) == '\n')
            ++end;
        pos = end + 1;

        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']') && line.size() >= 2) {
            const QString name = Trim(line.mid(1, line.size() - 2)).toLower();
            // A repeated section counts with its own keys only.
            current = &FSections[name];
            current->clear();
            continue;
        }
        const int eq = line.indexOf('=');
        // Lines before any section header and lines without '=' are dropped. A repeated key
        // overwrites the earlier one, so the last value wins.
        if (eq < 0 || !current)
            continue;
        current->insert(Trim(line.left(eq)).toLower(), Trim(line.mid(eq + 1)));
    }
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const auto s = FSections.constFind(section.toLower());
    if (s == FSections.constEnd())
        return def;
    const auto k = s->constFind(ident.toLower());
    if (k == s->constEnd())
        return def;
    return *k;
}

bool TMemIniFile::SectionExists(const QString& section) const { return FSections.contains(section.toLower()); }

} // namespace veq
