/*
 * Keeps a form's modal result in its "ModalResult" property; setting a nonzero result on a QDialog
 * also ends it through done.
 */
#include "components/FormModalResult.h"

#include <QDialog>
#include <QVariant>
#include <QWidget>

namespace veq {

QWidget* GetParentForm(QWidget* control)
{
    // A parentless widget is its own window, so it gets no form.
    if (!control || !control->parentWidget())
        return nullptr;
    return control->window();
}

int FormModalResult(const QWidget* form)
{
    return form ? form->property("ModalResult").toInt() : 0;
}

void SetFormModalResult(QWidget* form, int result)
{
    if (!form)
        return;
    form->setProperty("ModalResult", result);
    if (auto* dialog = qobject_cast<QDialog*>(form); dialog && result != 0)
        dialog->done(result);
}

} // namespace veq
