/*
 * Every modal message passes through ShowModalMessage, which first echoes the text to standard
 * error while any MessagesToStderr is alive. It then gives the message to the innermost live
 * MessageRecorder, if there is one, and only otherwise builds a QMessageBox. Recorders form a
 * stack through one function-local static pointer: each constructor pushes itself and keeps the
 * previous one, and each destructor restores it, so recorders must end in reverse order of
 * creation. MessageDlg, ShowMessage, MessageBox and ShowException only fill in the caption, kind,
 * buttons and parent. Without a QApplication no box is shown and the result is mrOk.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/VentanaModal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <cstdio>

namespace veq {

namespace {
// Returned by reference so that the recorder's constructor and destructor can replace the current
// pointer in place.
MessageRecorder*& currentRecorder()
{
    static MessageRecorder* recorder = nullptr;
    return recorder;
}

QString kindCaption(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Advertencia");
    case TMsgDlgType::mtError: return QStringLiteral("Error");
    case TMsgDlgType::mtInformation: return QStringLiteral("Información");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirmación");
    case TMsgDlgType::mtCustom: break;
    }
    return QCoreApplication::applicationName();
}

QMessageBox::Icon kindIcon(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// A count rather than a flag lets MessagesToStderr objects nest: echoing stays on until the last
// one is destroyed.
std::atomic<int>& echoes()
{
    static std::atomic<int> n{0};
    return n;
}

void Echo(const MessageRecord& message)
{
    if (echoes() == 0)
        return;
    const QString name = QCoreApplication::applicationName();
    // An empty application name falls back to the fixed program name.
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(name.isEmpty() ? QStringLiteral("VeqViewer") : name),
                 qUtf8Printable(message.text));
    std::fflush(stderr);
}
} // namespace

MessagesToStderr::MessagesToStderr() { ++echoes(); }
MessagesToStderr::~MessagesToStderr() { --echoes(); }

MessageRecorder::MessageRecorder() : FPrevious(currentRecorder()) { currentRecorder() = this; }
MessageRecorder::~MessageRecorder() { currentRecorder() = FPrevious; }

std::vector<QString> MessageRecorder::texts() const
{
    std::vector<QString> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}

QWidget* MessageParent(QWidget* desde)
{
    if (desde)
        return desde->window();
    // A bare QCoreApplication has no windows, so there is nothing to open over.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int ShowModalMessage(const MessageRecord& message)
{
    Echo(message);
    if (MessageRecorder* r = currentRecorder()) {
        r->messages.push_back(message);
        // The responder, when set, wins over the fixed answer. The message is still echoed before
        // it is recorded.
        return r->responder ? r->responder(message) : r->answer;
    }
    // Without widgets the box cannot be shown, and the caller gets the OK result.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return mrOk;

    QMessageBox box(kindIcon(message.kind), message.title, message.text, QMessageBox::NoButton, message.parent);
    struct Choice { TMsgDlgBtn flag; const char* text; QMessageBox::ButtonRole role; int result; };
    // Buttons are added in this table's order, whatever order the flags were combined in. For
    // example, mbCancel|mbYes adds "Sí" first, then "Cancelar", and they return mrYes and
    // mrCancel.
    static const Choice choices[] = {
        {mbYes, "&Sí", QMessageBox::YesRole, mrYes},
        {mbNo, "&No", QMessageBox::NoRole, mrNo},
        {mbOK, "Aceptar", QMessageBox::AcceptRole, mrOk},
        {mbCancel, "Cancelar", QMessageBox::RejectRole, mrCancel},
        {mbAbort, "&Anular", QMessageBox::DestructiveRole, mrAbort},
        {mbRetry, "&Reintentar", QMessageBox::ActionRole, mrRetry},
        {mbIgnore, "&Ignorar", QMessageBox::ActionRole, mrIgnore},
    };
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Choice& c : choices) {
        if (message.buttons & c.flag)
            made.emplace_back(box.addButton(QString::fromUtf8(c.text), c.role), c.result);
    }
    // A button set of 0 still gets one Aceptar button that returns mrOk.
    if (made.empty())
        made.emplace_back(box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole), mrOk);
    EjecutarModal(box, message.parent);
    for (auto& [button, result] : made) {
        if (box.clickedButton() == button)
            return result;
    }
    // Reached when the clicked button matches none of those added, for instance when
    // clickedButton() is null.
    return mrCancel;
}

int MessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, QWidget* desde)
{
    return ShowModalMessage({kindCaption(kind), text, kind, buttons, MessageParent(desde)});
}

void ShowMessage(const QString& text, QWidget* desde)
{
    ShowModalMessage({QCoreApplication::applicationName(), text, TMsgDlgType::mtCustom, mbOK, MessageParent(desde)});
}

int MessageBox(const QString& text, const QString& caption, TMsgDlgType kind, TMsgDlgButtons buttons, QWidget* desde)
{
    return ShowModalMessage({caption, text, kind, buttons, MessageParent(desde)});
}

void ShowException(const QString& message, QWidget* desde)
{
    ShowModalMessage({QCoreApplication::applicationName(), message, TMsgDlgType::mtError, mbOK, MessageParent(desde)});
}

} // namespace veq
