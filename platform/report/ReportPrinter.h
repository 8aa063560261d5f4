#pragma once
// Puts a laid-out report on pages: the document cut between its lines and rows, each
// page with a footer holding the print date and "Página n de m", and the pages
// after the first with the template's running header (the company).
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPageRanges;
class QPrinter;

namespace veq {

QPageLayout ReportPageLayout(const TReportTemplate& tmpl);

// The footer's date and time: the locale's short formats, the year in four digits.
QString PrintDate(const QDateTime& printed, const QLocale& locale);

// The resolution every report is laid out at, whatever it is painted on: the
// screen's preview, a printer and a PDF file cut their pages at the same rows.
constexpr int kReportLayoutDpi = 300;

// Paints onto the device with the page layout it has; returns the page count.
int PaintReport(QPagedPaintDevice& device, const TReportTemplate& tmpl, const TReportData& data,
                const QDateTime& printed, const QLocale& locale = QLocale());

// The pages to paint, numbered from 1, in the order they are painted: those in
// `ranges` (all of them when it is empty) that the report has, last first when
// asked, and `copies` times over (the whole run again when collated, each page
// again when not) for a device that does not make its copies itself.
std::vector<int> PagesToPrint(int pageCount, const QPageRanges& ranges, bool lastFirst, int copies, bool collate);

// The report as the printer's settings ask (page range, order, copies). On a
// printer of the print system the job is then checked: a refused or failed job
// raises EReportError naming the printer and the reason. Returns the page count
// of the report.
int PrintReport(QPrinter& printer, const TReportTemplate& tmpl, const TReportData& data, const QDateTime& printed,
                const QLocale& locale = QLocale());

// The same as a PDF document written to `out`, laid out as the template says.
int WriteReportPDF(QIODevice& out, const TReportTemplate& tmpl, const TReportData& data, const QDateTime& printed,
                   const QLocale& locale = QLocale());

} // namespace veq
