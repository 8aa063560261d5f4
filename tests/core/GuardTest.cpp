// The guard of the non-widget layer: what a slot throws reaches the handler the
// application installed, or the log without one, and never unwinds into Qt.
#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "tests/common/EscapedExceptions.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

using namespace veq;

namespace {

QStringList handled;

void Record(std::exception_ptr error) { handled << ExceptionMessage(error); }

// Installs a handler for one test and puts the application's back.
class Handler {
public:
    explicit Handler(ExceptionHandler handler) : FPrevious(SetExceptionHandler(handler)) { handled.clear(); }
    ~Handler() { SetExceptionHandler(FPrevious); }

private:
    ExceptionHandler FPrevious;
};

QStringList warnings;

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// A timer's slot that throws from inside the guard, run by the event loop.
template <typename Fn>
void FromTimer(Fn&& thrower)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        RunGuarded(thrower);
        loop.quit();
    });
    loop.exec();
}

void ThrowFromTimer(const char* message)
{
    FromTimer([&] { throw EConvertError(QString::fromUtf8(message)); });
}

} // namespace

TEST(Guard, ASlotsExceptionReachesTheInstalledHandler)
{
    Handler handler(&Record);
    const int before = test::ExceptionsThroughNotify();
    ThrowFromTimer("'x' is not a valid integer value");

    // a process's end, as the document converter waits for the office
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        RunGuarded([&] { throw EFOpenError(QStringLiteral("ended with %1").arg(process.exitCode())); });
        loop.quit();
    });
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    loop.exec();

    EXPECT_EQ(handled, QStringList({"'x' is not a valid integer value", "ended with 3"}));
    EXPECT_EQ(test::ExceptionsThroughNotify(), before);
}

TEST(Guard, WithoutAHandlerTheErrorIsLoggedAndNoDialogShows)
{
    Handler none(nullptr);
    MessageRecorder rec;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&KeepWarnings);
    const int before = test::ExceptionsThroughNotify();
    ThrowFromTimer("sin interfaz");
    FromTimer([] { throw 42; }); // no std::exception
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList({"VeqViewer: sin interfaz", "VeqViewer: Error desconocido"}));
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(test::ExceptionsThroughNotify(), before);
}

TEST(Guard, TheApplicationObjectInstallsTheErrorDialog)
{
    MessageRecorder rec;
    ThrowFromTimer("con interfaz");
    FromTimer([] { throw 42; });
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(rec.messages[0].text, "con interfaz");
    EXPECT_EQ(rec.messages[1].text, "Error desconocido");
}
