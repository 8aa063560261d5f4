#include "platform/ui/JvFilenameEdit.h"

#include "platform/ui/Application.h"

#include <QAction>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStyle>

namespace veq {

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
}

QString TJvFilenameEdit::DialogFilter(const QString& filter)
{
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
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(DialogFilter(Filter));
    const QFileInfo actual(text());
    if (!text().isEmpty())
        dialogo.selectFile(actual.absoluteFilePath());
    bool aceptado = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    QString nombre = aceptado ? dialogo.selectedFiles().first() : text();
    if (OnAfterDialog)
        OnAfterDialog(nombre, aceptado);
    if (aceptado)
        setText(nombre);
}

} // namespace veq
