#pragma once
// SIGTERM, SIGINT and SIGHUP for the program, not for the database engine.
// At its first attach the embedded engine installs handlers of its own for
// SIGTERM and SIGINT where the program has none (left at SIG_DFL), then shuts
// itself down on them and keeps the process running. The program's handlers
// are installed before the engine loads, and the connection calls
// ReclaimQuitSignals after loading and attaching, so they hold either way.

namespace veq {

enum class TQuitSignals {
    Notify,  // each signal is written to a pipe the event loop watches (QuitSignalFd)
    Default, // the system's default action (the process ends at once), through
             // a handler of ours so that the engine does not take the signal
};

// Takes the three signals for the program with the given handling.
void TakeQuitSignals(TQuitSignals how);
// Installs the program's handling again over whatever a library installed
// since; nothing when the program never took the signals.
void ReclaimQuitSignals();
// Read end of the pipe of Notify: one byte, the signal number, per signal.
int QuitSignalFd();
// Whether one of the signals has arrived since TakeQuitSignals.
bool QuitSignalled();

} // namespace veq
