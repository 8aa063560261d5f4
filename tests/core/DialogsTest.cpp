/*
 * Checks that a MessageRecorder captures MessageDlg and ShowMessage calls, with their kind, text
 * and buttons, and returns its preset answer. Thrower raises EConvertError from its handler for
 * User events, either inside RunGuarded or bare. The guarded path goes through sendEvent and must
 * not add to the count of exceptions reaching notify. The bare path is handed to
 * TApplication::notify directly, which must return false. Both must end in the single error dialog
 * that ExpectTheErrorDialog describes: the exception's text, the application name as title and
 * only an OK button.
 */
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "tests/common/EscapedExceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

using namespace veq;

TEST(Dialogs, RecorderTakesMessagesAndAnswers)
{
    MessageRecorder rec;
    rec.answer = mrYes;
    EXPECT_EQ(MessageDlg("¿Seguro?", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrYes);
    ShowMessage("hola");
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(rec.messages[0].buttons, unsigned(mbYes | mbNo));
    EXPECT_EQ(rec.messages[1].text, "hola");
}

namespace {
// Throws from its event handler, with or without the guard.
class Thrower : public QObject {
public:
    explicit Thrower(bool guarded) : FGuarded(guarded) {}

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (FGuarded)
            return RunGuarded(true, [] () -> bool { throw EConvertError("'' is not a valid integer value"); });
        throw EConvertError("'' is not a valid integer value");
    }

private:
    bool FGuarded;
};

void ExpectTheErrorDialog(const MessageRecorder& rec)
{
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(rec.messages[0].text, "'' is not a valid integer value");
    EXPECT_EQ(rec.messages[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(rec.messages[0].buttons, unsigned(mbOK));
}
} // namespace

TEST(Dialogs, AGuardedHandlerShowsItsErrorWithoutLettingItIntoQt)
{
    MessageRecorder rec;
    const int before = test::ExceptionsThroughNotify();
    Thrower t(true);
    QEvent e(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&t, &e));
    ExpectTheErrorDialog(rec);
    EXPECT_EQ(test::ExceptionsThroughNotify(), before);
}

TEST(Dialogs, TheApplicationObjectShowsWhatAnUnguardedHandlerLetsThrough)
{
    // The program's own notify, as the last resort (the test application
    // object would fail the test for it).
    MessageRecorder rec;
    Thrower t(false);
    QEvent e(QEvent::User);
    auto* app = static_cast<TApplication*>(QCoreApplication::instance());
    // The qualified name calls TApplication's own notify even when the running instance overrides
    // it.
    EXPECT_FALSE(app->TApplication::notify(&t, &e));
    ExpectTheErrorDialog(rec);
}
