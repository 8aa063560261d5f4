#pragma once
// The application object. While it exists, what the guard of every handler of
// ours catches (RunGuarded, platform/core/Guard.h) is shown in the error dialog
// and the program goes on; the notify override only catches what a missed
// handler lets through, as a last resort.
#include "platform/core/Guard.h"

#include <QApplication>
#include <QLocale>
#include <thread>

namespace veq {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own texts (file dialog, print preview, standard buttons) in the
// language of `locale` when Qt has them in it, else in Spanish, the program's
// language; replaces the ones installed before. TApplication installs them
// for the user's locale.
void InstallQtTranslations(const QLocale& locale);

// Liberation Sans for the Windows sans-serif faces, DejaVu Sans for Verdana.
void InsertFontSubstitutes();

// Reads the system's fonts on a thread of its own while the start goes on, so
// that the first text the main thread lays out finds them read; joins it when
// it goes. Needs the application object.
class TLecturaFuentes {
public:
    TLecturaFuentes();
    ~TLecturaFuentes();
    TLecturaFuentes(const TLecturaFuentes&) = delete;
    TLecturaFuentes& operator=(const TLecturaFuentes&) = delete;

private:
    std::thread FHilo;
};

// Shows the window and handles window-system events, holding back user input,
// until it has painted or maxWaitMs have passed: the work that follows before
// the event loop runs happens behind a window the user already sees.
void ShowPainted(QWidget* window, int maxWaitMs);

// Shows the error dialog for the exception; the handler TApplication installs.
void ShowExceptionDialog(std::exception_ptr error);

} // namespace veq
