// GoogleTest main with the program's application object, so widget tests can
// create forms; tests run on the offscreen platform.
#include "platform/ui/Application.h"
#include "tests/common/EscapedExceptions.h"

#include <QByteArray>
#include <gtest/gtest.h>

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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TTestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
