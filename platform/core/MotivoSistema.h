#pragma once
// The reason a file operation failed, from the system's error number, as a
// sentence in the program's language.
#include <QString>

namespace veq {

// "No queda espacio libre en el disco." for ENOSPC, and so on; a number
// without a text of its own reads "Error del sistema N."
QString MotivoSistema(int codigo);

// Why the file cannot be opened for reading, asked of the system now ("Permiso
// denegado.", "Es una carpeta."); empty when it can.
QString MotivoDeLectura(const QString& ruta);
// "No se puede abrir el archivo "ruta"." and that reason after it.
QString NoSePuedeAbrirArchivo(const QString& ruta);

} // namespace veq
