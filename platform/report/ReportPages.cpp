#include "platform/report/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

namespace veq {

namespace {

// Something that stays on one page: a line of text or a row of a table.
struct Piece {
    double Top = 0;
    double Bottom = 0;
    double CutAt = 0;            // where a page that ends after it is cut
    std::vector<double> Breaks;  // for a row taller than a page: places between its lines
};

struct Heading {
    QRectF Rect;
    double From = 0; // pages starting within [From, To) repeat it
    double To = 0;
};

struct Span {
    double Top, Bottom;
};

void LinesOf(const QTextBlock& block, const QAbstractTextDocumentLayout& layout, std::vector<Span>& lines)
{
    const QTextLayout* tl = block.layout();
    if (!tl)
        return;
    // Line positions are relative to the block's layout; the block's rect places it.
    const double base = layout.blockBoundingRect(block).top() - tl->position().y();
    for (int i = 0; i < tl->lineCount(); ++i) {
        const QTextLine line = tl->lineAt(i);
        lines.push_back({base + line.y(), base + line.y() + line.height()});
    }
}

// The ends of the merged runs of overlapping lines: a cut there crosses no line.
std::vector<double> BreaksBetween(std::vector<Span> lines)
{
    std::sort(lines.begin(), lines.end(), [](const Span& a, const Span& b) { return a.Top < b.Top; });
    std::vector<double> breaks;
    double end = -1;
    for (const Span& s : lines) {
        if (s.Top >= end && end >= 0)
            breaks.push_back(end);
        end = std::max(end, s.Bottom);
    }
    return breaks;
}

class Collector {
public:
    explicit Collector(const QTextDocument& doc) : Layout(*doc.documentLayout())
    {
        const QPaintDevice* device = Layout.paintDevice();
        DeviceScale = device ? device->logicalDpiY() / 96.0 : 1.0;
        Frame(doc.rootFrame());
    }

    std::vector<Piece> Pieces;
    std::vector<Heading> Headings;

private:
    void Frame(QTextFrame* frame)
    {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextTable* table = qobject_cast<QTextTable*>(it.currentFrame()))
                Table(table);
            else if (QTextFrame* inner = it.currentFrame())
                Frame(inner);
            else if (it.currentBlock().isValid()) {
                std::vector<Span> lines;
                LinesOf(it.currentBlock(), Layout, lines);
                for (const Span& s : lines)
                    Pieces.push_back({s.Top, s.Bottom, s.Bottom, {}});
            }
        }
    }

    void Table(QTextTable* table)
    {
        const QRectF box = Layout.frameBoundingRect(table);
        const int rows = table->rows();
        std::vector<double> top(static_cast<size_t>(rows)), bottom(static_cast<size_t>(rows));
        std::vector<std::vector<Span>> lines(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue; // a merged cell counts once, in its first row and column
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                    if (it.currentBlock().isValid())
                        LinesOf(it.currentBlock(), Layout, lines[size_t(r)]);
            }
            top[size_t(r)] = lines[size_t(r)].empty() ? box.top() : lines[size_t(r)].front().Top;
            bottom[size_t(r)] = top[size_t(r)];
            for (const Span& s : lines[size_t(r)]) {
                top[size_t(r)] = std::min(top[size_t(r)], s.Top);
                bottom[size_t(r)] = std::max(bottom[size_t(r)], s.Bottom);
            }
        }
        // Rows meet on their shared border, halfway between one row's text and the
        // next's (the paddings are equal); a cut just below it keeps the line whole.
        const double halfBorder = table->format().border() * DeviceScale / 2;
        std::vector<double> edge(size_t(rows) + 1);
        edge[0] = box.top();
        edge[size_t(rows)] = box.bottom();
        for (int r = 1; r < rows; ++r)
            edge[size_t(r)] = (bottom[size_t(r) - 1] + top[size_t(r)]) / 2;

        // The heading rows stay with the first row below them.
        const int heading = std::min(table->format().headerRowCount(), rows - 1);
        for (int r = 0; r < rows; ++r) {
            const bool last = r == rows - 1;
            if (r < heading && !last)
                continue;
            const int from = r == heading ? 0 : r;
            std::vector<Span> inner;
            for (int k = from; k <= r; ++k)
                inner.insert(inner.end(), lines[size_t(k)].begin(), lines[size_t(k)].end());
            Pieces.push_back({edge[size_t(from)], edge[size_t(r) + 1],
                              last ? edge[size_t(r) + 1] : edge[size_t(r) + 1] + halfBorder, BreaksBetween(inner)});
        }
        if (heading > 0)
            Headings.push_back({QRectF(box.left(), box.top(), box.width(), edge[size_t(heading)] + halfBorder - box.top()),
                                edge[size_t(heading)] + 1, box.bottom()});
    }

    const QAbstractTextDocumentLayout& Layout;
    double DeviceScale = 1;
};

} // namespace

std::vector<TReportPage> CutReportPages(const QTextDocument& doc, double room)
{
    const Collector found(doc);
    const std::vector<Piece>& pieces = found.Pieces;
    double end = 0;
    for (const Piece& p : pieces)
        end = std::max(end, p.Bottom);

    std::vector<TReportPage> pages;
    double y = 0;
    size_t next = 0; // the first piece not yet wholly on a page
    for (;;) {
        TReportPage page;
        page.Top = y;
        for (const Heading& h : found.Headings)
            if (y >= h.From && y < h.To && h.Rect.height() < room / 2)
                page.Heading = h.Rect;
        const double limit = y + room - page.Heading.height();
        if (limit >= end) {
            page.Bottom = std::max(end, y);
            pages.push_back(page);
            return pages;
        }
        double cut = y;
        while (next < pieces.size() && pieces[next].CutAt <= limit) {
            cut = std::max(cut, pieces[next].CutAt);
            ++next;
        }
        // A piece taller than a page starts where it stands and is cut between its
        // lines; only where it has no place between lines is it cut at the page's foot.
        if (next < pieces.size() && (cut <= y + 0.5 || pieces[next].Bottom - pieces[next].Top > room)) {
            const std::vector<double>& breaks = pieces[next].Breaks;
            const auto after = std::upper_bound(breaks.begin(), breaks.end(), limit);
            if (after != breaks.begin() && *(after - 1) > std::max(cut, y + 0.5))
                cut = *(after - 1);
        }
        if (cut <= y + 0.5)
            cut = limit;
        page.Bottom = cut;
        pages.push_back(page);
        y = cut;
    }
}

} // namespace veq
