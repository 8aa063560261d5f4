/*
 * Keeps one process-wide exception handler in an atomic pointer and routes each guarded exception:
 * EAbort is dropped, and anything else goes to the installed handler or, with none, to a log
 * warning.
 */
#include "platform/core/Guard.h"

#include "platform/core/Exception.h"

#include <QtGlobal>
#include <atomic>

namespace veq {

namespace {

std::atomic<ExceptionHandler> installed{nullptr};

void LogException(std::exception_ptr error)
{
    qWarning("VeqViewer: %s", qUtf8Printable(ExceptionMessage(error)));
}

// The exception is rethrown to test its type; catching by reference also matches any class derived
// from EAbort.
bool IsAbort(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// exchange swaps the handler in one step, so each caller gets back exactly the handler it
// replaced.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler) { return installed.exchange(handler); }

void HandleException(std::exception_ptr error)
{
    try {
        if (IsAbort(error))
            return;
        if (const ExceptionHandler handler = installed.load())
            handler(error);
        else
            LogException(error);
    } catch (...) {
        // The handler itself failed (out of memory): the guard must still not throw.
        qCritical("VeqViewer: an error could not be shown");
    }
}

} // namespace veq
