/*
 * Tests how report templates are read: ParseReportTemplate from bytes, and LoadReportTemplate from
 * a file. ErrorOf turns an EReportError into its message, or an empty string when parsing
 * succeeds, so each refused case can check that the message names the file ("t.rep") and the
 * offending element, attribute, limit or byte. Separate tests cover ColumnsUsed and
 * BindReportParams, which puts integer param values into SQL text. The limits come from
 * kMaxDocumentText, and the encoding cases check that only UTF-8 is accepted, reporting where the
 * first bad byte sits.
 */
#include "platform/core/Exception.h"
#include "platform/core/TextLimits.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportTemplate.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// The field refers to query "cia" and BAL uses ":ciaid", while both are declared in capitals.
// Parsing succeeds, so query and param names match regardless of case. The CDATA section lets the
// SQL hold a bare '<'.
const char* kBalance = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Balance general">
  <page size="A4" orientation="landscape" left="20" top="10" right="20" bottom="12" font-size="8"/>
  <connection name="Veq"/>
  <param name="CIAID" value="7"/>
  <query name="CIA">select NOMBRECIA from entidadmemorias where ciaid = :CIAID</query>
  <query name="BAL"><![CDATA[select NIVEL, CONCEPTO, VALOR from balancesgral where ciaid = :ciaid and nivel < 9 order by orden]]></query>
  <fields title="Compañía">
    <field label="Nombre" query="cia" column="NOMBRECIA"/>
  </fields>
  <running-header query="CIA" column="NOMBRECIA"/>
  <detail query="BAL" level="NIVEL" indent="4" empty="Sin balance">
    <column title="Concepto" field="CONCEPTO" width="70" indent="yes"/>
    <column title="Valor" field="VALOR" align="right" format="#,##0.00"/>
    <totals label="Total"><total column="VALOR" level="1"/></totals>
  </detail>
</report>)";

// Only EReportError is caught. Any other exception leaves the test, and a template that parses
// gives an empty string.
QString ErrorOf(const QByteArray& xml)
{
    try {
        ParseReportTemplate(xml, "t.rep");
    } catch (const EReportError& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(ReportTemplate, ReadsEveryPartOfTheFormat)
{
    const TReportTemplate t = ParseReportTemplate(kBalance, "07.rep");
    EXPECT_EQ(t.FileName, "07.rep");
    EXPECT_EQ(t.Title, "Balance general");
    EXPECT_EQ(t.Page.Orientation, QPageLayout::Landscape);
    EXPECT_EQ(t.Page.MarginsMm, QMarginsF(20, 10, 20, 12));
    EXPECT_EQ(t.Page.FontSize, 8);
    ASSERT_EQ(t.Connections.size(), 1u);
    ASSERT_EQ(t.Params.size(), 1u);
    EXPECT_EQ(t.Params[0].Value, 7);
    ASSERT_EQ(t.Queries.size(), 2u);
    EXPECT_TRUE(t.Queries[1].Sql.contains("nivel < 9")); // CDATA keeps '<'
    ASSERT_EQ(t.Blocks.size(), 1u);
    EXPECT_EQ(t.Blocks[0].Title, QString::fromUtf8("Compañía"));
    ASSERT_TRUE(t.HasRunningHeader());
    EXPECT_EQ(t.RunningHeader.Column, "NOMBRECIA");
    // A template with no <running-header> element reports none.
    EXPECT_FALSE(ParseReportTemplate("<report/>", "04.rep").HasRunningHeader());
    EXPECT_EQ(t.Detail.LevelField, "NIVEL");
    ASSERT_EQ(t.Detail.Columns.size(), 2u);
    EXPECT_TRUE(t.Detail.Columns[0].Indent);
    EXPECT_EQ(t.Detail.Columns[1].Align, TReportAlign::Right);
    EXPECT_EQ(t.Detail.Totals.Totals.at(0).Level, 1);

    // Asked for "bal" in lower case, ColumnsUsed still finds BAL. It gives CONCEPTO, VALOR and
    // then the level field NIVEL, with only the last two numeric.
    const auto uses = ColumnsUsed(t, "bal");
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].Column, "CONCEPTO");
    EXPECT_FALSE(uses[0].Numeric);
    EXPECT_TRUE(uses[1].Numeric); // VALOR
    EXPECT_TRUE(uses[2].Numeric); // NIVEL
}

