// Runs a report template over a database, outside the viewer: to a PDF file, or
// in the viewer's preview window.
//   runreport [--db FILE] TEMPLATE OUT.pdf [PARAM...]
//   runreport [--db FILE] --preview TEMPLATE [PARAM...]
// The database defaults to the deployment's Datos/Data.fdb; parameters are integers
// for the template's parameter items 0, 1, ...
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/core/QuitSignals.h"
#include "platform/report/VCLReport.h"
#include "platform/ui/QuitOnSignal.h"
#include "shell/uDataModule.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: runreport [--db FILE] TEMPLATE OUT.pdf [PARAM...]\n"
                         "       runreport [--db FILE] --preview TEMPLATE [PARAM...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool preview = false;
    for (int i = 1; i < argc; ++i)
        preview = preview || qstrcmp(argv[i], "--preview") == 0;
    if (!preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A signal closes the preview and ends the run with the database detached;
    // writing a PDF runs no event loop, so there it ends the process at once.
    std::unique_ptr<veq::TQuitOnSignal> quit;
    if (preview)
        quit = std::make_unique<veq::TQuitOnSignal>();
    else
        veq::TakeQuitSignals(veq::TQuitSignals::Default);

    QStringList args = app.arguments().mid(1);
    args.removeAll(QStringLiteral("--preview"));
    QString database;
    if (args.size() >= 2 && args.first() == QLatin1String("--db")) {
        database = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty() || (!preview && args.size() < 2))
        return Usage();
    const QString templateFile = args.takeFirst();
    const QString out = preview ? QString() : args.takeFirst();
    std::vector<int32_t> params;
    for (const QString& a : args) {
        bool ok = false;
        params.push_back(a.toInt(&ok));
        if (!ok)
            return Usage();
    }

    // The deployment's folder holds the driver library and the connection settings.
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    try {
        TDataModuleVeq data;
        if (database.isEmpty())
            data.Conectar(veq::ProgramFolder() + QStringLiteral("Datos"));
        else {
            data.SQLConnection.SetParamValue(QStringLiteral("Database"), database);
            data.SQLConnection.Open();
        }
        veq::TVCLReport report;
        report.Title = QStringLiteral("Reportes Veq");
        report.SetFilename(templateFile);
        report.DatabaseInfo().Items(0).SQLConnection = &data.SQLConnection;
        for (size_t i = 0; i < params.size(); ++i)
            report.Params().Items(int(i)).Value = params[i];
        if (preview) {
            if (!quit->Requested())
                report.Execute();
        } else {
            const int pages = report.SaveToPDF(out);
            std::printf("%s: %d page%s\n", qPrintable(out), pages, pages == 1 ? "" : "s");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "runreport: %s\n", qPrintable(veq::ExceptionMessage(e)));
        return 1;
    }
    return 0;
}
