#pragma once
// The application object. Its notify override is the program's default error
// dialog: an exception escaping any event handler is shown and the program goes on.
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

} // namespace veq
