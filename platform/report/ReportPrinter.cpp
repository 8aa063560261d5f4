#include "platform/report/ReportPrinter.h"

#include "platform/core/Exception.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPages.h"
#include "platform/report/PrintJob.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace veq {

QString PrintDate(const QDateTime& printed, const QLocale& locale)
{
    // The user's short format, but with the year in four digits.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(printed, format + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat));
}

namespace {

// Beyond any report's length, and within the layout's fixed-point range.
constexpr double kTallPage = 1 << 22;

// Paints the document's band [from, to) with its top at `at`.
void DrawSlice(QPainter& painter, const QTextDocument& doc, double from, double to, double at, double width)
{
    painter.save();
    const QRectF band(0, from, width, to - from);
    painter.translate(0, at - from);
    painter.setClipRect(band);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = band;
    doc.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

} // namespace

QPageLayout ReportPageLayout(const TReportTemplate& tmpl)
{
    return QPageLayout(QPageSize(tmpl.Page.Size), tmpl.Page.Orientation, tmpl.Page.MarginsMm, QPageLayout::Millimeter);
}

namespace {

using PageChoice = std::function<std::vector<int>(int pageCount)>;

// A font that, painted through a painter scaled by `scale`, comes out at the size
// it has on the layout device (the painter sizes fonts for its own device).
QFont ScaledFont(QFont font, double scale)
{
    font.setPointSizeF(font.pointSizeF() / scale);
    return font;
}

// Lays the report out at kReportLayoutDpi on the device's page layout and paints
// the pages `choose` picks, scaled to the device; returns the page count.
int PaintPages(QPagedPaintDevice& device, const TReportTemplate& tmpl, const TReportData& data,
               const QDateTime& printed, const QLocale& locale, const PageChoice& choose)
{
    // Only its measures are used: nothing is ever painted on it.
    QBuffer sink;
    QPdfWriter layoutDevice(&sink);
    layoutDevice.setResolution(kReportLayoutDpi);
    layoutDevice.setPageLayout(device.pageLayout());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&layoutDevice);
    BuildReportDocument(doc, tmpl, data, locale);

    QFont footerFont(QStringLiteral("Liberation Sans"));
    footerFont.setPointSizeF(tmpl.Page.FontSize - 1);
    const QFontMetricsF fm(footerFont, &layoutDevice);
    const double width = layoutDevice.width();
    const double height = layoutDevice.height();
    const double footerHeight = fm.height() * 2.5;
    // Every page keeps the header's room, so the pages have one height for the
    // document; the first, which names the company in its fields, leaves it at its foot.
    const double headerHeight = tmpl.HasRunningHeader() ? fm.height() * 2.2 : 0;
    const double bodyHeight = height - footerHeight - headerHeight;
    if (width <= 0 || bodyHeight <= 0)
        throw EReportError(QStringLiteral("Los márgenes del informe \"%1\" no dejan lugar en la página").arg(tmpl.FileName));
    // One tall page; the cuts between pages are ours, between lines and rows.
    doc.setPageSize(QSizeF(width, kTallPage));
    const std::vector<TReportPage> slices = CutReportPages(doc, bodyHeight);
    const int pages = int(slices.size());
    const std::vector<int> chosen = choose(pages);
    if (chosen.empty())
        throw EReportError(QStringLiteral("El informe \"%1\" tiene %2 páginas: ninguna de las elegidas existe")
                               .arg(tmpl.FileName)
                               .arg(pages));

