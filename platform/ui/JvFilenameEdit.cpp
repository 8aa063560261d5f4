/*
 * A line edit with a trailing browse action and a file-system completer. Browse runs the open
 * dialog through EjecutarModal and gives the result to OnAfterDialog before any text is set. A
 * filter on the completer's popup catches a press outside the suggestions, closes them, and
 * replays the press and then its release to the widget under the cursor in the edit's window.
 */
#include "platform/ui/JvFilenameEdit.h"

#include "platform/ui/Application.h"
#include "platform/ui/VentanaModal.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

namespace veq {

namespace {

// A press beside the open suggestions closes them and still reaches what it
// was aimed at in the edit's window, release included (Qt drops the release
// that follows a press which closed a popup): the first click on a button works.
class TClicFueraDeSugerencias : public QObject {
public:
    // Parented to the edit, which deletes it along with itself.
    TClicFueraDeSugerencias(QWidget* edit, QWidget* lista) : QObject(edit), FEdit(edit), FLista(lista) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return RunGuarded(false, [&] {
            if (watched == FLista && event->type() == QEvent::MouseButtonPress)
                return Pulsado(static_cast<QMouseEvent*>(event));
            // the release comes to the window first: it is the destination's
            if (FDestino && watched->isWindowType() && event->type() == QEvent::MouseButtonRelease) {
                // The application-wide filter lasts only until this one release has been handed
                // on.
                qApp->removeEventFilter(this);
                Enviar(static_cast<QMouseEvent*>(event), FDestino);
                FDestino = nullptr;
                return true;
            }
            return false;
        });
    }

private:
    // A press inside the list is left to the completer. Any other press is consumed: the popup
    // hides, and the press is forwarded, with an application-wide filter installed for the
    // matching release, only when the widget under it is in the edit's window.
    bool Pulsado(QMouseEvent* press)
    {
        if (FLista->rect().contains(press->position().toPoint()))
            return false;
        FLista->hide();
        QWidget* destino = QApplication::widgetAt(press->globalPosition().toPoint());
        if (destino && destino->window() == FEdit->window()) {
            FDestino = destino;
            qApp->installEventFilter(this);
            Enviar(press, destino);
        }
        return true;
    }
    static void Enviar(const QMouseEvent* original, QWidget* destino)
    {
        // The copy carries the position mapped into the destination's coordinates, and sendEvent
        // delivers it at once.
        QMouseEvent otro(original->type(), destino->mapFromGlobal(original->globalPosition()), original->globalPosition(),
                         original->button(), original->buttons(), original->modifiers());
        QCoreApplication::sendEvent(destino, &otro);
    }

    QWidget* FEdit;
    QWidget* FLista;
    QPointer<QWidget> FDestino;
};

} // namespace

TJvFilenameEdit::TJvFilenameEdit(QWidget* parent) : QLineEdit(parent)
{
    QAction* boton = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    boton->setObjectName(QStringLiteral("Examinar"));
    connect(boton, &QAction::triggered, this, [this] { RunGuarded([&] { Browse(); }); });

    auto* modelo = new QFileSystemModel(this);
    modelo->setRootPath(QString());
    auto* completer = new QCompleter(modelo, this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
    // after the completer's own filter, so that this one sees the press first
    QAbstractItemView* lista = completer->popup();
    lista->installEventFilter(new TClicFueraDeSugerencias(this, lista));
}

QString TJvFilenameEdit::DialogFilter(const QString& filter)
{
    // Keeps the description of each description and pattern pair: "Text (*.txt)|*.txt|All
    // (*.*)|*.*" gives "Text (*.txt);;All (*.*)", and an unpaired last part is dropped.
    const QStringList partes = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        out << partes[i];
    return out.join(QStringLiteral(";;"));
}

void TJvFilenameEdit::Browse()
{
    QFileDialog dialogo(window());
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet.
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(DialogFilter(Filter));
    const QFileInfo actual(text());
    // A relative name is resolved against the current directory before it is preselected.
    if (!text().isEmpty())
        dialogo.selectFile(actual.absoluteFilePath());
    // When the dialog is cancelled or returns nothing, the callback still runs, with the current
    // text and false. It may change both, and only a true Action puts the name into the edit.
    bool aceptado = EjecutarModal(dialogo, this) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    QString nombre = aceptado ? dialogo.selectedFiles().first() : text();
    if (OnAfterDialog)
        OnAfterDialog(nombre, aceptado);
    if (aceptado)
        setText(nombre);
}

} // namespace veq