TEST(ReportTemplate, BrokenTemplatesSayWhatIsWrong)
{
    struct Case { const char* xml; const char* says; };
    // Each template holds exactly one fault. "A" and "a" count as a repeated param, so param names
    // are compared without case. "1A" is refused for starting with a digit.
    const Case cases[] = {
        {"<report><query name='Q'>select 1 from rdb$database</query", "no es un documento XML válido"},
        {"<informe/>", "raíz debe ser <report>"},
        {"<report titel='x'/>", "no admite el atributo \"titel\""},
        {"<report><colum/></report>", "no admite el elemento <colum>"},
        {"<report><param name='A' value='x1'/></report>", "no es un número entero"},
        {"<report><param name='A'/><param name='a'/></report>", "está repetido"},
        {"<report><param name='1A'/></report>", "letras, cifras"},
        {"<report><query name='Q'>select * from t where id = :CIA</query></report>", "parámetro desconocido :CIA"},
        {"<report><query name='Q'> </query></report>", "no tiene texto SQL"},
        {"<report><detail query='NADA'><column field='A'/></detail></report>", "no hay una consulta \"NADA\""},
        {"<report><query name='Q'>select 1</query><detail query='Q'/></report>", "al menos una columna"},
        {"<report><query name='Q'>select 1</query><detail query='Q'><column field='A' format='$#.##'/></detail></report>",
         "formato desconocido"},
        {"<report><query name='Q'>select 1</query><detail query='Q'><column field='A'/>"
         "<totals><total column='B'/></totals></detail></report>",
         "no es una columna del detalle"},
        {"<report><page size='A3'/></report>", "tamaño de página"},
        {"<report><running-header query='CIA' column='N'/></report>", "<running-header>: no hay una consulta \"CIA\""},
        {"<report><query name='Q'>select 1</query><running-header query='Q'/></report>", "column"},
        {"<report><query name='Q'>select 1</query><running-header query='Q' column='A'/>"
         "<running-header query='Q' column='A'/></report>",
         "un solo <running-header>"},
    };
    for (const Case& c : cases) {
        const QString message = ErrorOf(c.xml);
        EXPECT_TRUE(message.contains("\"t.rep\"")) << c.xml << " -> " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << c.xml << " -> " << message.toStdString();
    }
}

// Refused values include NaN, infinities and sizes out of range. The accepted edges are 4 and 72
// for font-size, 0 to 50 for margins, 0 to 20 for indent and 0 to 100 for width. A value such as
// 3, -1, 500 or 250 is refused, with the attribute named in parentheses.
TEST(ReportTemplate, MeasuresMustBeFiniteAndOfAPrintableSize)
{
    // Each measure in a column, the detail or the page, with the attribute the error names.
    const auto page = [](const char* attribute) {
        return QStringLiteral("<report><page %1/></report>").arg(QString::fromUtf8(attribute)).toUtf8();
    };
    const auto detail = [](const char* detailAttribute, const char* columnAttribute) {
        return QStringLiteral("<report><query name='Q'>select 1</query><detail query='Q' %1><column field='A' %2/>"
                              "</detail></report>")
            .arg(QString::fromUtf8(detailAttribute), QString::fromUtf8(columnAttribute))
            .toUtf8();
    };
    const struct {
        QByteArray xml;
        const char* attribute;
    } refused[] = {
        {page("font-size='nan'"), "font-size"},
        {page("font-size='inf'"), "font-size"},
        {page("font-size='100000'"), "font-size"},
        {page("font-size='3'"), "font-size"},
        {page("left='nan'"), "left"},
        {page("top='-inf'"), "top"},
        {page("right='1e308'"), "right"},
        {page("bottom='1000'"), "bottom"},
        {page("bottom='-1'"), "bottom"},
        {detail("indent='inf'", ""), "indent"},
        {detail("indent='500'", ""), "indent"},
        {detail("", "width='nan'"), "width"},
        {detail("", "width='infinity'"), "width"},
        {detail("", "width='250'"), "width"},
    };
    for (const auto& c : refused) {
        const QString message = ErrorOf(c.xml);
        EXPECT_TRUE(message.contains("\"t.rep\"")) << c.xml.constData() << " -> " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("(%1)").arg(c.attribute)))
            << c.xml.constData() << " -> " << message.toStdString();
    }
    // The edges of each range are sizes a report may have.
    for (const QByteArray& xml : {page("font-size='4' left='0' top='50' right='50' bottom='0'"), page("font-size='72'"),
                                  detail("indent='20'", "width='100'"), detail("indent='0'", "width='0'")})
        EXPECT_TRUE(ErrorOf(xml).isEmpty()) << xml.constData() << " -> " << ErrorOf(xml).toStdString();
}

TEST(ReportTemplate, MalformedXmlGivesTheLine)
{
    EXPECT_TRUE(ErrorOf("<report>\n<param name='A'>\n</report>").contains(QString::fromUtf8("línea 3")));
}

