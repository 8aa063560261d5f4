/*
 * Locates the program's executable and its folder, with a process-wide override for tests, and
 * builds paths under that folder from configured values. FileNamePart strips any Windows or Unix
 * folder from a value, and ResolveFileName finds the file when only its letter case differs.
 * ProgramSubPath chains both under ProgramFolder.
 */
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace veq {

namespace {
QString& overridePath()
{
    // This function-local static is set by SetProgramFile; an empty value means there is no
    // override.
    static QString path;
    return path;
}
} // namespace

QString ProgramFile()
{
    if (!overridePath().isEmpty())
        return overridePath();
    // Before the application object exists (the database starts that early).
    if (!QCoreApplication::instance())
        return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QCoreApplication::applicationFilePath();
}

QString ProgramFolder()
{
    QString folder = QFileInfo(ProgramFile()).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

void SetProgramFile(const QString& path)
{
    // The path is made absolute at once, against the working directory of this moment, so a later
    // directory change does not move it.
    overridePath() = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString FileNamePart(const QString& value)
{
    int cut = -1;
    for (int i = value.size() - 1; i >= 0; --i) {
        const QChar c = value.at(i);
        // ':' is a separator too, so "C:foo.txt" gives "foo.txt". With no separator, cut stays -1
        // and the whole value is returned.
        if (c == '\\' || c == '/' || c == ':') {
            cut = i;
            break;
        }
    }
    return value.mid(cut + 1);
}

QString ChangeFileExt(const QString& path, const QString& ext)
{
    int slash = path.lastIndexOf('/');
    int dot = path.lastIndexOf('.');
    // When the dot belongs to a folder name or is missing, ext is appended. For example, "/a.b/c"
    // with ".txt" gives "/a.b/c.txt".
    if (dot <= slash)
        return path + ext;
    return path.left(dot) + ext;
}

QString ResolveFileName(const QString& path)
{
    QFileInfo info(path);
    if (info.exists())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty())
        return path;
    QDir dir = info.absoluteDir();
    if (!dir.exists())
        return path;
    // Hidden and system entries are searched too. When several entries differ only by case, the
    // first in listing order wins.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return path;
}

QString ProgramSubPath(const QString& folder, const QString& value)
{
    return ResolveFileName(ProgramFolder() + folder + '/' + FileNamePart(value));
}

QString UpperCaseExt(const QString& path)
{
    const QString name = FileNamePart(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString ext = dot < 0 ? QString() : name.mid(dot);
    // Only ASCII letters change; "é" and other non-ASCII characters stay as they are.
    for (QChar& c : ext)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return ext;
}

} // namespace veq