    QPainter painter;
    if (!painter.begin(&device))
        throw EReportError(QStringLiteral("No se puede imprimir el informe \"%1\"").arg(tmpl.FileName));
    const double scaleX = device.logicalDpiX() / double(kReportLayoutDpi);
    const double scaleY = device.logicalDpiY() / double(kReportLayoutDpi);
    painter.scale(scaleX, scaleY);
    const QFont paintedFooterFont = ScaledFont(footerFont, scaleY);
    const QString date = QStringLiteral("Impreso el %1").arg(PrintDate(printed, locale));
    // The lines above and below the slices are one line each: a title or company
    // name longer than its room there ends in "…" (the first page has the title whole).
    const double gap = fm.horizontalAdvance(QStringLiteral("    "));
    const double pageNumberWidth = fm.horizontalAdvance(QStringLiteral("Página %1 de %1").arg(9999));
    const QString footerTitle = fm.elidedText(
        tmpl.Title, Qt::ElideRight, width - 2 * (std::max(fm.horizontalAdvance(date), pageNumberWidth) + gap));
    QString running, headerTitle;
    if (tmpl.HasRunningHeader()) {
        headerTitle = fm.elidedText(tmpl.Title, Qt::ElideRight, width / 2 - gap);
        running = fm.elidedText(ReportFieldText(tmpl.RunningHeader, data, locale), Qt::ElideRight,
                                width - fm.horizontalAdvance(headerTitle) - gap);
    }
    const QPen rule(QColor(0x90, 0x90, 0x90), 0);
    for (size_t k = 0; k < chosen.size(); ++k) {
        if (k > 0)
            device.newPage();
        const int p = chosen[k] - 1;
        const TReportPage& slice = slices[size_t(p)];
        double top = p > 0 ? headerHeight : 0;
        if (!slice.Heading.isEmpty()) {
            DrawSlice(painter, doc, slice.Heading.top(), slice.Heading.bottom(), top, width);
            top += slice.Heading.height();
        }
        DrawSlice(painter, doc, slice.Top, slice.Bottom, top, width);

        painter.setFont(paintedFooterFont);
        if (p > 0 && tmpl.HasRunningHeader()) {
            const QRectF text(0, 0, width, fm.height());
            painter.setPen(Qt::black);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, running);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, headerTitle);
            painter.setPen(rule);
            const double lineY = fm.height() * 1.3;
            painter.drawLine(QPointF(0, lineY), QPointF(width, lineY));
        }

        const double lineY = height - footerHeight + fm.height() * 0.7;
        painter.setPen(rule);
        painter.drawLine(QPointF(0, lineY), QPointF(width, lineY));
        painter.setPen(Qt::black);
        const QRectF text(0, lineY + fm.height() * 0.3, width, fm.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, date);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter, footerTitle);
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages));
    }
    painter.end();
    return pages;
}

} // namespace

int PaintReport(QPagedPaintDevice& device, const TReportTemplate& tmpl, const TReportData& data,
                const QDateTime& printed, const QLocale& locale)
{
    return PaintPages(device, tmpl, data, printed, locale,
                      [](int pages) { return PagesToPrint(pages, QPageRanges(), false, 1, true); });
}

std::vector<int> PagesToPrint(int pageCount, const QPageRanges& ranges, bool lastFirst, int copies, bool collate)
{
    std::vector<int> run;
    for (int p = 1; p <= pageCount; ++p)
        if (ranges.isEmpty() || ranges.contains(p))
            run.push_back(p);
    if (lastFirst)
        std::reverse(run.begin(), run.end());
    std::vector<int> pages;
    copies = std::max(copies, 1);
    if (collate) {
        for (int c = 0; c < copies; ++c)
            pages.insert(pages.end(), run.begin(), run.end());
    } else {
        for (int p : run)
            pages.insert(pages.end(), size_t(copies), p);
    }
    return pages;
}

int PrintReport(QPrinter& printer, const TReportTemplate& tmpl, const TReportData& data, const QDateTime& printed,
                const QLocale& locale)
{
    const PageChoice choose = [&printer](int pages) {
        // The print system makes the copies of its printers itself.
        const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
        return PagesToPrint(pages, printer.pageRanges(), printer.pageOrder() == QPrinter::LastPageFirst, copies,
                            printer.collateCopies());
    };
    // The preview paints through a recording engine of its own: no job comes of it.
    if (!printer.paintEngine() || printer.paintEngine()->type() == QPaintEngine::Picture)
        return PaintPages(printer, tmpl, data, printed, locale, choose);
    TPrintJobWatch job(printer);
    const int pages = PaintPages(printer, tmpl, data, printed, locale, choose);
    const QString failure = job.Failure();
    if (!failure.isEmpty())
        throw EReportError(QStringLiteral("No se imprimió el informe \"%1\" en la impresora \"%2\": %3")
                               .arg(tmpl.Title.isEmpty() ? tmpl.FileName : tmpl.Title, job.PrinterName(), failure));
    return pages;
}

int WriteReportPDF(QIODevice& out, const TReportTemplate& tmpl, const TReportData& data, const QDateTime& printed,
                   const QLocale& locale)
{
    QPdfWriter writer(&out);
    writer.setResolution(300);
    writer.setPageLayout(ReportPageLayout(tmpl));
    writer.setTitle(tmpl.Title);
    writer.setCreator(QStringLiteral("VeqViewer"));
    return PaintReport(writer, tmpl, data, printed, locale);
}

} // namespace veq
