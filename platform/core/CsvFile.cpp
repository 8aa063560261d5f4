#include "platform/core/CsvFile.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/core/Trim.h"
#include "platform/sql/SQLConnection.h"

#include <QFileInfo>

namespace veq {

namespace {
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
    if (Trim(nombre).isEmpty() || ExtensionEsCsv(nombre))
        return nombre;
    return nombre + QStringLiteral(".CSV");
}

void AgregarCampoCsv(QByteArray& linea, const QString& valor)
{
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

TArchivoCsv::TArchivoCsv(const QString& ruta) : FArchivo(ruta)
{
    const QFileInfo destino(ruta);
    // the read-only flag stops the export even where the user could replace the file
    if (destino.exists() && destino.isFile() && !(destino.permissions() & QFileDevice::WriteOwner))
        throw EFOpenError(QStringLiteral("No se puede crear el archivo \"%1\". El archivo es de solo lectura.").arg(ruta));
    if (destino.isDir())
        throw EFOpenError(QStringLiteral("No se puede crear el archivo \"%1\". Es una carpeta.").arg(ruta));
    if (!FArchivo.open(QIODevice::WriteOnly))
        Fallo(QStringLiteral("crear"));
}

TArchivoCsv::~TArchivoCsv()
{
    // not confirmed: the temporary file goes, the target stays as it was
    if (FArchivo.isOpen())
        FArchivo.cancelWriting();
}

void TArchivoCsv::EscribirFila(TSQLResultSet& fila)
{
    FLinea.clear();
    const int n = fila.FieldCount();
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            FLinea += ',';
        AgregarCampoCsv(FLinea, fila.Fields(i).AsString());
    }
    FLinea += "\r\n";
    if (FArchivo.write(FLinea) != FLinea.size())
        Fallo(QStringLiteral("escribir"));
}

void TArchivoCsv::Confirmar()
{
    if (!FArchivo.commit())
        Fallo(QStringLiteral("escribir"));
}

void TArchivoCsv::Fallo(const QString& accion)
{
    const QString motivo = FArchivo.errorString();
    if (FArchivo.isOpen())
        FArchivo.cancelWriting();
    throw EFOpenError(QStringLiteral("No se puede %1 el archivo \"%2\". %3").arg(accion, FArchivo.fileName(), motivo));
}

} // namespace veq
