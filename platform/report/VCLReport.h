#pragma once
// The report component of the main window: runs a .rep template over the shared
// connection with integer parameters by position and shows the result in a print
// preview, from which the user prints or saves a PDF.
//
//   report.SetFilename(ProgramFolder() + "Reportes/07.rep");
//   report.DatabaseInfo().Items(0).SQLConnection = &connection;
//   report.Params().Items(0).Value = ciaId;
//   report.Execute();
#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace veq {

class TSQLConnection;

struct TDatabaseInfoItem {
    QString Name;
    TSQLConnection* SQLConnection = nullptr;
};

struct TReportParam {
    QString Name;
    int32_t Value = 0;
};

[[noreturn]] void RaiseMissingReportItem(const QString& report, const QString& what, int index);

// The items of a loaded template, by position.
template <typename T>
class TReportItems {
public:
    int Count() const { return int(FItems.size()); }
    // EReportError when the report has no such item.
    T& Items(int index)
    {
        if (index < 0 || index >= Count())
            RaiseMissingReportItem(FReport, FWhat, index);
        return FItems[size_t(index)];
    }

private:
    friend class TVCLReport;
    std::vector<T> FItems;
    QString FReport;
    QString FWhat;
};

using TDatabaseInfoList = TReportItems<TDatabaseInfoItem>;
using TReportParamList = TReportItems<TReportParam>;

class TVCLReport {
public:
    explicit TVCLReport(QString title = QString()) : Title(std::move(title)) {}

    QString Title; // of the preview window

    const QString& Filename() const { return FFilename; }
    // A different name drops the loaded template; the same name keeps it and its values.
    void SetFilename(const QString& path);

    // Both load the template named by Filename when none is loaded.
    TDatabaseInfoList& DatabaseInfo();
    TReportParamList& Params();

    // Runs the queries and opens the preview (modal), over `parent`'s window:
    // the preview and the print and page set-up dialogs it opens stay above
    // that window. Errors raise; false when printing failed (its message was shown).
    bool Execute(QWidget* parent = nullptr);
    // Runs the queries and writes the report to a PDF file, without preview; returns the page count.
    int SaveToPDF(const QString& path, const QDateTime& printed = QDateTime::currentDateTime());

private:
    void EnsureLoaded();
    TReportTemplate& Loaded();
    std::vector<TReportParamDef> ParamValues() const;
    std::vector<TSQLConnection*> Connections() const;

    QString FFilename;
    std::optional<TReportTemplate> FTemplate;
    TDatabaseInfoList FDatabaseInfo;
    TReportParamList FParams;
};

// What a run would have shown, for tests: while a recorder is alive Execute
// renders the report to PDF bytes and records it instead of opening the preview.
struct TReportRun {
    QString Title;
    QString Filename;
    std::vector<int32_t> Params;
    QByteArray Pdf;
    int PageCount = 0;
    QWidget* Parent = nullptr; // the window the preview would have opened over
};

class ReportPreviewRecorder {
public:
    ReportPreviewRecorder();
    ~ReportPreviewRecorder();
    ReportPreviewRecorder(const ReportPreviewRecorder&) = delete;
    ReportPreviewRecorder& operator=(const ReportPreviewRecorder&) = delete;

    std::vector<TReportRun> runs;

private:
    ReportPreviewRecorder* FPrevious;
};

} // namespace veq
