#pragma once
// How every modal window of the program is shown: the preview, the chart
// windows, the message boxes, the file dialog. A modal window blocks every other
// window, so it must never stand under one of them, least of all under a window
// that stays on top (a detached copy), from whichever window it was opened; and
// when it closes, the keyboard goes back to the window it was opened from (with
// no window manager the server would hand it to the root window, and the next
// key would go wherever the pointer is).
class QDialog;
class QWidget;

namespace veq {

// Where a modal window opened from `desde` stands. Over its window, which the
// window manager raises it with, when nothing could cover it there: no other
// window stays on top, or that window is itself modal (above all it blocks).
// Else over the whole program: transient for all its windows, which each raise
// it with them, and on top itself while it is up, as high as any of them.
struct TLugarModal {
    QWidget* ventana = nullptr; // the window it stands over; null: the whole program
    bool encima = false;        // it stays on top itself
};
TLugarModal LugarModal(const QWidget* modal, QWidget* desde);

// Runs the dialog modally, placed as above, and gives the keyboard back to the
// window of `desde` when it closes, as it does after each dialog the dialog
// opens itself (the preview's print and page set-up dialogs). Returns exec's
// result.
int EjecutarModal(QDialog& dialogo, QWidget* desde);

} // namespace veq
