#pragma once
// Runs a template of "Reportes" with the main window's report component over
// the shared connection, with two integer parameters: for the screens whose
// report takes more than the selected company.
#include <QString>
#include <cstdint>

void EjecutarReporte(const QString& archivo, int32_t parametro0, int32_t parametro1);
