#pragma once
// Ends the program on SIGTERM, SIGINT or SIGHUP as closing its main window
// does: open modal windows (messages, the print preview) are closed first so
// their loops return, then the main window closes and the event loops end.
#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace veq {

class TQuitOnSignal : public QObject {
public:
    // Takes the signals for the program (see QuitSignals.h).
    explicit TQuitOnSignal(QObject* parent = nullptr);

    // The window closed on a signal; until set, only the loops end.
    void SetMainWindow(QWidget* window) { FMainWindow = window; }
    // Whether a signal asked the program to end; the main routine checks it
    // before its event loop, since a signal may come during start-up.
    bool Requested() const;

private:
    void Quit();

    QSocketNotifier* FNotifier;
    QPointer<QWidget> FMainWindow;
};

} // namespace veq
