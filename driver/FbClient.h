#pragma once
// Loading the Firebird client for an in-process (embedded) engine.
// Shared by the driver library and the database tool.
#include <string>

namespace Firebird { class IMaster; }

namespace veq::fb {

// Per-user folder of the engine's run-time files (lock tables and the
// engine root with its firebird.conf), one for the processes of one pid
// namespace of one boot; created on first use.
std::string RuntimeFolder();

// Prepares FIREBIRD and FIREBIRD_LOCK, then loads the client library by name
// and returns its master interface. Null with a message on failure.
// The library stays loaded for the rest of the process.
Firebird::IMaster* LoadClient(const std::string& libraryName, std::string& error);
// An exported symbol of a client library LoadClient loaded; null otherwise.
void* ClientSymbol(const std::string& libraryName, const char* symbol);

} // namespace veq::fb
