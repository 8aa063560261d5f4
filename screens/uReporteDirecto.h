#pragma once
// Runs a template of "Reportes" in a report component over a connection: the
// main window's report printing by number and the screens whose report takes
// more than the selected company both run through here.
#include <QString>
#include <cstdint>
#include <vector>

namespace veq {
class TSQLConnection;
class TVCLReport;
} // namespace veq

// The integer parameters are set in order from the first; the others keep
// what the template or an earlier run of it holds. No connection is an error.
void EjecutarReporte(veq::TVCLReport& reporte, veq::TSQLConnection* conexion, const QString& archivo,
                     const std::vector<int32_t>& parametros);
// The same in the host's report component over its connection.
void EjecutarReporte(const QString& archivo, int32_t parametro0, int32_t parametro1);
