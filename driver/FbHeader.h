#pragma once
// What the database file's header page says, read before the engine attaches.
#include <string>

namespace veq::fb {

enum class TAccessMode {
    ReadOnly,
    ReadWrite,
    Unknown, // unreadable, or not a Firebird 3 database: the engine will not open it either
};

// The access mode flagged in the file's header page.
TAccessMode FlaggedAccessMode(const std::string& path);

} // namespace veq::fb
