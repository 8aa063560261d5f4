#pragma once
// A running LibreOffice reached over its UNO pipe. Every call blocks the thread
// that makes it, so the converter makes them all on one worker thread. Nothing
// here throws: failures come back as text.
#include <QString>
#include <memory>

namespace veq {

class TOfficeUno {
public:
    TOfficeUno();
    ~TOfficeUno();
    TOfficeUno(const TOfficeUno&) = delete;
    TOfficeUno& operator=(const TOfficeUno&) = delete;

    // Connects to the office of `programa` (its program folder) listening on the
    // pipe `tuberia`; false, with the reason, while it does not answer.
    bool Conectar(const QString& programa, const QString& tuberia, QString& error);
    bool Conectado() const;

    // Loads `origen` hidden and read-only, stores it as `formato` ("html", "pdf",
    // "png", "doc", "xls", "jpg", "bmp", "wmf") at `destino` and closes it. The
    // export filter follows the kind of document the office made of the file.
    // `importar` names an import filter, or is empty for the office's detection.
    // `leido` receives the import filter the office chose for the file.
    bool Convertir(const QString& origen, const QString& destino, const QString& formato, const QString& importar,
                   QString& error, QString* leido = nullptr);

    // Opens and closes an empty text document and workbook, so that the first
    // real document does not wait for Writer and Calc to load.
    void Precargar();

    // Asks the office to end; drops the connection either way.
    void Terminar();
    // Drops the connection to an office that has gone.
    void Olvidar();

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

} // namespace veq
