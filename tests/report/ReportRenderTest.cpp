#include "PdfText.h"
#include "platform/core/TextLimits.h"
#include "platform/report/ReportPrinter.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace veq;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QDateTime kPrinted(QDate(2026, 3, 9), QTime(14, 5));

const char* kTemplate = R"(<report title="Balance general">
  <connection/>
  <param name="CIAID"/>
  <query name="CIA">select NOMBRECIA from entidadmemorias where ciaid = :CIAID</query>
  <query name="BAL">select GRUPO, NIVEL, CONCEPTO, VALOR from balancesgral where ciaid = :CIAID</query>
  <fields><field label="Compañía" query="CIA" column="NOMBRECIA"/></fields>
  <running-header query="CIA" column="NOMBRECIA"/>
  <detail query="BAL" level="NIVEL" empty="La compañía no tiene balance.">
    <column title="Concepto" field="CONCEPTO" width="70" indent="yes"/>
    <column title="Valor" field="VALOR" align="right" format="#,##0.00"/>
    <group field="GRUPO" header="Rubro: " label="Subtotal"><total column="VALOR" level="1"/></group>
    <totals label="Total general"><total column="VALOR" level="1"/></totals>
  </detail>
</report>)";

TReportCell Text(const QString& s) { return {s, 0, false}; }
TReportCell Num(double v) { return {QString::number(v), v, false}; }

TReportData Data(int rows)
{
    TReportData data;
    data.Tables.insert("CIA", {{"NOMBRECIA"}, {{Text("La Previsora del Sur S.A.")}}});
    TReportTable bal{{"CONCEPTO", "VALOR", "NIVEL", "GRUPO"}, {}};
    for (int i = 0; i < rows; ++i) {
        const bool top = i % 3 == 0;
        bal.Rows.push_back({Text(top ? QStringLiteral("Rubro %1").arg(i) : QStringLiteral("Cuenta %1").arg(i)),
                            Num(top ? 1234567.891 : 1000), Num(top ? 1 : 2), Text(i < rows / 2 ? "ACTIVO" : "PASIVO")});
    }
    data.Tables.insert("BAL", bal);
    return data;
}

QByteArray Render(const TReportData& data, int* pages = nullptr, const QByteArray& tmpl = kTemplate,
                  const QLocale& locale = kEnglish)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    const int n = WriteReportPDF(buffer, ParseReportTemplate(tmpl, "07.rep"), data, kPrinted, locale);
    if (pages)
        *pages = n;
    return pdf;
}

} // namespace

TEST(ReportRender, OnePageShowsTitleFieldsValuesGroupsAndFooter)
{
    const QStringList pages = PdfPages(Render(Data(6)));
    ASSERT_EQ(pages.size(), 1);
    const QString& text = pages[0];
    for (const char* expected : {"Balance general", "Compañía", "La Previsora del Sur S.A.", "Concepto", "Valor",
                                 "Rubro: ACTIVO", "Rubro: PASIVO", "1,234,567.89", "1,000.00", "Subtotal",
                                 "2,469,135.78", // both level-1 rows together
                                 "Total general", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // the year in four digits
    EXPECT_TRUE(QString(text).replace(QChar(0x202f), ' ').contains("Impreso el 3/9/2026 2:05 PM")) << text.toStdString();
    const QString spanish = PdfPages(Render(Data(6), nullptr, kTemplate, QLocale(QLocale::Spanish, QLocale::Argentina)))[0];
    EXPECT_TRUE(spanish.contains("Impreso el 9/3/2026 14:05")) << spanish.toStdString();
    // Each group's subtotal holds only its own level-1 row.
    EXPECT_EQ(text.count("1,234,567.89"), 2 + 2);
}

TEST(ReportRender, LongDetailRunsOverPagesWithHeadingsAndNumbers)
{
    int count = 0;
    const QStringList pages = PdfPages(Render(Data(450), &count));
    ASSERT_GT(pages.size(), 3);
    EXPECT_EQ(count, pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains("Concepto")) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size()))) << i + 1;
    }
    EXPECT_TRUE(pages.last().contains("Cuenta 449"));
    EXPECT_TRUE(pages.last().contains("Total general"));
    // Pages after the first name the company above their rows.
    for (int i = 1; i < pages.size(); ++i) {
        const QString& page = pages[i];
        EXPECT_TRUE(page.contains("La Previsora del Sur S.A.")) << "page " << i + 1;
        EXPECT_LT(page.indexOf("La Previsora del Sur S.A."), page.indexOf("Concepto")) << "page " << i + 1;
    }
    // Without a running header they do not.
    QByteArray plain(kTemplate);
    plain.replace(R"(<running-header query="CIA" column="NOMBRECIA"/>)", "");
    const QStringList without = PdfPages(Render(Data(450), nullptr, plain));
    ASSERT_GT(without.size(), 3);
    EXPECT_TRUE(without[0].contains("La Previsora del Sur S.A."));
    EXPECT_FALSE(without[1].contains("La Previsora del Sur S.A."));
}

