#pragma once
// A running LibreOffice reached over its UNO pipe. The link itself lives in a
// module of its own (libVeqOffice.so beside the program), opened when the first
// document asks for the office: the program needs no LibreOffice library to
// start, and without LibreOffice only the documents fail. Every call blocks the
// thread that makes it, so the converter makes them all on one worker thread.
// Nothing here throws: failures come back as text.
#include <QString>
#include <memory>

namespace veq {

class TOfficeUno {
public:
    virtual ~TOfficeUno() = default;

    // Connects to the office of `programa` (its program folder) listening on the
    // pipe `tuberia`; false, with the reason, while it does not answer.
    virtual bool Conectar(const QString& programa, const QString& tuberia, QString& error) = 0;
    virtual bool Conectado() const = 0;

    // Loads `origen` hidden and read-only, stores it as `formato` ("html", "pdf",
    // "png", "doc", "xls", "jpg", "bmp", "wmf") at `destino` and closes it. The
    // export filter follows the kind of document the office made of the file.
    // `importar` names an import filter, or is empty for the office's detection.
    // `leido` receives the import filter the office chose for the file.
    virtual bool Convertir(const QString& origen, const QString& destino, const QString& formato,
                           const QString& importar, QString& error, QString* leido = nullptr) = 0;

    // Opens and closes an empty text document and workbook, so that the first
    // real document does not wait for Writer and Calc to load.
    virtual void Precargar() = 0;

    // Asks the office to end; drops the connection either way.
    virtual void Terminar() = 0;
    // Drops the connection to an office that has gone.
    virtual void Olvidar() = 0;
};

// The module's file name, looked for beside the program.
inline constexpr const char* kModuloOfficeUno = "libVeqOffice.so";

// A new link from the module at `modulo`, loaded once per process and kept;
// null, with the reason (the module or a LibreOffice library it needs is
// missing), when it cannot be loaded.
std::shared_ptr<TOfficeUno> CrearOfficeUno(const QString& modulo, QString& error);

} // namespace veq

// The module's one entry: a new link, owned by the caller.
extern "C" __attribute__((visibility("default"))) veq::TOfficeUno* VeqCrearOfficeUno();
