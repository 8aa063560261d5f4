#include "platform/core/CopiasTemporales.h"

#include "platform/core/CarpetasPrivadas.h"
#include "platform/core/PoliticaCarpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

namespace veq {

namespace {
QStringList& Hechas()
{
    static QStringList hechas;
    return hechas;
}

QString NombreDeCopias() { return QStringLiteral("veqviewer-copias-%1").arg(carpetas::Usuario()); }
} // namespace

QString CarpetaDeCopias() { return CarpetaPropiaEn(QDir::tempPath(), NombreDeCopias()); }

QString CarpetaDeCopia()
{
    const QString sub = CarpetaPrivadaBajo(CarpetaDeCopias(), QStringLiteral("%1-%2").arg(MarcaDelVisor(), QUuid::createUuid().toString(QUuid::Id128)));
    if (Hechas().isEmpty())
        // the program that opened a copy may still hold it: it loses only the name
        qAddPostRoutine([] {
            for (const QString& carpeta : Hechas())
                QDir(carpeta).removeRecursively();
            Hechas().clear();
        });
    Hechas().append(sub);
    return sub;
}

void BorrarCopiasAnteriores()
{
    // a folder of copies taken by someone else is left alone; what ended
    // viewers made beside it in its place goes whole
    BorrarSustitutasDeTerminados(QDir::tempPath(), NombreDeCopias());
    const QString carpeta = QDir::tempPath() + QLatin1Char('/') + NombreDeCopias();
    if (!QFileInfo::exists(carpeta))
        return;
    try {
        CarpetaPrivada(carpeta);
    } catch (const ECarpetaError&) {
        return;
    }
    BorrarDeTerminados(carpeta, QString());
}

} // namespace veq
