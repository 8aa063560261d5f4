/*
 * Loads the report template the first time it is needed and copies its connections and parameters
 * into lists, by position, that callers fill in. Execute and SaveToPDF run the template's queries
 * with those connections and values. Execute then shows a print preview, or records the PDF when a
 * recorder is alive, and SaveToPDF writes a PDF file. Only SetFilename with a new name drops the
 * loaded template, so values set for one file survive repeated runs. The active recorder is one
 * process-wide pointer: each recorder saves the previous one and restores it when destroyed.
 */
#include "platform/report/VCLReport.h"

#include "platform/core/Exception.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/VentanaModal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veq {

namespace {
// A function-local static, so it starts null on first use and recorders can nest by saving
// whatever pointer they replace.
ReportPreviewRecorder*& ActiveRecorder()
{
    static ReportPreviewRecorder* recorder = nullptr;
    return recorder;
}
} // namespace

// Shared by every TReportItems list; the message joins the template's file name, the kind of item
// stored in the list and the index that was asked for.
void RaiseMissingReportItem(const QString& report, const QString& what, int index)
{
    throw EReportError(QStringLiteral("El informe \"%1\" no tiene %2 %3").arg(report, what).arg(index));
}

void TVCLReport::SetFilename(const QString& path)
{
    // The same path returns early, so the connections and values the caller already set stay in
    // place.
    if (path == FFilename)
        return;
    FFilename = path;
    // With the optional empty, the next DatabaseInfo, Params, Execute or SaveToPDF loads the new
    // file; emptying the lists keeps old values away from a template that may differ.
    FTemplate.reset();
    FDatabaseInfo = TDatabaseInfoList();
    FParams = TReportParamList();
}

void TVCLReport::EnsureLoaded()
{
    if (FTemplate)
        return;
    if (FFilename.isEmpty())
        throw EReportError(QStringLiteral("No se indicó la plantilla del informe"));
    // Everything is built in locals and moved into the members only after the load succeeds, so a
    // failing load leaves the object unloaded and the next call tries again.
    TReportTemplate t = LoadReportTemplate(FFilename);
    TDatabaseInfoList info;
    info.FReport = t.FileName;
    info.FWhat = QStringLiteral("la conexión");
    // Each connection starts unset; the caller assigns it by position.
    for (const TReportConnectionItem& c : t.Connections)
        info.FItems.push_back({c.Name, nullptr});
    TReportParamList params;
    params.FReport = t.FileName;
    params.FWhat = QStringLiteral("el parámetro");
    // Parameters start with the template's own values.
    for (const TReportParamDef& p : t.Params)
        params.FItems.push_back({p.Name, p.Value});
    FTemplate = std::move(t);
    FDatabaseInfo = std::move(info);
    FParams = std::move(params);
}

TReportTemplate& TVCLReport::Loaded()
{
    EnsureLoaded();
    return *FTemplate;
}

TDatabaseInfoList& TVCLReport::DatabaseInfo()
{
    EnsureLoaded();
    return FDatabaseInfo;
}

TReportParamList& TVCLReport::Params()
{
    EnsureLoaded();
    return FParams;
}

// Read from the caller-editable list rather than the template, so values set through Params() are
// the ones passed to the queries.
std::vector<TReportParamDef> TVCLReport::ParamValues() const
{
    std::vector<TReportParamDef> values;
    for (const TReportParam& p : FParams.FItems)
        values.push_back({p.Name, p.Value});
    return values;
}

std::vector<TSQLConnection*> TVCLReport::Connections() const
{
    std::vector<TSQLConnection*> connections;
    for (const TDatabaseInfoItem& c : FDatabaseInfo.FItems)
        connections.push_back(c.SQLConnection);
    return connections;
}

bool TVCLReport::Execute(QWidget* parent)
{
    if (parent)
        parent = parent->window();
    // The queries run before any preview opens, so their errors raise here; one data set and one
    // print time serve every repaint.
    const TReportTemplate& tmpl = Loaded();
    const TReportData data = RunReportQueries(tmpl, Connections(), ParamValues());
    const QDateTime printed = QDateTime::currentDateTime();

    if (ReportPreviewRecorder* recorder = ActiveRecorder()) {
        TReportRun run;
        run.Title = Title;
        run.Filename = FFilename;
        for (const TReportParam& p : FParams.FItems)
            run.Params.push_back(p.Value);
        // The PDF is written straight into the recorded run's byte array.
        QBuffer buffer(&run.Pdf);
        buffer.open(QIODevice::WriteOnly);
        run.PageCount = WriteReportPDF(buffer, tmpl, data, printed);
        run.Parent = parent;
        recorder->runs.push_back(std::move(run));
        return true;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout(tmpl));
    printer.setDocName(tmpl.Title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(Title);
    bool failed = false;
    // The lambda may run more than once while the preview is open; any failed pass makes Execute
    // return false after the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (!RunGuarded([&] { PrintReport(*target, tmpl, data, printed); }))
            failed = true;
    });
    EjecutarModal(preview, parent);
    return !failed;
}

int TVCLReport::SaveToPDF(const QString& path, const QDateTime& printed)
{
    const TReportTemplate& tmpl = Loaded();
    // Queries run before the file is opened, so a query error creates no file.
    const TReportData data = RunReportQueries(tmpl, Connections(), ParamValues());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EReportError(QStringLiteral("No se puede escribir \"%1\": %2").arg(path, file.errorString()));
    return WriteReportPDF(file, tmpl, data, printed);
}

ReportPreviewRecorder::ReportPreviewRecorder() : FPrevious(ActiveRecorder()) { ActiveRecorder() = this; }

ReportPreviewRecorder::~ReportPreviewRecorder() { ActiveRecorder() = FPrevious; }

} // namespace veq
