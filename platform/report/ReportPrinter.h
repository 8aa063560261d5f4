#pragma once
// Puts a laid-out report on pages: the document cut into page-high slices, each
// page with a footer holding the print date and "Página n de m".
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>

class QIODevice;
class QPagedPaintDevice;

namespace veq {

QPageLayout ReportPageLayout(const TReportTemplate& tmpl);

// Paints onto the device with the page layout it has; returns the page count.
int PaintReport(QPagedPaintDevice& device, const TReportTemplate& tmpl, const TReportData& data,
                const QDateTime& printed, const QLocale& locale = QLocale());

// The same as a PDF document written to `out`, laid out as the template says.
int WriteReportPDF(QIODevice& out, const TReportTemplate& tmpl, const TReportData& data, const QDateTime& printed,
                   const QLocale& locale = QLocale());

} // namespace veq
