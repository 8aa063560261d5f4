#pragma once
// Lays a template's results out as a rich-text document: title, field blocks and
// the detail table with its groups and totals. Pages and footers are ReportPrinter's.
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QLocale>

class QTextDocument;

namespace veq {

// A field's value as printed: its column in the first row of its query.
QString ReportFieldText(const TReportFieldDef& field, const TReportData& data, const QLocale& locale);

void BuildReportDocument(QTextDocument& doc, const TReportTemplate& tmpl, const TReportData& data,
                         const QLocale& locale = QLocale());

} // namespace veq
