/*
 * Makes and checks folders that belong to the user alone. Crear builds missing parents as `mkdir
 * -p` does. CarpetaPrivada then lstat-checks the result against the carpetas policy, narrows its
 * mode to 0700, and throws ECarpetaError when any step fails. CarpetaPropiaEn falls back to a
 * mkdtemp folder beside a name someone else holds, remembered for the run under a mutex. The
 * Borrar functions remove folders whose name carries the mark of a viewer that has ended.
 */
#include "platform/core/CarpetasPrivadas.h"

#include "platform/core/MotivoSistema.h"
#include "platform/core/PoliticaCarpetas.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace veq {

namespace {

// mkdir with the missing folders above it, as `mkdir -p` makes them; the
// system's error number when it fails, 0 otherwise.
int Crear(const QByteArray& ruta, mode_t modo)
{
    // EEXIST counts as success here; whether what exists is a folder of the user's own is left to
    // the lstat check in CarpetaPrivada.
    if (::mkdir(ruta.constData(), modo) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const int barra = ruta.lastIndexOf('/');
    // A path with no slash, or only a leading one (for "/a", barra is 0), has no parent to make,
    // so ENOENT stands.
    if (barra <= 0)
        return ENOENT;
    // Parents get 0777 less the umask, as `mkdir -p` gives them; only the last folder gets `modo`.
    if (const int e = Crear(ruta.left(barra), 0777))
        return e;
    return ::mkdir(ruta.constData(), modo) == 0 || errno == EEXIST ? 0 : errno;
}

QString NoPropia(const struct stat& st) { return QString::fromStdString(carpetas::NoPropia(st)); }

bool EsPropia(const QString& ruta)
{
    struct stat st {};
    // lstat judges a link as itself rather than its target; an empty reason from the policy means
    // the folder is the user's own.
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && NoPropia(st).isEmpty();
}

} // namespace

QString CarpetaPrivada(const QString& ruta)
{
    const QByteArray local = QFile::encodeName(ruta);
    if (const int e = Crear(local, 0700))
        throw ECarpetaError(QStringLiteral("No se puede crear la carpeta \"%1\": %2").arg(ruta, MotivoSistema(e)));
    struct stat st {};
    // lstat again, because the EEXIST accepted by Crear may be a link or a foreign folder, which
    // NoPropia then reports.
    if (::lstat(local.constData(), &st) != 0)
        throw ECarpetaError(QStringLiteral("No se puede crear la carpeta \"%1\": %2").arg(ruta, MotivoSistema(errno)));
    const QString motivo = NoPropia(st);
    if (!motivo.isEmpty())
        throw ECarpetaError(QStringLiteral("La carpeta \"%1\" no es una carpeta propia del usuario: %2.").arg(ruta, motivo));
    // nobody else could write in it: what it holds is the user's; it is made
    // unreadable to others too
    if ((st.st_mode & 0777) != 0700)
        ::chmod(local.constData(), 0700);
    return ruta;
}

QString CarpetaPrivadaBajo(const QString& base, const QString& relativa)
{
    QString ruta = CarpetaPrivada(base);
    // SkipEmptyParts turns "a//b/" into a and b; each prefix is checked in turn, so a foreign
    // folder partway down stops the walk.
    for (const QString& parte : relativa.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        ruta = CarpetaPrivada(ruta + QLatin1Char('/') + parte);
    return ruta;
}

QString CarpetaPropiaEn(const QString& lugar, const QString& nombre)
{
    static std::mutex mutex;
    static QHash<QString, QString> sustitutas;
    const QString usual = lugar + QLatin1Char('/') + nombre;
    std::lock_guard<std::mutex> lock(mutex);
    const auto hecha = sustitutas.constFind(usual);
    // A remembered substitute is reused only while still the user's own; otherwise the usual name
    // is tried again and a new substitute may be made.
    if (hecha != sustitutas.constEnd() && EsPropia(*hecha))
        return *hecha;
    try {
        return CarpetaPrivada(usual);
    } catch (const ECarpetaError& e) {
        // a name that could not be made at all: one beside it could not either
        struct stat st {};
        // When the name does not exist at all, creating it failed outright, and the original error
        // is rethrown.
        if (::lstat(QFile::encodeName(usual).constData(), &st) != 0)
            throw;
        // taken first by someone else: a name nobody can take ahead of us
        QByteArray plantilla = QFile::encodeName(QStringLiteral("%1-%2-XXXXXX").arg(usual, MarcaDelVisor()));
        // mkdtemp replaces XXXXXX with a unique suffix and creates the folder with mode 0700, so
        // no one can have taken it first.
        if (!::mkdtemp(plantilla.data()))
            throw ECarpetaError(QStringLiteral("%1 Tampoco se puede crear una carpeta propia junto a ella: %2")
                                    .arg(e.Message(), MotivoSistema(errno)));
        const QString sustituta = QFile::decodeName(plantilla);
        std::fprintf(stderr, "VeqViewer: %s Se usa \"%s\" en su lugar.\n", qPrintable(e.Message()), qPrintable(sustituta));
        sustitutas.insert(usual, sustituta);
        return sustituta;
    }
}

void BorrarSustitutasDeTerminados(const QString& lugar, const QString& nombre)
{
    const QDir carpeta(lugar);
    const QString prefijo = nombre + QLatin1Char('-');
    // NoSymLinks keeps links out of removeRecursively.
    for (const QString& n : carpeta.entryList({prefijo + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        // only what this user made: another user's folder of that name stays
        if (DeVisorTerminado(n.mid(prefijo.size())) && EsPropia(carpeta.filePath(n)))
            QDir(carpeta.filePath(n)).removeRecursively();
    }
}

void BorrarDeTerminados(const QString& carpeta, const QString& prefijo)
{
    const QDir dir(carpeta);
    for (const QString& n : dir.entryList({prefijo + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        // There is no EsPropia check here, unlike BorrarSustitutasDeTerminados, so every matching
        // folder of an ended viewer is removed.
        if (DeVisorTerminado(n.mid(prefijo.size())))
            QDir(dir.filePath(n)).removeRecursively();
    }
}

QString MarcaDelVisor() { return QString::fromStdString(carpetas::Marca()); }

// encodeName hands the policy the name as local file-name bytes.
bool DeVisorTerminado(const QString& nombre) { return carpetas::DeVisorTerminado(QFile::encodeName(nombre).toStdString()); }

} // namespace veq
