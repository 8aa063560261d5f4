#pragma once
// Where a laid-out report is cut into pages: only between the lines of its text and
// between the rows of its tables, so that a row never runs onto the next page.
#include <QRectF>
#include <vector>

class QTextDocument;

namespace veq {

struct TReportPage {
    double Top = 0; // the slice of the document this page shows
    double Bottom = 0;
    QRectF Heading; // a table's heading rows, repeated above the slice; empty when none
};

// `room`: the height a page has for the document. The document is laid out as one
// tall page first (a page height beyond its length), in the device's pixels.
std::vector<TReportPage> CutReportPages(const QTextDocument& doc, double room);

} // namespace veq
