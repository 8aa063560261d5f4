/*
 * Points a report component at a template file under "Reportes", gives it a database connection
 * and integer parameters, then runs it. The second overload takes the report component and the
 * connection from the host and passes it two parameters.
 */
#include "screens/uReporteDirecto.h"

#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/report/VCLReport.h"
#include "screens/uAnfitrion.h"

namespace {

[[noreturn]] void SinConexion()
{
    throw veq::EReportError(QStringLiteral("No hay conexión con la base de datos para el informe"));
}

} // namespace

void EjecutarReporte(veq::TVCLReport& reporte, veq::TSQLConnection* conexion, const QString& archivo,
                     const std::vector<int32_t>& parametros)
{
    // The file name is set before the connection check, so it stays set even when the call throws.
    reporte.SetFilename(veq::ProgramSubPath(QStringLiteral("Reportes"), archivo));
    if (!conexion)
        SinConexion();
    // Only the first database entry of the template gets the connection.
    reporte.DatabaseInfo().Items(0).SQLConnection = conexion;
    // Example: {7, 3} sets parameter 0 to 7 and parameter 1 to 3.
    for (size_t i = 0; i < parametros.size(); ++i)
        reporte.Params().Items(int(i)).Value = parametros[i];
    reporte.Execute();
}

void EjecutarReporte(const QString& archivo, int32_t parametro0, int32_t parametro1)
{
    TAnfitrion& anfitrion = Anfitrion();
    veq::TVCLReport* reporte = anfitrion.Reporte();
    // A host without a report component gives the same error as a missing connection.
    if (!reporte)
        SinConexion();
    EjecutarReporte(*reporte, anfitrion.Conexion(), archivo, {parametro0, parametro1});
}
