/*
 * Copies a document into the folder CarpetaDeCopia gives, keeping its file name, and asks the
 * desktop to open the copy with the program registered for its type. The user gets a warning when
 * no such program exists.
 */
#include "platform/ui/AbrirConPrograma.h"

#include "platform/core/CopiasTemporales.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace veq {

QString AbrirCopiaConPrograma(const QString& ruta)
{
    const QFileInfo origen(ruta);
    const QString copia = CarpetaDeCopia() + QLatin1Char('/') + origen.fileName();
    // QFile::copy does not overwrite, so an existing file of the same name in that folder also
    // raises.
    if (!QFile::copy(ruta, copia))
        throw EFOpenError(QStringLiteral("No se puede copiar el archivo \"%1\".").arg(ruta));
    // Owner read and write, so the program can save even when the source was read-only.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // false when the system finds no program to start for the type at all
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(copia))) {
        const QString tipo = origen.suffix();
        MessageDlg(tipo.isEmpty()
                       ? QStringLiteral("No hay ningún programa instalado para abrir el archivo \"%1\".").arg(origen.fileName())
                       : QStringLiteral("No hay ningún programa instalado para abrir los archivos del tipo \".%1\".").arg(tipo),
                   TMsgDlgType::mtWarning, mbOK);
    }
    // Returned even when no program was found.
    return copia;
}

} // namespace veq
