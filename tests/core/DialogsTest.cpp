#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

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
class Thrower : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw EConvertError("'' is not a valid integer value");
        return QObject::event(e);
    }
};
} // namespace

TEST(Dialogs, AnExceptionEscapingAHandlerReachesTheErrorDialog)
{
    MessageRecorder rec;
    Thrower t;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&t, &e);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(rec.messages[0].text, "'' is not a valid integer value");
    EXPECT_EQ(rec.messages[0].title, QCoreApplication::applicationName());
}
