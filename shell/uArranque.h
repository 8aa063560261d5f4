#pragma once
// The viewer's run once its application object exists, shared by the main
// routine and the start-up benchmark: the main window, shown as soon as it is
// complete, then the screens and the event loop. What need not come before
// the first paint (the screens, the converter's warm-up, the sweep of copies
// earlier viewers left) comes after it.
namespace veq {
class TQuitOnSignal;
}

// Returns the event loop's result; 0 when a signal ended the start.
int EjecutarVisor(veq::TQuitOnSignal& quit);
