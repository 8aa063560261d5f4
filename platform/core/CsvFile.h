#pragma once
// The CSV files of the table export: one line per row, values joined by ",",
// CR LF after every line, the database's own Windows-1252 bytes, no byte-order
// mark. A value holding a comma, a double quote, CR or LF is quoted (RFC 4180);
// every other value is written as it is.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace veq {

class TSQLResultSet;

// The name the export writes to: ".CSV" appended unless the extension (from the
// file name's last dot; a dot in a folder name is none) is ".CSV" in any case.
// With Recortar the name is first trimmed of blanks; a blank name stays as it is.
QString NombreArchivoCsv(const QString& Nombre, bool Recortar);

// One value as it goes into a line.
void AgregarCampoCsv(QByteArray& linea, const QString& valor);

// Written beside the target and put in its place only by Confirmar, so that a
// failed export leaves an existing file untouched and no partial file behind.
class TArchivoCsv {
public:
    // Raises EFOpenError when the file cannot be written (missing folder, a
    // folder of that name, a read-only file).
    explicit TArchivoCsv(const QString& ruta);
    ~TArchivoCsv();
    TArchivoCsv(const TArchivoCsv&) = delete;
    TArchivoCsv& operator=(const TArchivoCsv&) = delete;

    // The current row, every column in order.
    void EscribirFila(TSQLResultSet& fila);
    // Replaces the target; raises EFOpenError when that fails.
    void Confirmar();

private:
    void Fallo(const QString& accion);

    QSaveFile FArchivo;
    QByteArray FLinea;
};

} // namespace veq
