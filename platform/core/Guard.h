#pragma once
// The guard every event handler, event override and slot of ours runs its body
// through. No exception may unwind through Qt's frames (Qt's own clean-up would
// be skipped), so the guard sits inside our code and hands what it catches to
// the installed handler: the error dialog once the application object is up,
// a warning in the log where there is no user interface.
#include <exception>

namespace veq {

using ExceptionHandler = void (*)(std::exception_ptr error);

// Installs the handler for what the guard catches (nullptr: the warning in the
// log) and returns the one it replaces.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

// Passes the exception to the installed handler, except an EAbort, which
// needs no word; never throws.
void HandleException(std::exception_ptr error);

// Runs fn; an exception goes to the handler instead of propagating.
// Returns false when fn threw.
template <typename Fn>
bool RunGuarded(Fn&& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

// The same for handlers that return a value (event, eventFilter): fn's result,
// or `failed` when fn threw.
template <typename T, typename Fn>
T RunGuarded(T failed, Fn&& fn)
{
    try {
        return fn();
    } catch (...) {
        HandleException(std::current_exception());
        return failed;
    }
}

} // namespace veq
