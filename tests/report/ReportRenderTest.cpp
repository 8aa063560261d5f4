#include "PdfText.h"
#include "platform/report/ReportPrinter.h"

#include <QBuffer>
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
