#pragma once
// Turns Word, Excel and other office documents into what Qt can show: HTML for
// formatted text, PDF for page pictures and printing, PNG for metafiles. One
// LibreOffice per viewer is kept running ("warm") and reached over UNO; when it
// cannot start, each conversion runs LibreOffice once by itself. Results are
// cached per user, keyed by the source's absolute path, size and modification
// time; when the cache cannot be written, in a folder of the user's own in the
// temporary folder. The source is only ever read: the office works on a
// private copy.
#include "platform/core/Exception.h"

#include <QObject>
#include <QString>
#include <memory>

namespace veq {

// The converter is missing, cannot read the file, fails or takes too long.
class EConversionError : public Exception { using Exception::Exception; };

enum class TFormatoDoc { Html, Pdf, Png };

struct TAjustesConversor {
    // LibreOffice's program; the warm office runs soffice.bin beside it.
    QString Programa = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    // Per-user folder of results, office profiles and the office's temporary
    // files; empty: the user's cache folder.
    QString Carpeta;
    // A conversion that takes longer fails with a clear error.
    int LimiteMs = 60000;
    // Time the warm office may take to answer after its start (a new profile is slow).
    int LimiteArranqueMs = 90000;
    // False: every conversion runs the office once by itself.
    bool Caliente = true;
    // The link to the warm office; empty: the one beside the program.
    QString Modulo;
};

class TConversor : public QObject {
    Q_OBJECT
public:
    explicit TConversor(QObject* parent = nullptr);
    ~TConversor() override;

    void Configurar(const TAjustesConversor& ajustes);
    const TAjustesConversor& Ajustes() const { return FAjustes; }

    // Starts the warm office in the background; returns at once.
    void Calentar();
    // The warm office answers.
    bool Caliente() const;
    // Why the warm office is not running, when it failed to start.
    QString ErrorOficina() const;
    // Process id of the warm office, 0 when it is not running.
    qint64 PidOficina() const;
    // Resident memory of the warm office in KiB, 0 when it is not running.
    qint64 MemoriaOficina() const;

    // The converted file, from the cache or converted now. While the office
    // works, events are processed except user input, so windows keep painting.
    // Raises EFOpenError for a missing or unreadable file and EConversionError
    // for an empty one, one that is not what its extension says, a missing or
    // failing converter and a conversion past the time limit.
    QString Convertir(const QString& archivo, TFormatoDoc formato);
    // Cache file for the file's current state (whether or not it exists yet).
    QString RutaCache(const QString& archivo, TFormatoDoc formato) const;

    // Writes `destino` as `formato` ("doc", "xls", "jpg", "bmp", "wmf", "pdf",
    // ...) from `origen`, through the warm office, without the cache; the file
    // gets the mode the caller's umask gives a new one.
    // `importar` names an import filter or is empty for the office's detection.
    void ConvertirA(const QString& origen, const QString& destino, const QString& formato,
                    const QString& importar = QString());

    // Ends the warm office; a later conversion starts it again.
    void Terminar();

private:
    // the per-user folder, or the one the settings name
    QString Carpeta() const;
    // That folder when it is the user's own and may be written; otherwise one
    // of the user's own in the temporary folder, said once on the error output.
    // What ended viewers left there goes the first time.
    QString CarpetaEnUso() const;
    // ConvertirA; `privado`: the result is the user's alone (the cache),
    // otherwise it has the mode the caller's umask gives a new file.
    void Producir(const QString& origen, const QString& destino, const QString& formato, const QString& importar,
                  bool privado);
    struct Datos;
    std::unique_ptr<Datos> d;
    TAjustesConversor FAjustes;
};

// The one converter of this program, ended with the application.
TConversor& Conversor();

} // namespace veq
