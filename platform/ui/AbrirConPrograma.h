#pragma once
// Documents handed to the program the system gives their type. That program
// may write to what it opens, so it always gets a private copy, never the
// source (see CopiasTemporales).
#include <QString>

namespace veq {

// Hands a copy of `ruta` to the system's program for its type and returns the
// copy's path. With no such program installed it says so in a message.
// Raises EFOpenError when the copy cannot be made.
QString AbrirCopiaConPrograma(const QString& ruta);

} // namespace veq
