#pragma once
// Folders of the user's own: mode 0700, not a link, made by the user. Under a
// place others may write in (the temporary folder) a name can be taken first
// by someone else; a private folder of a unique name beside it is used then,
// and what ended viewers left under such names goes at the next start.
#include "platform/core/Exception.h"

#include <QString>

namespace veq {

// A folder that cannot be had as one of the user's own; the message names the
// folder and the reason.
class ECarpetaError : public Exception { using Exception::Exception; };

// `ruta`, created with mode 0700 (and set to it when it exists). It must be a
// folder of the user's own, not a link to one.
QString CarpetaPrivada(const QString& ruta);
// `base` and each folder of `relativa` under it, each checked (and made) as
// CarpetaPrivada does; returns the whole path.
QString CarpetaPrivadaBajo(const QString& base, const QString& relativa);

// `lugar`/`nombre` made as CarpetaPrivada does; when that name is not the
// user's own, a private folder "`nombre`-<pid>-XXXXXX" beside it, said once on
// the error output. The same folder for the whole run.
QString CarpetaPropiaEn(const QString& lugar, const QString& nombre);
// Removes the folders "`nombre`-<pid>-..." of the user's own in `lugar`
// whose viewer no longer runs.
void BorrarSustitutasDeTerminados(const QString& lugar, const QString& nombre);
// Removes the folders "`prefijo`<pid>-..." in `carpeta` whose viewer no longer
// runs, and those with no pid in their name.
void BorrarDeTerminados(const QString& carpeta, const QString& prefijo);

// The pid a name begins with ("<pid>-..."); 0 when it begins with none.
qint64 PidDelNombre(const QString& nombre);
// No process of that pid runs any more.
bool Terminado(qint64 pid);

} // namespace veq
