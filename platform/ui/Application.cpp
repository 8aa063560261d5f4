#include "platform/ui/Application.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QFont>

namespace veq {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void InsertFontSubstitutes()
{
    // The forms name Windows fonts that do not exist here.
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Reached only by an exception that a handler of ours let through Qt's frames.
    return RunGuarded(false, [&] { return QApplication::notify(receiver, event); });
}

void HandleException(std::exception_ptr error)
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ShowException(ExceptionMessage(e));
        } catch (...) {
            ShowException(QStringLiteral("Error desconocido"));
        }
    } catch (...) {
        // The dialog itself failed (out of memory): the guard must still not throw.
        qCritical("VeqViewer: an error could not be shown");
    }
}

} // namespace veq
