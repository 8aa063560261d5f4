#pragma once
// The one exception family of the program. Whatever escapes an event handler is
// shown by the handler's guard in the error dialog with its Message (RunGuarded
// in platform/core/Guard.h).
#include <QString>
#include <exception>
#include <string>

namespace veq {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// Database driver, connection and statement failures.
class EDatabaseError : public Exception { using Exception::Exception; };
// A text that does not read as the number asked for.
class EConvertError : public Exception { using Exception::Exception; };
// A file that cannot be opened or read.
class EFOpenError : public Exception { using Exception::Exception; };
// A document that is not well formed.
class EParseError : public Exception { using Exception::Exception; };
// A picture file that cannot be used.
class EInvalidGraphic : public Exception { using Exception::Exception; };
// Report template loading and running.
class EReportError : public Exception { using Exception::Exception; };
// Work given up because the program is ending; the guard shows nothing for it.
class EAbort : public Exception { using Exception::Exception; };

// The message of any exception object, for the error dialog.
QString ExceptionMessage(const std::exception& e);
// The same for a caught exception; "Error desconocido" for one that is no
// std::exception.
QString ExceptionMessage(std::exception_ptr error);

} // namespace veq
