#pragma once
// Folders of the user's own (PoliticaCarpetas.h): mode 0700, not a link, made
// by the user, nobody else may write in them. Under a place others may write in
// (the temporary folder) a name can be taken first by someone else; a private
// folder of a unique name beside it is used then, and what ended viewers of
// this host left under such names goes at the next start.
#include "platform/core/Exception.h"

#include <QString>

namespace veq {

// A folder that cannot be had as one of the user's own; the message names the
// folder and the reason.
class ECarpetaError : public Exception { using Exception::Exception; };

// `ruta`, created with mode 0700 (and set to it when it exists). It must be a
// folder of the user's own: not a link, nobody else may write in it.
QString CarpetaPrivada(const QString& ruta);
// `base` and each folder of `relativa` under it, each checked (and made) as
// CarpetaPrivada does; returns the whole path.
QString CarpetaPrivadaBajo(const QString& base, const QString& relativa);

// `lugar`/`nombre` made as CarpetaPrivada does; when that name is not the
// user's own, a private folder "`nombre`-<mark>-XXXXXX" beside it, said once on
// the error output. The same folder for the whole run.
QString CarpetaPropiaEn(const QString& lugar, const QString& nombre);
// Removes the folders "`nombre`-<mark>-..." of the user's own in `lugar`
// whose viewer, one of this host's, has ended.
void BorrarSustitutasDeTerminados(const QString& lugar, const QString& nombre);
// Removes the folders "`prefijo`<mark>..." in `carpeta` whose viewer, one of
// this host's, has ended.
void BorrarDeTerminados(const QString& carpeta, const QString& prefijo);

// This viewer's mark ("<pid>-<domain>"), which begins the names of what it
// makes for itself where other viewers look.
QString MarcaDelVisor();
// `nombre` begins with the mark of a viewer of this host that has ended.
bool DeVisorTerminado(const QString& nombre);

} // namespace veq
