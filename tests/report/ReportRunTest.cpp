// Templates run by TVCLReport over a real database file.
#include "PdfText.h"
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/report/VCLReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// Resolves a template name against the Reportes folder under test::DeployFolder(), so these runs
// read the templates as deployed, while EverySampleTemplateLoads reads them from sample/reportes
// in the source tree.
QString Deployed(const QString& name) { return test::DeployFolder() + "/Reportes/" + name; }

// Each test gets its own TDataModuleVeq and TVCLReport as members. The temporary folder and the
// database built in it are static, so every test of the suite shares them.
class ReportRun : public ::testing::Test {
protected:
    // Builds the database once per suite from schema.sql and then fixture.sql, in that order,
    // inside the temporary folder, and keeps its path for SetUp to hand to each test's connection.
    static void SetUpTestSuite()
    {
        // Held by pointer so the folder lives across all tests until TearDownTestSuite. Deleting
        // it removes the database and every file written by Template.
        dir = new QTemporaryDir;
        database = test::BuildDataFdb(dir->path(), {test::SourceText("sample/db/schema.sql"),
                                                     test::SourceText("tests/report/fixture.sql")});
    }
    static void TearDownTestSuite()
    {
        delete dir;
        SetProgramFile(QString());
    }
    // The English (US) default locale is what makes the expected texts read "1,500,000.50" and
    // "-1,234.50". TearDown puts back the system locale so later suites format as usual.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Every test starts on the suite's database. EveryPageAfterTheFirstNamesTheCompany
        // repoints it for itself alone, since SetUp runs again before the next test.
        data.SQLConnection.SetParamValue("Database", database);
        // Run and ExecuteOpensThePreviewTitledReportesVeq both check that this title reaches the
        // preview.
        report.Title = "Reportes Veq";
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A template of the test's own, written to the temporary folder.
    QString Template(const QString& name, const char* xml)
    {
        // QFile's WriteOnly truncates, so writing a name again replaces the earlier template. The
        // file closes when f leaves scope at return, so the bytes are on disk before the caller
        // loads the path.
        QFile f(dir->filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        return f.fileName();
    }

    // Runs with a recorder and returns the text of every page.
    QStringList Run(const QString& file, std::vector<int32_t> params)
    {
        // SetFilename loads the template, and with it the template's params and connections, so
        // the connection and the values must be set after it.
        // SameFilenameKeepsTheTemplateAndItsValuesAnotherDropsThem shows a different file resets
        // them.
        report.SetFilename(file);
        report.DatabaseInfo().Items(0).SQLConnection = &data.SQLConnection;
        // Values go to the template's params by position: params[0] to the first declared param,
        // and so on.
        for (size_t i = 0; i < params.size(); ++i)
            report.Params().Items(int(i)).Value = params[i];
        // While a ReportPreviewRecorder lives, Execute's preview is captured in its runs (title,
        // PDF, page count, params). Without one, a modal print preview opens, as
        // ExecuteOpensThePreviewTitledReportesVeq shows.
        ReportPreviewRecorder recorder;
        EXPECT_TRUE(report.Execute());
        EXPECT_EQ(recorder.runs.size(), 1u);
        // Returns early so that a run which produced no preview fails on the expectations above
        // instead of indexing an empty vector.
        if (recorder.runs.empty())
            return {};
        EXPECT_EQ(recorder.runs[0].Title, "Reportes Veq");
        const QStringList pages = PdfPages(recorder.runs[0].Pdf);
        // The page count the report gives must match the pages actually found in its PDF.
        EXPECT_EQ(pages.size(), recorder.runs[0].PageCount);
        return pages;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString database;
    TDataModuleVeq data;
    TVCLReport report;
};

// Texts that must appear, in this order.
void ExpectInOrder(const QString& text, std::initializer_list<const char*> parts)
{
    // Each part is searched from one past where the previous one started, not past its end. A part
    // repeated in the list therefore needs a second occurrence, as "Circulares del año" does for
    // 04.rep. A missing part leaves the position where it was, so later parts are still checked.
    int at = 0;
    for (const char* p : parts) {
        const int found = text.indexOf(QString::fromUtf8(p), at);
        EXPECT_GE(found, 0) << "missing or out of order: " << p << "\n" << text.toStdString();
        if (found >= 0)
            at = found + 1;
    }
}

} // namespace

TEST_F(ReportRun, EachSampleTemplateShowsItsScreensData)
{
    // A file, its param values by position, and texts that must appear in that order across all
    // its pages joined.
    struct Case {
        const char* file;
        std::vector<int32_t> params;
        std::initializer_list<const char*> inOrder;
    };
    // 06.rep runs twice, with two companies, to check that fields follow the param. 04.rep takes
    // no params. The figures are in the English format set by SetUp.
    const Case cases[] = {
        {"07.rep", {101},
         {"Estados contables - Balance general", "La Previsora del Sur", "ACTIVO", "1,500,000.50", "Disponibilidades",
          "250,000.25", "Resultados técnicos", "Total de primas", "777,777.77", "Primas directas", "PASIVO",
          "Deudas con asegurados", "-1,234.50", "Página 1 de 1"}},
        {"10.rep", {101}, {"Cuentas por ramo", "La Previsora del Sur", "Primas emitidas", "333,333.33", "Incendio"}},
        {"06.rep", {502}, {"Datos generales de la compañía", "Reaseg. Atlántica", "Atlantic Re Ltd., Londres",
                           "Juan Pérez", "Calle San Martín 50", "Rosario"}},
        {"06.rep", {101}, {"La Previsora del Sur Compañía de Seguros S.A.", "Seguros generales", "Sociedad anónima"}},
        {"08.rep", {101, 2}, {"Datos por ramo", "La Previsora del Sur", "Automotores", "Primas y recargos", "4,567.89",
                              "Directos", "4,000.00"}},
        {"09.rep", {101, 1}, {"Indicadores", "La Previsora del Sur", "Solvencia", "Indicadores de solvencia",
                              "Capital mínimo", "1.23", "Cobertura", "2,500.50", "Liquidez", "-0.75"}},
        {"04.rep", {}, {"Circulares", "Sin fecha", "3998", "3999", "Circular sin fecha cargada", "Circulares del año", "Año 1996",
                        "4001", "Régimen de reaseguro", "4002", "24115", "Capitales mínimos", "Circulares del año",
                        "Año 2003", "5100", "Total de circulares"}},
    };
    for (const Case& c : cases) {
        // Names the file in any failure from the case, including those raised inside Run and
        // ExpectInOrder.
        SCOPED_TRACE(c.file);
        const QStringList pages = Run(Deployed(c.file), c.params);
        ASSERT_FALSE(pages.isEmpty());
        ExpectInOrder(pages.join('\n'), c.inOrder);
    }
}

TEST_F(ReportRun, TemplatesLeaveOutWhatTheScreensLeaveOut)
{
    // 04.rep's text must contain neither "1899" nor "12/30/99".
    const QString circulars = Run(Deployed("04.rep"), {}).join('\n');
    EXPECT_FALSE(circulars.contains("1899")) << circulars.toStdString();
    EXPECT_FALSE(circulars.contains("12/30/99")) << circulars.toStdString();
    // The line of the other company's report is not mixed in, nor another line's rows.
    const QString line = Run(Deployed("08.rep"), {101, 2}).join('\n');
    EXPECT_FALSE(line.contains("Primas de incendio"));
    // Printing before a line was chosen passes 0: the sheet says there is nothing.
    const QString none = Run(Deployed("08.rep"), {101, 0}).join('\n');
    EXPECT_TRUE(none.contains(QString::fromUtf8("No hay información del ramo seleccionado"))) << none.toStdString();
}

// A loose page of a long report says whose it is: the deployment's templates
// over the sample database, whose statements run over several pages.
TEST_F(ReportRun, EveryPageAfterTheFirstNamesTheCompany)
{
    // Uses the deployment's Data.fdb instead of the suite's small database, so that 07.rep and
    // 10.rep run to at least two pages.
    data.SQLConnection.SetParamValue("Database", test::DeployFolder() + "/Datos/Data.fdb");
    // Trimmed so that blanks stored around the name do not stop startsWith from matching the
    // page's first line.
    const QString compania =
        data.SQLConnection.Execute("select ENTIDAD from entidadmemorias where ciaid = 1")->Fields(0).AsString().trimmed();
    ASSERT_FALSE(compania.isEmpty());
    const struct {
        const char* file;
        const char* title;
    } cases[] = {{"07.rep", "Estados contables - Balance general"}, {"10.rep", "Cuentas por ramo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QStringList pages = Run(Deployed(c.file), {1});
        ASSERT_GE(pages.size(), 2);
        for (int k = 1; k < pages.size(); ++k) {
            // The first line of a page's trimmed text must start with the company and also carry
            // the report's title.
            const QString head = pages[k].trimmed().section('\n', 0, 0);
            EXPECT_TRUE(head.startsWith(compania)) << "page " << k + 1 << ": " << head.toStdString();
            EXPECT_TRUE(head.contains(QString::fromUtf8(c.title))) << "page " << k + 1 << ": " << head.toStdString();
        }
        // The first page names the company in its fields, not in a running line.
        EXPECT_FALSE(pages[0].trimmed().startsWith(compania)) << pages[0].left(200).toStdString();
    }
}

TEST_F(ReportRun, SameFilenameKeepsTheTemplateAndItsValuesAnotherDropsThem)
{
    const QString file = Template("propio.rep", R"(<report title="Primera versión"><connection/>
        <param name="CIAID" value="5"/><query name="Q">select NOMBRECIA from entidadmemorias where ciaid = :CIAID</query>
        <fields><field label="Compañía" query="Q" column="NOMBRECIA"/></fields></report>)");
    report.SetFilename(file);
    // SetFilename fills each param with the value given in the template, here 5.
    EXPECT_EQ(report.Params().Items(0).Value, 5);
    report.DatabaseInfo().Items(0).SQLConnection = &data.SQLConnection;
    report.Params().Items(0).Value = 502;
    Template("propio.rep", "<report title='Segunda versión'/>"); // the loaded one stays

    // Same path again: the template is not reread, so the 502 set after the first load survives
    // and the "Segunda versión" text never shows.
    report.SetFilename(file);
    EXPECT_EQ(report.Params().Items(0).Value, 502);
    ReportPreviewRecorder recorder;
    report.Execute();
    ASSERT_EQ(recorder.runs.size(), 1u);
    // The recorder keeps the param values the run was made with.
    EXPECT_EQ(recorder.runs[0].Params, std::vector<int32_t>{502});
    const QString text = PdfPages(recorder.runs[0].Pdf).join('\n');
    EXPECT_TRUE(text.contains(QString::fromUtf8("Primera versión")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Reaseg. Atlántica")));

    // A different file replaces the params with 08.rep's two, each starting at 0, and unbinds the
    // connection.
    report.SetFilename(Deployed("08.rep"));
    EXPECT_EQ(report.Params().Count(), 2);
    EXPECT_EQ(report.Params().Items(0).Value, 0);
    EXPECT_EQ(report.DatabaseInfo().Items(0).SQLConnection, nullptr);
    report.SetFilename(file); // dropped: read again from the file
    // "Segunda versión" declares no params, so a count of 0 proves the file was read again.
    EXPECT_EQ(report.Params().Count(), 0);
}

TEST_F(ReportRun, BadInputRaisesClearErrors)
{
    // Never written, so the path does not exist.
    const QString missing = dir->filePath("98.rep");
    const QString malformed = Template("roto.rep", "<report><param name='CIAID'></report>");
    const QString failing = Template("malo.rep", R"(<report><connection/><param name="CIAID"/>
        <query name="Q">select NOEXISTE from entidadmemorias where ciaid = :CIAID</query></report>)");
    // The detail asks for RAMO, which the query does not select.
    const QString badColumn = Template("columna.rep", R"(<report><connection/><query name="Q">select CIAID from framos</query>
        <detail query="Q"><column field="RAMO"/></detail></report>)");
    const QString noParams = Template("sinparam.rep", R"(<report><connection/>
        <query name="Q">select count(*) from circulares</query></report>)");
    const QString noConnection = Template("sinconexion.rep", "<report/>");

    struct Case {
        QString file;
        std::function<void(TVCLReport&)> step;
        const char* says;
    };
    // bind only attaches the connection. run also executes, with a recorder so that a run that
    // succeeded would not open a dialog.
    auto bind = [&](TVCLReport& r) { r.DatabaseInfo().Items(0).SQLConnection = &data.SQLConnection; };
    auto run = [&](TVCLReport& r) {
        bind(r);
        ReportPreviewRecorder recorder;
        r.Execute();
    };
    // SetFilename runs outside RunGuarded below, so for the missing and malformed files it must
    // not raise. Their errors come from the step's first use of the report. The last case executes
    // without binding a connection.
    const Case cases[] = {
        {missing, bind, "No se encuentra la plantilla de informe"},
        {malformed, bind, "\"roto.rep\" no es un documento XML válido"},
        {failing, run, "Informe \"malo.rep\", consulta \"Q\""},
        {badColumn, run, "Informe \"columna.rep\", consulta \"Q\""},
        {noParams, [&](TVCLReport& r) { r.Params().Items(0).Value = 101; }, "no tiene el parámetro 0"},
        {noConnection, bind, "no tiene la conexión 0"},
        {failing, [](TVCLReport& r) { ReportPreviewRecorder recorder; r.Execute(); }, "no tiene base de datos asignada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TVCLReport r;
        r.SetFilename(c.file);
        MessageRecorder messages;
        // RunGuarded returns false on failure and reports exactly one error message, which the
        // MessageRecorder collects.
        EXPECT_FALSE(RunGuarded([&] { c.step(r); }));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].kind, TMsgDlgType::mtError);
        EXPECT_TRUE(messages.messages[0].text.contains(QString::fromUtf8(c.says))) << messages.messages[0].text.toStdString();
    }
    // The database's own message comes along with the template's name.
    TVCLReport r;
    r.SetFilename(failing);
    bind(r);
    ReportPreviewRecorder recorder;
    // Outside RunGuarded the error reaches the caller as EDatabaseError, carrying the database's
    // own text that names the column. No preview is recorded.
    try {
        r.Execute();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("NOEXISTE")) << e.Message().toStdString();
    }
    EXPECT_TRUE(recorder.runs.empty());
}

TEST_F(ReportRun, ExecuteOpensThePreviewTitledReportesVeq)
{
    report.SetFilename(Deployed("07.rep"));
    report.DatabaseInfo().Items(0).SQLConnection = &data.SQLConnection;
    report.Params().Items(0).Value = 101;
    QString title;
    int pages = -1;
    // No recorder here, so Execute opens a modal QPrintPreviewDialog. The zero timer fires inside
    // that dialog's event loop, reads its title and page count, and rejects it so Execute can
    // return.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            pages = widget->pageCount();
        preview->reject();
    });
    // Execute still reports success after the preview is closed by reject.
    EXPECT_TRUE(report.Execute());
    EXPECT_EQ(title, "Reportes Veq");
    EXPECT_EQ(pages, 1);
}
