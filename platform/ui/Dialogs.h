#pragma once
// Every modal message of the program passes through here, so that tests can
// record what was said instead of blocking on a dialog. A message opens over
// the window of the widget it is said from; said from nowhere in particular,
// over the window the user is in (the modal one, else the active one), so that
// it never hides under a window that stays on top.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace veq {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button sets, combined with '|'.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct MessageRecord {
    QString title;
    QString text;
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    QWidget* parent = nullptr; // the window the box opens over; none at all when null
};

// `desde`: the widget the message is said from (see above when null).
// A message box with the kind's own caption (MessageDlg of the forms).
int MessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons, QWidget* desde = nullptr);
// A plain box with the application title as caption and an OK button.
void ShowMessage(const QString& text, QWidget* desde = nullptr);
// A box with an explicit caption (which may be empty).
int MessageBox(const QString& text, const QString& caption, TMsgDlgType kind, TMsgDlgButtons buttons,
               QWidget* desde = nullptr);
// The error dialog: error icon, OK, the application title as caption.
void ShowException(const QString& message, QWidget* desde = nullptr);

// The window a message said from `desde` opens over (see above).
QWidget* MessageParent(QWidget* desde);
// The one place every message goes through; returns the modal result.
int ShowModalMessage(const MessageRecord& message);

// While alive, every message is also written to the error output, after the
// program's name: what the start-up says reaches a script or an offscreen run.
class MessagesToStderr {
public:
    MessagesToStderr();
    ~MessagesToStderr();
    MessagesToStderr(const MessagesToStderr&) = delete;
    MessagesToStderr& operator=(const MessagesToStderr&) = delete;
};

// While alive, messages are appended here instead of being shown; each one is
// answered with `answer` (or by `responder` when set).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<MessageRecord> messages;
    int answer = mrOk;
    std::function<int(const MessageRecord&)> responder;

    // Texts said so far, in order.
    std::vector<QString> texts() const;
    void clear() { messages.clear(); }

private:
    MessageRecorder* FPrevious;
};

} // namespace veq
