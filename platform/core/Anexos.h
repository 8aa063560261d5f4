#pragma once
// The attachments of a document: the files of its folder whose names begin
// with the document's name without its extension and end in .doc, .xls, .jpg
// or .bmp.
#include <QString>
#include <QStringList>
#include <optional>

namespace veq {

// The base of the masks: the file name with every occurrence of its extension
// (from the last dot on, as written) removed, case-sensitively.
QString BaseAnexos(const QString& archivo);

// File names (not paths) of the attachments of `archivo`, in its folder only,
// matched without regard to case and sorted in the locale's order without
// regard to case; nullopt when the folder cannot be searched.
std::optional<QStringList> ListarAnexos(const QString& archivo);

// File-mask matching: '*' any run of characters, '?' any one, letters
// compared without regard to case.
bool CoincideMascara(const QString& nombre, const QString& mascara);

} // namespace veq
