#pragma once
// In-memory ini file, read whole once when created and never written. A missing
// file reads as empty. The text is 8-bit Windows-1252.
#include <QHash>
#include <QString>

namespace veq {

class TMemIniFile {
public:
    explicit TMemIniFile(const QString& fileName);

    QString FileName() const { return FFileName; }
    // Section and key are compared without regard to case.
    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    bool SectionExists(const QString& section) const;

private:
    QString FFileName;
    QHash<QString, QHash<QString, QString>> FSections; // lower-case names
};

} // namespace veq
