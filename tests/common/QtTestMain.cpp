// GoogleTest main with the program's application object, so widget tests can
// create forms; tests run on the offscreen platform and in one known locale.
#include "platform/ui/Application.h"
#include "tests/common/EscapedExceptions.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

int escaped = 0;

// The program's application object, except that an exception reaching notify
// fails the running test: it has unwound through Qt's frames, which means a
// handler of ours ran without its guard.
class TTestApplication : public veq::TApplication {
public:
    using TApplication::TApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ++escaped;
            ADD_FAILURE() << "an exception reached QApplication::notify (receiver "
                          << receiver->metaObject()->className() << " "
                          << receiver->objectName().toStdString() << ", event " << int(event->type()) << ")";
            veq::HandleException(std::current_exception());
            return false;
        }
    }
};

} // namespace

int veq::test::ExceptionsThroughNotify() { return escaped; }

// Every run sees the same locale, whatever the machine's settings: C.UTF-8, or
// the one VEQ_PRUEBA_LOCAL names, for a test that runs itself again in another.
// Tests of the user's locale set theirs explicitly. Set before the application
// object, which reads it for Qt's own texts, and before Qt reads the system locale.
static void FijarLocal()
{
    QByteArray local = qgetenv("VEQ_PRUEBA_LOCAL");
    if (local.isEmpty())
        local = "C.UTF-8";
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                                 "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE",
                                 "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANGUAGE"})
        ::unsetenv(variable);
    ::setenv("LANG", local.constData(), 1);
    std::setlocale(LC_ALL, "");
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FijarLocal();
    testing::InitGoogleTest(&argc, argv);
    TTestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
