#include "screens/uAnfitrion.h"

#include "platform/core/Exception.h"

namespace {

// Screens built without a host: no help text, no style, no company, and a
// report or query fails with a message instead of reaching nothing.
class TSinAnfitrion : public TAnfitrion {
public:
    void ObtenerAyuda(int32_t, QString& texto) override { texto.clear(); }
    void ImprimirReporte(const TPedidoReporte&) override
    {
        throw veq::EReportError(QStringLiteral("No hay conexión con la base de datos para el informe"));
    }
    veq::TJvNavPaneStyleManager* EstiloPanel() override { return nullptr; }
    QString NombreCompania() const override { return QString(); }
    veq::TSQLConnection* Conexion() override { return nullptr; }
};

TAnfitrion* gAnfitrion = nullptr;

} // namespace

void FijarAnfitrion(TAnfitrion* anfitrion) { gAnfitrion = anfitrion; }

TAnfitrion& Anfitrion()
{
    static TSinAnfitrion ninguno;
    return gAnfitrion ? *gAnfitrion : ninguno;
}

veq::TSQLConnection& Conexion()
{
    veq::TSQLConnection* conexion = Anfitrion().Conexion();
    if (!conexion)
        throw veq::EDatabaseError(QStringLiteral("No hay conexión con la base de datos"));
    return *conexion;
}

QString TituloCompania(const QString& nombre)
{
    return nombre.isEmpty() ? QString() : QStringLiteral(" - Compañía activa ") + nombre;
}
