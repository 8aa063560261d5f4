#pragma once
// What the database file's header page says, read before the engine attaches.
#include <string>

namespace veq::fb {

// Whether the file is flagged read-only. False when it is not, or when the
// header cannot be read as a Firebird 3 database's; `why` then says why, in
// the user's language (the message that shows it is Spanish).
bool FlaggedReadOnly(const std::string& path, std::string& why);

} // namespace veq::fb
