/*
 * Turns any caught exception into the text for the error dialog: one of ours gives its QString
 * Message, any other its what() read as UTF-8.
 */
#include "platform/core/Exception.h"

namespace veq {

QString ExceptionMessage(const std::exception& e)
{
    if (auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

QString ExceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
}

} // namespace veq
