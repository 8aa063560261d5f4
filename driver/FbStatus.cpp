/*
 * Turns a Firebird status into readable text and searches its error vector for a code; neither
 * function changes the caller's status.
 */
#include "driver/FbStatus.h"

namespace veq::fb {

std::string StatusText(Firebird::IMaster* master, const Firebird::IStatus* status)
{
    char buf[2048];
    Firebird::IStatus* copy = master->getStatus();
    // formatStatus reads from a status of its own, so the errors are copied into a fresh one,
    // which is disposed after use.
    copy->setErrors(const_cast<Firebird::IStatus*>(status)->getErrors());
    const unsigned n = master->getUtilInterface()->formatStatus(buf, sizeof buf, copy);
    copy->dispose();
    // The length is clamped to the buffer, since the returned count may exceed it.
    std::string text(buf, n < sizeof buf ? n : sizeof buf);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

bool HasError(const Firebird::IStatus* status, long code)
{
    const intptr_t* v = const_cast<Firebird::IStatus*>(status)->getErrors();
    // The vector is pairs of tag and value ending at isc_arg_end. Only isc_arg_gds pairs carry
    // error codes.
    while (v && *v != isc_arg_end) {
        const intptr_t arg = v[0];
        if (arg == isc_arg_gds && v[1] == code)
            return true;
        v += 2;
    }
    return false;
}

} // namespace veq::fb
