#include "platform/ui/QuitOnSignal.h"

#include "platform/core/QuitSignals.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <unistd.h>

namespace veq {

TQuitOnSignal::TQuitOnSignal(QObject* parent) : QObject(parent)
{
    TakeQuitSignals(TQuitSignals::Notify);
    FNotifier = new QSocketNotifier(QuitSignalFd(), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        RunGuarded([this] {
            char bytes[64];
            while (read(QuitSignalFd(), bytes, sizeof bytes) > 0) {
            }
            Quit();
        });
    });
}

bool TQuitOnSignal::Requested() const { return QuitSignalled(); }

void TQuitOnSignal::Quit()
{
    // Innermost first; a window that will not go is left after a few tries
    // rather than looping: the loops end below all the same.
    for (int tries = 0; tries < 32; ++tries) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }
    // Every running loop returns, and one started from now on (a message the
    // closing shows) returns at once.
    QCoreApplication::exit(0);
    if (FMainWindow && FMainWindow->isVisible())
        FMainWindow->close();
}

} // namespace veq
