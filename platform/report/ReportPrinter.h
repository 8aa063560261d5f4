#pragma once
// Puts a laid-out report on pages: the document cut between its lines and rows, each
// page with a footer holding the print date and "Página n de m", and the pages
// after the first with the template's running header (the company).
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>

class QIODevice;
class QPagedPaintDevice;

namespace veq {

QPageLayout ReportPageLayout(const TReportTemplate& tmpl);

// The footer's date and time: the locale's short formats, the year in four digits.
QString PrintDate(const QDateTime& printed, const QLocale& locale);

// Paints onto the device with the page layout it has; returns the page count.
int PaintReport(QPagedPaintDevice& device, const TReportTemplate& tmpl, const TReportData& data,
                const QDateTime& printed, const QLocale& locale = QLocale());

// The same as a PDF document written to `out`, laid out as the template says.
int WriteReportPDF(QIODevice& out, const TReportTemplate& tmpl, const TReportData& data, const QDateTime& printed,
                   const QLocale& locale = QLocale());

} // namespace veq
