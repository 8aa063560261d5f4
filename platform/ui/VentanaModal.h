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

// Where a modal window opened from `desde` stands: over its window, as its
// transient, which the window manager keeps it above and raises it with. When
// another window that stays on top could cover it there, it stays on top
// itself while it is up, in that window's layer and above it, being the newer.
// A window opened from a modal window needs no more: the modal one is above
// all it blocks already.
struct TLugarModal {
    QWidget* ventana = nullptr; // the window it is transient for; null: none
    bool encima = false;        // it stays on top itself
};
TLugarModal LugarModal(const QWidget* modal, QWidget* desde);

// Runs the dialog modally, placed as above, and gives the keyboard back to the
// window of `desde` when it closes, as it does after each dialog the dialog
// opens itself (the preview's print and page set-up dialogs). Returns exec's
// result.
int EjecutarModal(QDialog& dialogo, QWidget* desde);

} // namespace veq
