// The configuration document: parsing, reading into the record, freeing it.
#include "platform/core/Exception.h"
#include "platform/core/SimpleXML.h"
#include "shell/uLectorVeq.h"
#include "screens/uManejoPunteros.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    TMemoriasVeq m;
    try {
        veq::TXmlDocument doc;
        doc.LoadFromBytes(bytes);
        LeerDocumentoVeq(doc, m);
    } catch (const veq::EParseError& e) {
        // Refused documents leave the record as created.
        if (m.Menu || m.Acciones || m.Categorias || m.Organigrama || !m.DatosApp.TituloAplicacion.isEmpty() ||
            e.Message().isEmpty())
            std::abort();
    }
    LiberarMemorias(m);
    return 0;
}
