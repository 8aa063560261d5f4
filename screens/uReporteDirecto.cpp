#include "screens/uReporteDirecto.h"

#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "shell/uFrmMain.h"

void EjecutarReporte(const QString& archivo, int32_t parametro0, int32_t parametro1)
{
    veq::TVCLReport& reporte = FrmMain->VCLReport;
    reporte.SetFilename(veq::ProgramSubPath(QStringLiteral("Reportes"), archivo));
    if (!DataModuleVeq)
        throw veq::EReportError(QStringLiteral("No hay conexión con la base de datos para el informe"));
    reporte.DatabaseInfo().Items(0).SQLConnection = &DataModuleVeq->SQLConnection;
    reporte.Params().Items(0).Value = parametro0;
    reporte.Params().Items(1).Value = parametro1;
    reporte.Execute();
}