TEST(ReportRender, NoDetailRowsShowsTheTemplatesText)
{
    TReportData data = Data(0);
    const QStringList pages = PdfPages(Render(data));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("La compañía no tiene balance.")));
    EXPECT_FALSE(pages[0].contains("Total general"));
}

namespace {

const char* kCirculares = R"(<report title="Circulares">
  <page size="A4" orientation="landscape" left="15" top="12" right="15" bottom="12" font-size="8"/>
  <connection/>
  <query name="C">select CIRCULAR, GRUPO, FECHA, TEMA from circulares</query>
  <detail query="C">
    <column title="Circular" field="CIRCULAR" width="8" align="right"/>
    <column title="Fecha" field="FECHA" width="10" align="right"/>
    <column title="Tema" field="TEMA"/>
    <group field="GRUPO" label="Circulares del año"><total column="CIRCULAR" function="count"/></group>
  </detail>
</report>)";

// The first page holding `word` as a whole word, -1 when none does.
int PageOf(const QStringList& pages, const QString& word)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)));
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(re))
            return i;
    return -1;
}

} // namespace

TEST(ReportRender, NoRowOfTheTableSplitsAcrossPages)
{
    // Dates with a time of day wrap in their narrow column, and some subjects run
    // to two or three lines, so rows of one, two and three lines meet the breaks.
    TReportTable rows{{"CIRCULAR", "GRUPO", "FECHA", "TEMA"}, {}};
    const int count = 400;
    for (int i = 0; i < count; ++i) {
        const QString subject = QStringLiteral("Tema%1 ").arg(i) + QString("Reservas técnicas y plazos. ").repeated(i % 3 * 7) +
                                QStringLiteral("Fin%1").arg(i);
        rows.Rows.push_back({Text(QStringLiteral("N%1").arg(i)), Text(QStringLiteral("Año %1").arg(2000 + i / 7)),
                             Text(QStringLiteral("Dia%1/12/2017 Hora%1:59:59").arg(i)), Text(subject)});
    }
    TReportData data;
    data.Tables.insert("C", rows);
    const QStringList pages = PdfPages(Render(data, nullptr, kCirculares));
    ASSERT_GT(pages.size(), 10);
    QStringList split;
    for (int i = 0; i < count; ++i) {
        const int page = PageOf(pages, QStringLiteral("N%1").arg(i));
        ASSERT_GE(page, 0) << i;
        for (const QString& word : {QStringLiteral("Dia%1"), QStringLiteral("Hora%1"), QStringLiteral("Tema%1"),
                                    QStringLiteral("Fin%1")})
            if (PageOf(pages, word.arg(i)) != page)
                split << QStringLiteral("%1 on page %2, %3 on page %4")
                             .arg(i)
                             .arg(page + 1)
                             .arg(word.arg(i))
                             .arg(PageOf(pages, word.arg(i)) + 1);
    }
    EXPECT_TRUE(split.isEmpty()) << split.join('\n').toStdString();
    // and none is printed twice, once on either side of a break
    const QString all = pages.join('\n');
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bHora%1\\b").arg(i))), 1) << i;
    // Every page still opens with the headings.
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("Circular") && page.contains("Fecha")) << page.left(200).toStdString();
}

