#pragma once
// Reading a Firebird status vector: its text and its first error code.
#include <firebird/Interface.h>

#include <string>

namespace veq::fb {

// A status for the object API's checked calls; disposed with the object.
struct Status : Firebird::CheckStatusWrapper {
    explicit Status(Firebird::IMaster* master) : CheckStatusWrapper(master->getStatus()) {}
    ~Status() { dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    bool failed() const { return getState() & Firebird::IStatus::STATE_ERRORS; }
};

// The server's message lines joined by "\n".
std::string StatusText(Firebird::IMaster* master, const Firebird::IStatus* status);
// Whether any entry of the error vector is the code.
bool HasError(const Firebird::IStatus* status, long code);

} // namespace veq::fb
