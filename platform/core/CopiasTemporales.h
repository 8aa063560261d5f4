#pragma once
// Copies of documents handed to other programs to open, which may write to
// what they open. They live in the user's folder of copies in the temporary
// folder (a private one beside it when another user took that name first), one
// private folder per copy named after the viewer that made it.
#include <QString>

namespace veq {

// A new private folder for one copy; it goes when this program ends.
QString CarpetaDeCopia();
// Removes what viewers that are no longer running left there.
void BorrarCopiasAnteriores();
// The user's folder of copies.
QString CarpetaDeCopias();

} // namespace veq
