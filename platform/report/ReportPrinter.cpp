#include "platform/report/ReportPrinter.h"

#include "platform/core/Exception.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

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

int PaintReport(QPagedPaintDevice& device, const TReportTemplate& tmpl, const TReportData& data,
                const QDateTime& printed, const QLocale& locale)
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&device);
    BuildReportDocument(doc, tmpl, data, locale);

    QFont footerFont(QStringLiteral("Liberation Sans"));
    footerFont.setPointSizeF(tmpl.Page.FontSize - 1);
    const QFontMetricsF fm(footerFont, &device);
    const double width = device.width();
    const double footerHeight = fm.height() * 2.5;
    // Every page keeps the header's room, so the pages have one height for the
    // document; the first, which names the company in its fields, leaves it at its foot.
    const double headerHeight = tmpl.HasRunningHeader() ? fm.height() * 2.2 : 0;
    const double bodyHeight = device.height() - footerHeight - headerHeight;
    if (width <= 0 || bodyHeight <= 0)
        throw EReportError(QStringLiteral("Los márgenes del informe \"%1\" no dejan lugar en la página").arg(tmpl.FileName));
    // One tall page; the cuts between pages are ours, between lines and rows.
    doc.setPageSize(QSizeF(width, kTallPage));
    const std::vector<TReportPage> slices = CutReportPages(doc, bodyHeight);
    const int pages = int(slices.size());

    QPainter painter;
    if (!painter.begin(&device))
        throw EReportError(QStringLiteral("No se puede imprimir el informe \"%1\"").arg(tmpl.FileName));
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
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            device.newPage();
        const TReportPage& slice = slices[size_t(p)];
        double top = p > 0 ? headerHeight : 0;
        if (!slice.Heading.isEmpty()) {
            DrawSlice(painter, doc, slice.Heading.top(), slice.Heading.bottom(), top, width);
            top += slice.Heading.height();
        }
        DrawSlice(painter, doc, slice.Top, slice.Bottom, top, width);

        painter.setFont(footerFont);
        if (p > 0 && tmpl.HasRunningHeader()) {
            const QRectF text(0, 0, width, fm.height());
            painter.setPen(Qt::black);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, running);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, headerTitle);
            painter.setPen(rule);
            const double lineY = fm.height() * 1.3;
            painter.drawLine(QPointF(0, lineY), QPointF(width, lineY));
        }

        const double lineY = device.height() - footerHeight + fm.height() * 0.7;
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
