#pragma once
// A report template (.rep): our own XML format, described in docs/report-templates.md.
// Loading checks the whole template, so a broken one fails before any query runs.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace veq {

struct TReportConnectionItem {
    QString Name;
};

struct TReportParamDef {
    QString Name;     // used in queries as :Name
    int32_t Value = 0; // value until a caller sets one
};

struct TReportQueryDef {
    QString Name;
    int Connection = 0; // index into the connection items
    QString Sql;
};

enum class TReportAlign { Left, Center, Right };

struct TReportColumnDef {
    QString Title;
    QString Field;   // column of the detail query
    QString Format;  // empty: the text as read; else a number format such as "#,##0.00"
    double Width = 0; // percent of the table width
    TReportAlign Align = TReportAlign::Left;
    bool Indent = false; // indented by the level column
};

// One label/value line whose value is a column of a query's first row.
struct TReportFieldDef {
    QString Label;
    QString Query;
    QString Column;
    QString Format;
};

struct TReportFieldBlock {
    QString Title; // may be empty
    std::vector<TReportFieldDef> Fields;
};

enum class TReportTotalFunction { Sum, Count };

struct TReportTotalDef {
    QString Column;   // a column of the detail table
    TReportTotalFunction Function = TReportTotalFunction::Sum;
    int Level = 0;    // only rows of this level count; 0: every row
};

struct TReportTotalsDef {
    QString Label;
    std::vector<TReportTotalDef> Totals;
    bool Present() const { return !Totals.empty(); }
};

struct TReportGroupDef {
    QString Field;  // a group starts where this column's value changes
    QString Header; // text before the value in the group's heading
    TReportTotalsDef Totals;
    bool Present() const { return !Field.isEmpty(); }
};

struct TReportDetailDef {
    QString Query;
    QString LevelField;    // empty: no levels
    double IndentMm = 5;   // per level below the first
    QString EmptyText;
    std::vector<TReportColumnDef> Columns;
    TReportGroupDef Group;
    TReportTotalsDef Totals;
    bool Present() const { return !Query.isEmpty(); }
};

struct TReportPageDef {
    QPageSize::PageSizeId Size = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF MarginsMm{15, 15, 15, 15}; // left, top, right, bottom
    double FontSize = 9;
};

struct TReportTemplate {
    QString FileName;
    QString Title;
    TReportPageDef Page;
    std::vector<TReportConnectionItem> Connections;
    std::vector<TReportParamDef> Params;
    std::vector<TReportQueryDef> Queries;
    std::vector<TReportFieldBlock> Blocks;
    TReportDetailDef Detail;
    // Named at the top of every page after the first (the company), when set.
    TReportFieldDef RunningHeader;
    bool HasRunningHeader() const { return !RunningHeader.Query.isEmpty(); }

    const TReportQueryDef* FindQuery(const QString& name) const;
};

// Reads and checks a template file; EReportError names the file and the fault.
TReportTemplate LoadReportTemplate(const QString& path);
// The same from the document's bytes; `fileName` is only used in messages.
TReportTemplate ParseReportTemplate(const QByteArray& xml, const QString& fileName);

} // namespace veq