TEST(ReportRender, RowTallerThanAPageIsCutBetweenItsLines)
{
    // A subject of some thousand words in its column runs over pages: the rows
    // around it keep to themselves, and each of its lines is on one page only.
    TReportTable rows{{"CIRCULAR", "GRUPO", "FECHA", "TEMA"}, {}};
    QStringList words;
    for (int w = 0; w < 1500; ++w)
        words << QStringLiteral("w%1").arg(w);
    for (int i = 0; i < 3; ++i)
        rows.Rows.push_back({Text(QStringLiteral("N%1").arg(i)), Text("Año 2020"), Text("1/2/2020"),
                             Text(i == 1 ? words.join(' ') : QStringLiteral("Tema%1").arg(i))});
    TReportData data;
    data.Tables.insert("C", rows);
    QByteArray narrow(kCirculares);
    narrow.replace(R"(<column title="Tema" field="TEMA"/>)", R"(<column title="Tema" field="TEMA" width="10"/>)");
    const QByteArray pdf = Render(data, nullptr, narrow);
    const QStringList pages = PdfPages(pdf);
    ASSERT_GT(pages.size(), 2);
    // The layout draws the line just above a page's slice too, hidden by the clip
    // but in the page's text: a word may be read twice, never lost.
    const QString all = pages.join('\n');
    for (const QString& word : words) {
        const qsizetype n = all.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word)));
        EXPECT_TRUE(n == 1 || n == 2) << word.toStdString() << " " << n;
    }
    // What shows: in the subject's column, between the headings and the footer,
    // every line of ink is a whole line of text, none cut by a page's edge.
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(doc);
    const double dpi = 100, scale = dpi / 72;
    for (int p = 0; p < doc->numPages(); ++p) {
        std::unique_ptr<Poppler::Page> page = doc->page(p);
        QRectF column, heading, footer;
        for (const auto& box : page->textList()) {
            if (box->text().startsWith('w'))
                column |= box->boundingBox();
            else if (box->text() == "Tema")
                heading = box->boundingBox();
            else if (box->text() == "Impreso")
                footer = box->boundingBox();
        }
        if (column.isEmpty())
            continue;
        ASSERT_FALSE(heading.isEmpty() || footer.isEmpty()) << "page " << p + 1;
        const QImage image = page->renderToImage(dpi, dpi).convertToFormat(QImage::Format_Grayscale8);
        const int left = int(column.left() * scale), right = int(column.right() * scale);
        std::vector<int> runs; // heights of the bands of rows holding ink
        int run = 0;
        for (int y = int(heading.bottom() * scale) + 3; y < int(footer.top() * scale) - 3; ++y) {
            bool ink = false;
            for (int x = left; x <= right && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            if (ink)
                ++run;
            else if (run > 0)
                runs.push_back(std::exchange(run, 0));
        }
        ASSERT_GT(runs.size(), 3u) << "page " << p + 1;
        const int tallest = *std::max_element(runs.begin(), runs.end());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_GE(runs[i], tallest - 1) << "page " << p + 1 << ", line " << i + 1 << " of " << runs.size();
    }
    // It starts on the first page, below the row before it, instead of leaving that page empty.
    EXPECT_EQ(PageOf(pages, "w0"), 0);
    EXPECT_EQ(PageOf(pages, "Tema0"), 0);
    EXPECT_EQ(PageOf(pages, "Tema2"), pages.size() - 1);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Página %1 de %1").arg(pages.size())));
}

namespace {

// The words of a page on one line with `word` (its highest or lowest), left to right.
struct TextLine {
    std::vector<QRectF> Boxes;
    QString Text;
};

TextLine LineOf(const std::vector<std::unique_ptr<Poppler::TextBox>>& boxes, const QString& word, bool highest)
{
    TextLine line;
    const Poppler::TextBox* key = nullptr;
    for (const auto& b : boxes)
        if (b->text() == word && (!key || (b->boundingBox().top() < key->boundingBox().top()) == highest))
            key = b.get();
    if (!key)
        return line;
    std::vector<const Poppler::TextBox*> on;
    for (const auto& b : boxes)
        if (std::abs(b->boundingBox().center().y() - key->boundingBox().center().y()) < 2)
            on.push_back(b.get());
    std::sort(on.begin(), on.end(), [](auto* a, auto* b) { return a->boundingBox().left() < b->boundingBox().left(); });
    for (const Poppler::TextBox* b : on) {
        line.Boxes.push_back(b->boundingBox());
        line.Text += b->text() + ' ';
    }
    return line;
}

} // namespace

TEST(ReportRender, LongTitleAndCompanyEndInAnEllipsisAboveAndBelowTheRows)
{
    // The longest title a template may have, and a long company name from the database.
    const QString title = QString("Estados contables de la compañía ").repeated(130).left(kMaxDocumentText);
    QByteArray tmpl(kTemplate);
    tmpl.replace("Balance general", title.toUtf8());
    TReportData data = Data(450);
    data.Tables["CIA"].Rows[0][0] = Text(QString("La Previsora del Sur Compañía de Seguros S.A. ").repeated(8));
    const QByteArray pdf = Render(data, nullptr, tmpl);
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(doc);
    ASSERT_GT(doc->numPages(), 3);
    for (int p = 0; p < doc->numPages(); ++p) {
        std::unique_ptr<Poppler::Page> page = doc->page(p);
        const auto boxes = page->textList();
        std::vector<TextLine> lines;
        lines.push_back(LineOf(boxes, QStringLiteral("Página"), false)); // the footer
        if (p > 0)
            lines.push_back(LineOf(boxes, QStringLiteral("La"), true)); // the company's line
        for (const TextLine& line : lines) {
            ASSERT_GT(line.Boxes.size(), 3u) << "page " << p + 1;
            EXPECT_TRUE(line.Text.contains(QChar(0x2026))) << "page " << p + 1 << ": " << line.Text.toStdString();
            EXPECT_GE(line.Boxes.front().left(), 0) << "page " << p + 1;
            EXPECT_LE(line.Boxes.back().right(), page->pageSizeF().width()) << "page " << p + 1;
            for (size_t i = 1; i < line.Boxes.size(); ++i)
                EXPECT_GE(line.Boxes[i].left(), line.Boxes[i - 1].right() - 0.5)
                    << "page " << p + 1 << ", overprinted: " << line.Text.toStdString();
        }
    }
    // The title itself opens the first page whole, wrapped (this one runs on to the second).
    EXPECT_TRUE(PdfPages(pdf)[0].simplified().startsWith(title.left(2000).simplified()));
}
