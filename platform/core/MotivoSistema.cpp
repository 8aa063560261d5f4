/*
 * Turns errno values into Spanish sentences. For a path, it asks the system at that moment why the
 * path cannot be read, and builds the full "cannot open" message from the answer. MotivoSistema
 * holds the table, MotivoDeLectura opens the path itself and maps the failure through that table,
 * and NoSePuedeAbrirArchivo joins the sentence and the reason.
 */
#include "platform/core/MotivoSistema.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veq {

QString MotivoSistema(int codigo)
{
    switch (codigo) {
    case ENOSPC: return QStringLiteral("No queda espacio libre en el disco.");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("Se agotó la cuota de disco del usuario.");
#endif
    case EFBIG: return QStringLiteral("El archivo supera el tamaño máximo permitido.");
    case ENOENT: return QStringLiteral("La carpeta no existe.");
    case ENOTDIR: return QStringLiteral("Una parte de la ruta no es una carpeta.");
    case EISDIR: return QStringLiteral("Es una carpeta.");
    case EACCES: return QStringLiteral("Permiso denegado.");
    case EPERM: return QStringLiteral("La operación no está permitida.");
    case EROFS: return QStringLiteral("El disco es de solo lectura.");
    case ENAMETOOLONG: return QStringLiteral("El nombre del archivo es demasiado largo.");
    case ELOOP: return QStringLiteral("La ruta tiene demasiados enlaces simbólicos.");
    case EINVAL: return QStringLiteral("El nombre del archivo no es válido.");
    case EIO: return QStringLiteral("Error de lectura o escritura en el disco.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Hay demasiados archivos abiertos.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("El archivo está en uso.");
    case ENOMEM: return QStringLiteral("No hay memoria suficiente.");
    // For example, an unlisted code such as 71 gives "Error del sistema 71."
    default: return QStringLiteral("Error del sistema %1.").arg(codigo);
    }
}

QString MotivoDeLectura(const QString& ruta)
{
    // O_NONBLOCK keeps the probe from blocking on a FIFO or device, and O_CLOEXEC keeps the
    // descriptor out of child processes. O_NOCTTY stops a terminal from becoming the controlling
    // one.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // errno is read at once, before any other call can overwrite it.
        const int codigo = errno;
        // the folders' own text would mislead for a file
        return codigo == ENOENT ? QStringLiteral("El archivo no existe.") : MotivoSistema(codigo);
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so fstat is what tells a folder apart. A failed fstat
    // counts as "not a folder".
    const bool carpeta = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    // An empty result means the system opened the path this time.
    return carpeta ? MotivoSistema(EISDIR) : QString();
}

QString NoSePuedeAbrirArchivo(const QString& ruta)
{
    const QString motivo = MotivoDeLectura(ruta);
    const QString texto = QStringLiteral("No se puede abrir el archivo \"%1\".").arg(ruta);
    // When no reason is found, the sentence ends after the quoted path.
    return motivo.isEmpty() ? texto : texto + QLatin1Char(' ') + motivo;
}

} // namespace veq