TEST(ReportTemplate, MissingOrUnreadableFileRaises)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/99.rep";
    try {
        LoadReportTemplate(missing);
        FAIL() << "no error";
    } catch (const EReportError& e) {
        // A missing file gets this exact message, with the path as given. A folder passed as the
        // path also raises EReportError.
        EXPECT_EQ(e.Message(), QStringLiteral("No se encuentra la plantilla de informe \"%1\"").arg(missing));
    }
    EXPECT_THROW(LoadReportTemplate(dir.path()), EReportError); // a folder
}

TEST(ReportQuery, BindsIntegerParametersOnlyWhereTheyAreParameters)
{
    // Binding writes the value into the text. A negative value goes in parentheses: "x-:RAMO"
    // becomes "x-(-5)", because "x--5" would start an SQL line comment. ":ramo" binds RAMO, so
    // names match without case.
    const std::vector<TReportParamDef> params{{"CIA", 42}, {"RAMO", -5}};
    struct Case { const char* sql; const char* bound; };
    // Nothing is bound inside single or double quotes, doubled quotes or comments. A longer name
    // such as :CIAX is not taken as :CIA, and a colon with no name after it stays as it is.
    const Case cases[] = {
        {"where ciaid = :CIA and ramoid=:ramo", "where ciaid = 42 and ramoid=(-5)"},
        {"x-:RAMO", "x-(-5)"}, // never "x--5", a comment
        {"where tema = ':CIA' or \":CIA\" = 1", "where tema = ':CIA' or \":CIA\" = 1"},
        {"where t = 'it''s :CIA' and c = :CIA", "where t = 'it''s :CIA' and c = 42"},
        {"-- :CIA\nselect :CIA /* :RAMO */", "-- :CIA\nselect 42 /* :RAMO */"},
        {"select a: from t", "select a: from t"},
        {":CIAX", ":CIAX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BindReportParams(c.sql, params), QString::fromUtf8(c.bound)) << c.sql;

    QStringList unknown;
    // Names not among the params are collected in unknown. The quoted 'x:Y' is not a parameter, so
    // only CIAX is reported.
    BindReportParams("select :CIAX, :CIA, 'x:Y'", params, &unknown);
    EXPECT_EQ(unknown, QStringList{"CIAX"});
}

TEST(ReportTemplate, EverySampleTemplateLoads)
{
    struct Case { const char* file; int params; };
    for (const Case& c : {Case{"04.rep", 0}, Case{"06.rep", 1}, Case{"07.rep", 1}, Case{"08.rep", 2},
                          Case{"09.rep", 2}, Case{"10.rep", 1}}) {
        SCOPED_TRACE(c.file);
        // Reads the templates from the source tree and checks each one's param count: 0 for
        // 04.rep, 2 for 08.rep and 09.rep, 1 for the rest.
        const TReportTemplate t = LoadReportTemplate(QStringLiteral(VEQ_SOURCE_DIR "/sample/reportes/") + c.file);
        EXPECT_FALSE(t.Title.isEmpty());
        EXPECT_EQ(t.Connections.size(), 1u);
        EXPECT_EQ(int(t.Params.size()), c.params);
    }
}

TEST(ReportTemplate, TextsPastTheLimitAreRefusedNamingTheAttribute)
{
    // Each printed text of the format, one past the limit.
    const auto xml = [](const char* layout, const QString& text) {
        QString s = QStringLiteral("<report title='Informe'><query name='Q'>select 1</query>%1</report>")
                        .arg(QString::fromUtf8(layout));
        // Puts the text under test in place of TEXT inside the layout.
        return s.replace("TEXT", text).toUtf8();
    };
    // A detail that is valid apart from the text under test: it has a column and an empty text, so
    // that the group and totals cases fail only on their own attribute.
    const char* detail = "<detail query='Q' empty='E'><column title='C' field='A'/>%1</detail>";
    const struct {
        QByteArray layout;
        const char* attribute;
    } cases[] = {
        {"<fields title='TEXT'/>", "title"},
        {"<fields><field label='TEXT' query='Q' column='A'/></fields>", "label"},
        {"<detail query='Q' empty='TEXT'><column field='A'/></detail>", "empty"},
        {"<detail query='Q'><column title='TEXT' field='A'/></detail>", "title"},
        {QByteArray(detail).replace("%1", "<group field='A' header='TEXT'/>"), "header"},
        {QByteArray(detail).replace("%1", "<group field='A' label='TEXT'><total column='A'/></group>"), "label"},
        {QByteArray(detail).replace("%1", "<totals label='TEXT'><total column='A'/></totals>"), "label"},
    };
    // Characters, not bytes: "ñ" takes two.
    const QString over = QString(kMaxDocumentText + 1, QChar(0xF1));
    const QString limit = QString(kMaxDocumentText, QChar(0xF1));
    for (const auto& c : cases) {
        const QString message = ErrorOf(xml(c.layout.constData(), over));
        EXPECT_TRUE(message.contains("\"t.rep\"")) << c.layout.constData() << " -> " << message.toStdString();
        // The figures 4001 and 4000 in the message are kMaxDocumentText + 1 and kMaxDocumentText,
        // so the limit here is 4000 characters.
        EXPECT_TRUE(message.contains(QStringLiteral("el atributo \"%1\" tiene 4001 caracteres, más de los 4000")
                                         .arg(c.attribute)))
            << c.layout.constData() << " -> " << message.toStdString();
        // Exactly kMaxDocumentText characters is still accepted.
        EXPECT_TRUE(ErrorOf(xml(c.layout.constData(), limit)).isEmpty()) << c.layout.constData();
    }
    // The report's own title at the limit is kept whole: 4000 ñ characters in, 4000 out.
    EXPECT_EQ(ParseReportTemplate(xml("", limit).replace("Informe", limit.toUtf8()), "t.rep").Title, limit);

    // A title of megabytes in a file: refused on loading, in a message of a line.
    QTemporaryDir dir;
    QFile file(dir.filePath("04.rep"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 5 << 20 is 5242880 'A' bytes, the count the message must report.
    file.write("<report title='" + QByteArray(5 << 20, 'A') + "'><connection/></report>");
    file.close();
    try {
        LoadReportTemplate(file.fileName());
        FAIL() << "no error";
    } catch (const EReportError& e) {
        // The whole message is compared, so a text of megabytes is reported by its length only and
        // not echoed.
        EXPECT_EQ(e.Message().toStdString(), "La plantilla de informe \"04.rep\" no es válida: <report>: el atributo "
                                             "\"title\" tiene 5242880 caracteres, más de los 4000 que admite un texto");
    }
}

TEST(ReportTemplate, TextInAnotherEncodingIsRefusedNamingThePosition)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report title='";
    const QByteArray tail = "'/>";
    const struct {
        QByteArray bytes; // put in the title
        const char* byte;
    } refused[] = {
        {"Compa\xF1\xED" "a", "0xF1"},         // Latin-1
        {"x\x80", "0x80"},                  // a continuation byte alone
        {"\xC0\x80", "0xC0"},               // an overlong form
        {"\xED\xA0\x80", "0xED"},           // a surrogate
        {"\xF4\x90\x80\x80", "0xF4"},       // beyond U+10FFFF
        {"\xE2\x82", "0xE2"},               // cut short
    };
    for (const auto& c : refused) {
        const QByteArray xml = head + c.bytes + tail;
        const auto first = std::find_if(c.bytes.begin(), c.bytes.end(), [](char b) { return uchar(b) >= 0x80; });
        const int at = int(head.size() + (first - c.bytes.begin()));
        EXPECT_EQ(ErrorOf(xml).toStdString(), QStringLiteral("La plantilla de informe \"t.rep\" no está escrita en UTF-8: "
                                                             "el byte %1 de la posición %2 (línea 2) no es UTF-8 válido")
                                                  .arg(c.byte)
                                                  .arg(at)
                                                  .toStdString());
    }
    EXPECT_TRUE(ErrorOf("\xFF\xFE<\0r\0/\0>\0").contains("el byte 0xFF de la posición 0 (línea 1)")); // UTF-16
    // A declared Latin encoding is refused by its declaration, before any byte is checked.
    for (const char* encoding : {"ISO-8859-1", "windows-1252"})
        EXPECT_EQ(ErrorOf(QByteArray("<?xml version='1.0' encoding='") + encoding + "'?><report title='Compa\xF1\xED" "a'/>")
                      .toStdString(),
                  QStringLiteral("La plantilla de informe \"t.rep\" declara la codificación \"%1\"; las plantillas se "
                                 "escriben en UTF-8")
                      .arg(encoding)
                      .toStdString());
    // UTF-8 however it is declared, with or without its mark, four-byte characters included.
    for (const QByteArray& xml : {head + "Compañía \xF0\x9F\x93\x84" + tail,
                                  "\xEF\xBB\xBF" + head + "Compañía" + tail,
                                  QByteArray("<?xml version='1.0' encoding='utf-8'?><report title='Compañía'/>"),
                                  QByteArray("<report title='Compañía'/>")})
        EXPECT_TRUE(ErrorOf(xml).isEmpty()) << xml.constData() << " -> " << ErrorOf(xml).toStdString();
    // The four-byte character survives into Title intact.
    EXPECT_EQ(ParseReportTemplate(head + "Compañía \xF0\x9F\x93\x84" + tail, "t.rep").Title,
              QString::fromUtf8("Compañía \xF0\x9F\x93\x84"));
}
