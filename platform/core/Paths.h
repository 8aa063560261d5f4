#pragma once
// Where the program's files live: everything is under the program's folder, and
// a configured file value contributes only its file-name part.
#include <QString>

namespace veq {

// Absolute path of the program file (the executable), unless a test set another.
QString ProgramFile();
// Folder of the program file, with a trailing '/'.
QString ProgramFolder();
// Tests point the program at a fixture deployment; empty restores the real one.
void SetProgramFile(const QString& path);

// What follows the last '\', '/' or ':' of a configured value.
QString FileNamePart(const QString& value);
// The path with its extension (from the last '.' of the file name) replaced.
QString ChangeFileExt(const QString& path, const QString& ext);
// The path itself when it exists; otherwise an entry of its folder whose name
// equals its file name without regard to letter case (files come from Windows);
// otherwise the path unchanged.
QString ResolveFileName(const QString& path);
// The file name's extension, dot included, with only the letters a to z
// upper-cased (how the screens compare ".DOC", ".XLS", ".JPG", ".BMP").
QString UpperCaseExt(const QString& path);
// ProgramFolder() + folder + "/" + FileNamePart(value), resolved as above.
QString ProgramSubPath(const QString& folder, const QString& value);

} // namespace veq
