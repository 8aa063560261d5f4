/*
 * Writes the CSV of the table export. Names get ".CSV" added when they lack it, and each value is
 * encoded in Windows-1252 and quoted only when needed. TArchivoCsv collects rows in FPendiente and
 * writes them in 64 KiB blocks to a hidden temporary file beside the target. Confirmar flushes,
 * syncs, closes and renames that file over the target. Fallo discards the temporary file and
 * throws, and so does the destructor before Confirmar, so a failure leaves only the old file.
 */
#include "platform/core/CsvFile.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/MotivoSistema.h"
#include "platform/core/Trim.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veq {

namespace {
// For example, "datos.csv" gives ".csv", which upper-cases to ".CSV" and matches. "dir.csv/x"
// gives ".csv/x", which holds a '/' and so does not match.
bool ExtensionEsCsv(const QString& nombre)
{
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return false;
    const QString ext = nombre.mid(punto);
    // a separator after the dot: the dot belongs to a folder
    if (ext.contains(QLatin1Char('\\')) || ext.contains(QLatin1Char('/')) || ext.contains(QLatin1Char(':')))
        return false;
    // only a to z are upper-cased: compare in ASCII
    static const char kCsv[] = ".CSV";
    if (ext.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        char16_t c = ext.at(i).unicode();
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c != char16_t(kCsv[i]))
            return false;
    }
    return true;
}
} // namespace

QString NombreArchivoCsv(const QString& Nombre, bool Recortar)
{
    const QString nombre = Recortar ? Trim(Nombre) : Nombre;
    // Trimming is checked again even without Recortar, so a name of only blanks comes back
    // unchanged. "informe" becomes "informe.CSV".
    if (Trim(nombre).isEmpty() || ExtensionEsCsv(nombre))
        return nombre;
    return nombre + QStringLiteral(".CSV");
}

void AgregarCampoCsv(QByteArray& linea, const QString& valor)
{
    // Quoting is decided on the encoded bytes; each character is one byte, so no separator can
    // hide inside another character. For example, a"b is written as "a""b".
    const QByteArray bytes = EncodeCp1252(valor);
    bool comillas = false;
    for (char c : bytes) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            comillas = true;
            break;
        }
    }
    if (!comillas) {
        linea += bytes;
        return;
    }
    linea += '"';
    for (char c : bytes) {
        if (c == '"')
            linea += '"';
        linea += c;
    }
    linea += '"';
}

namespace {
// Written out in blocks of this size: the memory stays the same for any table.
constexpr qsizetype kBloque = 64 * 1024;

QByteArray Nativo(const QString& ruta) { return QFile::encodeName(ruta); }
} // namespace

TArchivoCsv::TArchivoCsv(const QString& ruta) : FRuta(ruta), FDestino(ruta)
{
    // A link is followed: the file it leads to is replaced, the link stays.
    QFileInfo destino(ruta);
    // Following links stops after 128 hops, so a loop of links cannot hang the export.
    for (int saltos = 0; destino.isSymLink() && saltos < 128; ++saltos) {
        destino.setFile(destino.symLinkTarget());
        FDestino = destino.filePath();
    }
    if (destino.isDir())
        Fallo(QStringLiteral("crear"), EISDIR);
    struct stat actual {};
    const bool existe = ::stat(Nativo(FDestino).constData(), &actual) == 0;
    if (existe) {
        // the read-only flag stops the export even where the user could replace the file
        if (!(actual.st_mode & S_IWUSR))
            throw EFOpenError(QStringLiteral("No se puede crear el archivo \"%1\". El archivo es de solo lectura.").arg(ruta));
        // access reports the system's reason (errno) when the user may not write the existing
        // file.
        if (::access(Nativo(FDestino).constData(), W_OK) != 0)
            Fallo(QStringLiteral("crear"), errno);
    }

    const QString carpeta = destino.path() + QLatin1Char('/');
    const QString nombre = destino.fileName();
    // The name starts with a dot and sits in the target's folder, so the later rename stays within
    // one file system. O_EXCL never reuses an existing file. On EEXIST a new random base-36 name
    // is tried, up to 101 attempts; any other error fails at once.
    for (int intento = 0; FArchivo < 0; ++intento) {
        FTemporal = carpeta + QLatin1Char('.') + nombre + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 36);
        FArchivo = ::open(Nativo(FTemporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FArchivo < 0 && (errno != EEXIST || intento == 100)) {
            const int codigo = errno;
            FTemporal.clear();
            Fallo(QStringLiteral("crear"), codigo);
        }
    }
    // the replaced file keeps its permissions; a new one has the user's (umask)
    if (existe && ::fchmod(FArchivo, actual.st_mode & 07777) != 0)
        Fallo(QStringLiteral("crear"), errno);
    // The reserve is larger than one block because a row is added before the size is checked.
    FPendiente.reserve(kBloque + 4096);
}

TArchivoCsv::~TArchivoCsv() { Descartar(); }

void TArchivoCsv::EscribirFila(const QStringList& valores)
{
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            FPendiente += ',';
        AgregarCampoCsv(FPendiente, valores[i]);
    }
    FPendiente += "\r\n";
    // The buffer is flushed only after a whole row, once it reaches 64 KiB.
    if (FPendiente.size() >= kBloque)
        Vaciar();
}

void TArchivoCsv::Vaciar()
{
    const char* datos = FPendiente.constData();
    qsizetype resta = FPendiente.size();
    while (resta > 0) {
        // write may take only part of the buffer, so the loop goes on from where it stopped. An
        // interrupted call (EINTR) is retried.
        const ssize_t escritos = ::write(FArchivo, datos, size_t(resta));
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            Fallo(QStringLiteral("escribir"), errno);
        }
        datos += escritos;
        resta -= escritos;
    }
    FPendiente.resize(0);
}

void TArchivoCsv::Confirmar()
{
    Vaciar();
    // a full disk may only answer here
    if (::fsync(FArchivo) != 0)
        Fallo(QStringLiteral("escribir"), errno);
    // FArchivo is cleared before close, so that the Descartar inside Fallo does not close the
    // descriptor a second time.
    const int archivo = FArchivo;
    FArchivo = -1;
    if (::close(archivo) != 0)
        Fallo(QStringLiteral("escribir"), errno);
    // rename replaces FDestino in one step. When FRuta is a link, the link itself stays.
    if (::rename(Nativo(FTemporal).constData(), Nativo(FDestino).constData()) != 0)
        Fallo(QStringLiteral("escribir"), errno);
    // After the rename the temporary name is gone, so clearing it stops the destructor from
    // unlinking anything.
    FTemporal.clear();
}

void TArchivoCsv::Descartar()
{
    if (FArchivo >= 0)
        ::close(FArchivo);
    FArchivo = -1;
    if (!FTemporal.isEmpty())
        ::unlink(Nativo(FTemporal).constData());
    FTemporal.clear();
}

void TArchivoCsv::Fallo(const QString& accion, int codigo)
{
    Descartar();
    // Descartar runs before the throw, so the temporary file never outlives a failure.
    throw EFOpenError(QStringLiteral("No se puede %1 el archivo \"%2\". %3").arg(accion, FRuta, MotivoSistema(codigo)));
}

} // namespace veq
