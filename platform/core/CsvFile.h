#pragma once
// The CSV files of the table export: one line per row, values joined by ",",
// CR LF after every line, the database's own Windows-1252 bytes, no byte-order
// mark. A value holding a comma, a double quote, CR or LF is quoted (RFC 4180);
// every other value is written as it is.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veq {

// The name the export writes to: ".CSV" appended unless the extension (from the
// file name's last dot; a dot in a folder name is none) is ".CSV" in any case.
// With Recortar the name is first trimmed of blanks; a blank name stays as it is.
QString NombreArchivoCsv(const QString& Nombre, bool Recortar);

// One value as it goes into a line.
void AgregarCampoCsv(QByteArray& linea, const QString& valor);

// Written beside the target and put in its place only by Confirmar, so that a
// failed export leaves an existing file untouched and no partial file behind.
// Every failure raises EFOpenError naming the target and the system's reason.
class TArchivoCsv {
public:
    // Fails when the file cannot be written: a missing folder, a folder of
    // that name, a read-only file or disk.
    explicit TArchivoCsv(const QString& ruta);
    ~TArchivoCsv();
    TArchivoCsv(const TArchivoCsv&) = delete;
    TArchivoCsv& operator=(const TArchivoCsv&) = delete;

    // One row: its values in column order.
    void EscribirFila(const QStringList& valores);
    // Replaces the target.
    void Confirmar();

private:
    void Vaciar();
    [[noreturn]] void Fallo(const QString& accion, int codigo);
    void Descartar();

    QString FRuta;     // as the user named it
    QString FDestino;  // the file replaced: the target, or the file its links lead to
    QString FTemporal; // beside it; empty once renamed or removed
    int FArchivo = -1;
    QByteArray FPendiente;
};

} // namespace veq
