#pragma once
// A form's modal result. Any top-level widget carries it as its "ModalResult"
// property; on a QDialog a result other than mrNone also ends the dialog with
// done(result), as a modal form closes when its result is set.
class QWidget;

namespace veq {

// The form a control belongs to: its top-level window; none for a control
// without a parent.
QWidget* GetParentForm(QWidget* control);

int FormModalResult(const QWidget* form);
void SetFormModalResult(QWidget* form, int result);

} // namespace veq
