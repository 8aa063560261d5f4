#pragma once
// The reason a file operation failed, from the system's error number, as a
// sentence in the program's language.
#include <QString>

namespace veq {

// "No queda espacio libre en el disco." for ENOSPC, and so on; a number
// without a text of its own reads "Error del sistema N."
QString MotivoSistema(int codigo);

} // namespace veq
