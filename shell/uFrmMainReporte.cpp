// Report printing of the main window, for the screens' print buttons.
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "shell/uFrmMain.h"

void TFrmMain::ImprimirReporte(int32_t numero)
{
    // The last two digits of numero + 100: every number from 0 to 99 gives two.
    const QString digitos = QString::number(int64_t(numero) + 100).right(2);
    VCLReport.SetFilename(veq::ProgramSubPath(QStringLiteral("Reportes"), digitos + QStringLiteral(".rep")));
    if (!DataModuleVeq)
        throw veq::EReportError(QStringLiteral("No hay conexión con la base de datos para el informe"));
    VCLReport.DatabaseInfo().Items(0).SQLConnection = &DataModuleVeq->SQLConnection;
    if (numero != 4)
        VCLReport.Params().Items(0).Value = FCiaId;
    VCLReport.Execute();
}
