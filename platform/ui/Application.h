#pragma once
// The application object and the guard every event handler, event override and
// slot of ours runs its body through: an exception is shown in the error dialog
// and the program goes on. No exception may unwind through Qt's frames (Qt's
// own clean-up would be skipped), so the guard sits inside our code; the notify
// override only catches what a missed handler lets through, as a last resort.
#include <QApplication>
#include <exception>

namespace veq {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Liberation Sans for the Windows sans-serif faces, DejaVu Sans for Verdana.
void InsertFontSubstitutes();

// Shows the window and handles window-system events, holding back user input,
// until it has painted or maxWaitMs have passed: the work that follows before
// the event loop runs happens behind a window the user already sees.
void ShowPainted(QWidget* window, int maxWaitMs);

// Shows the error dialog for the exception being handled (call inside catch).
void HandleException(std::exception_ptr error);
// Runs fn; an exception is shown in the error dialog instead of propagating.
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
