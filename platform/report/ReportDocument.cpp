/*
 * Builds the rich-text document for a report: a large title block with a rule beneath it, a
 * borderless label/value table for each field block, then the detail table, or a paragraph saying
 * there is no data. DetailWriter resolves each column's index in the result once, writes a header
 * row, and then appends rows one by one. Along the way it adds group header rows, group totals
 * whenever the group value changes, and grand totals at the end. All edits happen inside one edit
 * block, and millimetre margins are converted with the DPI of the layout's paint device.
 */
#include "platform/report/ReportDocument.h"

#include "platform/report/ReportFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace veq {

namespace {

const QString kDefaultEmpty = QStringLiteral("No hay datos para este informe.");
const char* kCountFormat = "#,##0";
const char* kSumFormat = "#,##0.00";

// Block margins are in pixels of the device the document is laid out for.
double MmToPx(const QTextDocument& doc, double mm)
{
    const QPaintDevice* device = doc.documentLayout()->paintDevice();
    // Without a paint device, 96 dpi is assumed; for example, 3 mm gives 3 * 96 / 25.4 ≈ 11.3 px.
    return mm * (device ? device->logicalDpiX() : 96) / 25.4;
}

Qt::Alignment ToQt(TReportAlign a)
{
    switch (a) {
    case TReportAlign::Right:
        return Qt::AlignRight;
    case TReportAlign::Center:
        return Qt::AlignHCenter;
    case TReportAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A null cell prints empty whatever its format. Without a format, the text is trimmed; with one,
// Number is formatted, so 1234.5 with "#,##0.00" in an English locale gives "1,234.50".
QString CellText(const TReportCell& cell, const QString& format, const QLocale& locale)
{
    if (cell.Null)
        return QString();
    if (format.isEmpty())
        return cell.Text.trimmed();
    return FormatNumber(cell.Number, format, locale);
}

const TReportCell& CellAt(const std::vector<TReportCell>& row, int index)
{
    // An index of -1 (column absent from the result) or one past the row's end yields this shared
    // null cell, so the cell prints empty and totals skip it.
    static const TReportCell missing{QString(), 0, true};
    return index >= 0 && index < int(row.size()) ? row[size_t(index)] : missing;
}

void WriteCell(QTextTable* table, int row, int col, const QString& text, Qt::Alignment align, bool bold,
               double indentPx = 0, const QColor& background = QColor())
{
    QTextTableCell cell = table->cellAt(row, col);
    // The default invalid colour leaves the cell's own format untouched.
    if (background.isValid()) {
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setBackground(background);
        cell.setFormat(cf);
    }
    QTextCursor c = cell.firstCursorPosition();
    // A fresh block format replaces the cell block's format entirely, setting only alignment and
    // left margin.
    QTextBlockFormat bf;
    bf.setAlignment(align);
    bf.setLeftMargin(indentPx);
    c.setBlockFormat(bf);
    QTextCharFormat chf;
    chf.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    c.insertText(text, chf);
}

class DetailWriter {
public:
    DetailWriter(const TReportDetailDef& d, const TReportTable& rows, const QLocale& locale, double indentPx)
        : D(d), Rows(rows), Locale(locale), IndentPx(indentPx)
    {
        // Indices are resolved once, and -1 marks a field the query did not return.
        for (const TReportColumnDef& c : D.Columns)
            ColumnIndex.push_back(Rows.IndexOf(c.Field));
        LevelIndex = D.LevelField.isEmpty() ? -1 : Rows.IndexOf(D.LevelField);
        GroupIndex = D.Group.Present() ? Rows.IndexOf(D.Group.Field) : -1;
        TopLevel = 0;
        // TopLevel is the smallest level over all rows, and indentation is measured from it; with
        // levels 2, 3 and 4, a level-4 row is indented by 2 * IndentPx.
        if (LevelIndex >= 0 && !Rows.Rows.empty()) {
            TopLevel = Level(Rows.Rows.front());
            for (const auto& r : Rows.Rows)
                TopLevel = std::min(TopLevel, Level(r));
        }
    }

    void Write(QTextCursor& cursor)
    {
        const int cols = int(D.Columns.size());
        QTextTableFormat tf;
        // CutReportPages reads this header row count to repeat the column titles on later pages.
        tf.setHeaderRowCount(1);
        tf.setBorder(0.5);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderBrush(QColor(0xb0, 0xb0, 0xb0));
        tf.setBorderCollapse(true);
        tf.setCellPadding(3);
        tf.setCellSpacing(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setColumnWidthConstraints(Widths());
        // The table starts with only the title row, and AppendRow adds each data, group or total
        // row below it.
        Table = cursor.insertTable(1, cols, tf);
        for (int c = 0; c < cols; ++c)
            WriteCell(Table, 0, c, D.Columns[size_t(c)].Title, ToQt(D.Columns[size_t(c)].Align), true, 0,
                      QColor(0xe4, 0xe8, 0xee));

        QString group;
        size_t groupStart = 0;
        for (size_t r = 0; r < Rows.Rows.size(); ++r) {
            const auto& row = Rows.Rows[r];
            if (GroupIndex >= 0) {
                const QString value = CellAt(row, GroupIndex).Text.trimmed();
                // Groups are runs of consecutive rows with equal trimmed values, so a value that
                // reappears later starts a new group and gets another header.
                if (r == 0 || value != group) {
                    if (r > 0)
                        TotalsRow(D.Group.Totals, groupStart, r);
                    group = value;
                    groupStart = r;
                    const int at = AppendRow();
                    // The group header spans all columns and reads Group.Header followed directly
                    // by the value.
                    Table->mergeCells(at, 0, 1, cols);
                    WriteCell(Table, at, 0, D.Group.Header + value, Qt::AlignLeft, true, 0, QColor(0xf2, 0xf2, 0xf2));
                }
            }
            const int at = AppendRow();
            // Rows at the top level are bold. Without a level field, no data row is bold.
            const bool top = LevelIndex >= 0 && Level(row) == TopLevel;
            // Only columns with Indent set take the level indentation.
            const double indent = LevelIndex >= 0 ? IndentPx * std::max(0, Level(row) - TopLevel) : 0;
            for (int c = 0; c < cols; ++c) {
                const TReportColumnDef& def = D.Columns[size_t(c)];
                WriteCell(Table, at, c, CellText(CellAt(row, ColumnIndex[size_t(c)]), def.Format, Locale),
                          ToQt(def.Align), top, def.Indent ? indent : 0);
            }
        }
        // The last group is closed first, and the grand totals over every row come after it.
        if (GroupIndex >= 0 && !Rows.Rows.empty())
            TotalsRow(D.Group.Totals, groupStart, Rows.Rows.size());
        TotalsRow(D.Totals, 0, Rows.Rows.size());
        // Moving to the end puts later inserts after the table instead of inside its last cell.
        cursor.movePosition(QTextCursor::End);
    }

private:
    // The level is the cell's Number truncated to int. A missing level column gives 0 for every
    // row.
    int Level(const std::vector<TReportCell>& row) const { return int(CellAt(row, LevelIndex).Number); }

    int AppendRow()
    {
        Table->appendRows(1);
        return Table->rows() - 1;
    }

    QVector<QTextLength> Widths() const
    {
        double given = 0;
        int open = 0;
        for (const TReportColumnDef& c : D.Columns) {
            given += c.Width;
            open += c.Width <= 0 ? 1 : 0;
        }
        // Columns without a width share what the given widths leave of 100%; for example, widths
        // 30, 20, 0 and 0 give the last two 25% each. Given widths over 100 leave the open columns
        // at 0%.
        const double share = open > 0 ? std::max(0.0, 100.0 - given) / open : 0;
        QVector<QTextLength> widths;
        for (const TReportColumnDef& c : D.Columns)
            widths << QTextLength(QTextLength::PercentageLength, c.Width > 0 ? c.Width : share);
        return widths;
    }

    const TReportTotalDef* TotalOf(const TReportTotalsDef& totals, int col) const
    {
        // A column's total is matched by field name without regard to case, and the first match is
        // used.
        for (const TReportTotalDef& t : totals.Totals)
            if (t.Column.compare(D.Columns[size_t(col)].Field, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }

    // The label spans the first run of columns without a total.
    void TotalsRow(const TReportTotalsDef& totals, size_t from, size_t to)
    {
        // A totals definition that is not present adds no row at all.
        if (!totals.Present())
            return;
        const int at = AppendRow();
        const QColor shade(0xf7, 0xf7, 0xf7);
        const int cols = int(D.Columns.size());
        // For example, with five columns where only columns 3 and 4 have totals, labelFrom is 0
        // and labelTo is 2, so the label spans columns 0 to 2. Leading columns that have totals
        // push labelFrom to the right.
        int labelFrom = 0;
        while (labelFrom < cols && TotalOf(totals, labelFrom))
            ++labelFrom;
        int labelTo = labelFrom;
        while (labelTo + 1 < cols && !TotalOf(totals, labelTo + 1))
            ++labelTo;
        for (int c = 0; c < cols; ++c) {
            const TReportColumnDef& def = D.Columns[size_t(c)];
            if (const TReportTotalDef* total = TotalOf(totals, c))
                WriteCell(Table, at, c, Total(*total, c, from, to, def), ToQt(def.Align), true, 0, shade);
            else if (c == labelFrom)
                WriteCell(Table, at, c, totals.Label, Qt::AlignLeft, true, 0, shade);
            else if (c > labelTo)
                WriteCell(Table, at, c, QString(), Qt::AlignLeft, true, 0, shade);
        }
        // Merging happens only when the label run is wider than one column.
        if (labelFrom < cols && labelTo > labelFrom)
            Table->mergeCells(at, labelFrom, 1, labelTo - labelFrom + 1);
    }

    QString Total(const TReportTotalDef& t, int col, size_t from, size_t to, const TReportColumnDef& def) const
    {
        double sum = 0;
        int count = 0;
        for (size_t r = from; r < to; ++r) {
            const auto& row = Rows.Rows[r];
            // A total with Level 0 counts every row in the range; any other Level counts only rows
            // at that exact level.
            if (t.Level != 0 && Level(row) != t.Level)
                continue;
            const TReportCell& cell = CellAt(row, ColumnIndex[size_t(col)]);
            if (cell.Null)
                continue;
            ++count;
            sum += cell.Number;
        }
        // Count always uses a whole-number format. Sum uses the column's format, or two decimals
        // when the column has none.
        if (t.Function == TReportTotalFunction::Count)
            return FormatNumber(count, QString::fromLatin1(kCountFormat), Locale);
        return FormatNumber(sum, def.Format.isEmpty() ? QString::fromLatin1(kSumFormat) : def.Format, Locale);
    }

    const TReportDetailDef& D;
    const TReportTable& Rows;
    const QLocale& Locale;
    const double IndentPx;
    std::vector<int> ColumnIndex;
    int LevelIndex = -1;
    int GroupIndex = -1;
    int TopLevel = 0;
    QTextTable* Table = nullptr;
};

// Moves to an empty plain block, reusing the one a table leaves after itself.
void EmptyBlock(QTextCursor& c)
{
    // Resetting the format drops margins or a rule carried over from the block before.
    if (c.block().text().isEmpty())
        c.setBlockFormat(QTextBlockFormat());
    else
        c.insertBlock(QTextBlockFormat());
}

void Paragraph(QTextCursor& c, const QString& text, double pointSize, bool bold, double spaceAfterMm)
{
    EmptyBlock(c);
    QTextBlockFormat bf;
    // Each paragraph gets 1 mm above it and the requested space below.
    bf.setTopMargin(MmToPx(*c.document(), 1));
    bf.setBottomMargin(MmToPx(*c.document(), spaceAfterMm));
    QTextCharFormat cf;
    cf.setFontPointSize(pointSize);
    cf.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    c.setBlockFormat(bf);
    c.setBlockCharFormat(cf);
    c.insertText(text, cf);
}

void WriteBlock(QTextCursor& cursor, const TReportFieldBlock& block, const TReportData& data, const QLocale& locale,
                double fontSize)
{
    if (!block.Title.isEmpty())
        Paragraph(cursor, block.Title, fontSize + 1, true, 1);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 28),
                                  QTextLength(QTextLength::PercentageLength, 72)});
    tf.setBottomMargin(2 * 96 / 25.4); // frame margins, unlike block margins, are scaled to the device
    // There is one row per field, with the label in the 28% column and the value in the 72%
    // column.
    QTextTable* table = cursor.insertTable(int(block.Fields.size()), 2, tf);
    for (int i = 0; i < int(block.Fields.size()); ++i) {
        const TReportFieldDef& f = block.Fields[size_t(i)];
        WriteCell(table, i, 0, f.Label, Qt::AlignLeft, true);
        WriteCell(table, i, 1, ReportFieldText(f, data, locale), Qt::AlignLeft, false);
    }
    cursor.movePosition(QTextCursor::End);
}

} // namespace

QString ReportFieldText(const TReportFieldDef& field, const TReportData& data, const QLocale& locale)
{
    const TReportTable* t = data.Table(field.Query);
    // A missing query or an empty result prints the field empty; otherwise only the first row is
    // read.
    if (!t || t->Rows.empty())
        return QString();
    return CellText(CellAt(t->Rows.front(), t->IndexOf(field.Column)), field.Format, locale);
}

void BuildReportDocument(QTextDocument& doc, const TReportTemplate& tmpl, const TReportData& data,
                         const QLocale& locale)
{
    // The document is rebuilt from scratch each time, and undo is off so that the build is not
    // recorded as edits.
    doc.clear();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(tmpl.Page.FontSize);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setUndoRedoEnabled(false);

    QTextCursor cursor(&doc);
    // One edit block: the layout runs once at the end, not after every cell.
    cursor.beginEditBlock();
    {
        QTextBlockFormat bf;
        bf.setBottomMargin(MmToPx(doc, 3));
        // The title block carries a full-width horizontal rule beneath it.
        bf.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
        QTextCharFormat cf;
        cf.setFontPointSize(tmpl.Page.FontSize + 7);
        cf.setFontWeight(QFont::Bold);
        cursor.setBlockFormat(bf);
        // The title fills the document's first block, so no EmptyBlock is needed before it.
        cursor.insertText(tmpl.Title, cf);
    }
    for (const TReportFieldBlock& block : tmpl.Blocks) {
        EmptyBlock(cursor);
        WriteBlock(cursor, block, data, locale, tmpl.Page.FontSize);
    }
    const TReportDetailDef& d = tmpl.Detail;
    if (d.Present()) {
        const TReportTable* rows = data.Table(d.Query);
        // A missing or empty detail result prints the template's EmptyText, or the default
        // sentence when that is blank.
        if (!rows || rows->Rows.empty()) {
            Paragraph(cursor, d.EmptyText.isEmpty() ? kDefaultEmpty : d.EmptyText, tmpl.Page.FontSize, false, 0);
        } else {
            EmptyBlock(cursor);
            // The per-level indentation is given in millimetres and converted here for the
            // document's device.
            DetailWriter(d, *rows, locale, MmToPx(doc, d.IndentMm)).Write(cursor);
        }
    }
    cursor.endEditBlock();
}

} // namespace veq
