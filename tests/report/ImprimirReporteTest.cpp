// The main window's report printing over a deployment of its own.
#include "PdfText.h"
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/report/VCLReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/uDataModule.h"
#include "shell/uFrmMain.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace veq;

namespace {

// Each test gets its own temporary directory holding a database built from the schema plus the
// test fixture's rows, and a copy of the deployed templates. The window is created with its
// program file inside that directory, so the tests expect every template path under dir's Reportes
// folder.
class ImprimirReporte : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::BuildDataFdb(dir.path(),
                           {test::SourceText("sample/db/schema.sql"), test::SourceText("tests/report/fixture.sql")});
        // Only these three templates are deployed under their usual names; 06 is copied with an
        // upper-case extension, and 12 is never deployed so that MissingTemplateIsAnError finds no
        // file.
        test::DeployInto(dir.path(), {"04.rep", "07.rep", "10.rep"});
        // Files come from Windows: the name's letter case may differ.
        QFile::copy(test::DeployFolder() + "/Reportes/06.rep", dir.filePath("Reportes/06.REP"));
        // The expected Filename values such as dir/Reportes/07.rep hold only while the program
        // file points into dir.
        SetProgramFile(dir.filePath("VeqViewer"));
        // US English gives comma grouping and a dot decimal, which the expected text
        // "1,500,000.50" depends on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        {
            // Scoped so it collects only the messages raised while the window is constructed; the
            // tests check none of them, and later recorders start empty.
            MessageRecorder startUp; // no configuration document here
            main = std::make_unique<TFrmMain>();
        }
        // The connection to the built database is set only after the window exists.
        DataModuleVeq = test::ConnectTo(dir.path());
    }
    void TearDown() override
    {
        main.reset(); // frees the data module
        // Cleared so that a later test does not resolve paths inside this test's deleted
        // directory.
        SetProgramFile(QString());
        QLocale::setDefault(QLocale::system());
    }

    // Prints report `numero` as the window does and expects exactly one preview run; if none was
    // recorded it returns an empty run, so the test goes on to failing expectations instead of
    // indexing an empty vector.
    TReportRun Print(int numero)
    {
        ReportPreviewRecorder recorder;
        main->ImprimirReporte({numero, main.get()});
        EXPECT_EQ(recorder.runs.size(), 1u);
        return recorder.runs.empty() ? TReportRun() : recorder.runs[0];
    }

    // Declared before main, so even without TearDown the window is destroyed before the directory
    // it reads from.
    QTemporaryDir dir;
    std::unique_ptr<TFrmMain> main;
};

} // namespace

// The number picks Reportes/NN.rep, and the selected company's id is the run's only parameter.
TEST_F(ImprimirReporte, RunsTheNumberedTemplateForTheSelectedCompany)
{
    main->FCiaId = 101;
    TReportRun run = Print(7);
    EXPECT_EQ(run.Title, "Reportes Veq");
    EXPECT_EQ(run.Filename, dir.filePath("Reportes/07.rep"));
    // 101 is FCiaId, passed as the single parameter.
    EXPECT_EQ(run.Params, std::vector<int32_t>{101});
    QString text = PdfPages(run.Pdf).join('\n');
    EXPECT_TRUE(text.contains("Estados contables - Balance general"));
    EXPECT_TRUE(text.contains("La Previsora del Sur"));
    EXPECT_TRUE(text.contains("1,500,000.50"));

    run = Print(10);
    EXPECT_EQ(run.Filename, dir.filePath("Reportes/10.rep"));
    EXPECT_TRUE(PdfPages(run.Pdf).join('\n').contains("Primas emitidas"));

    // Switching company between prints changes only the parameter; the next number still loads its
    // own file.
    main->FCiaId = 502;
    run = Print(6);
    // The file is found although its extension is upper case on disk, and the run names the file
    // as it exists there.
    EXPECT_EQ(run.Filename, dir.filePath("Reportes/06.REP"));
    EXPECT_TRUE(PdfPages(run.Pdf).join('\n').contains("Juan Pérez"));
}

TEST_F(ImprimirReporte, ReportFourTakesNoCompany)
{
    main->FCiaId = 101;
    TReportRun run = Print(4);
    EXPECT_EQ(run.Filename, dir.filePath("Reportes/04.rep"));
    // The fixture's report 4 has no parameter, so none is filled in, even though a company is
    // selected.
    EXPECT_TRUE(run.Params.empty());
    EXPECT_TRUE(PdfPages(run.Pdf).join('\n').contains("Total de circulares"));

    // A report 4 with a parameter: item 0 keeps the template's value, not the company.
    QFile::remove(dir.filePath("Reportes/04.rep"));
    QFile plantilla(dir.filePath("Reportes/04.rep"));
    ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
    // A template whose first parameter has its own value, 2417, which the query echoes back as
    // DESDE.
    plantilla.write(R"(<report title="Circulares desde">
  <connection/>
  <param name="DESDE" value="2417"/>
  <query name="P">select cast(:DESDE as integer) as DESDE, count(*) as N from rdb$database</query>
  <fields><field label="Desde la circular" query="P" column="DESDE"/></fields>
</report>)");
    plantilla.close();
    main->VCLReport.SetFilename(QString()); // another template was loaded under this name
    // Printed twice, to show that the second run of a loaded template still keeps 2417 and does
    // not take company 101.
    for (int vez = 0; vez < 2; ++vez) {
        run = Print(4);
        EXPECT_EQ(run.Params, std::vector<int32_t>{2417});
        const QString text = PdfPages(run.Pdf).join('\n');
        EXPECT_TRUE(text.contains("Desde la circular")) << text.toStdString();
        EXPECT_TRUE(text.contains("2417")) << text.toStdString();
    }
    // ... or the value an earlier run of the same template left there.
    main->VCLReport.Params().Items(0).Value = 2500;
    // A value set by hand on the loaded template's first parameter is the one the next print of
    // report 4 uses.
    run = Print(4);
    EXPECT_EQ(run.Params, std::vector<int32_t>{2500});
    EXPECT_TRUE(PdfPages(run.Pdf).join('\n').contains("2500"));
}

TEST_F(ImprimirReporte, PrintingAgainKeepsTheTemplateAnotherNumberLoadsItsOwn)
{
    main->FCiaId = 101;
    // This first print loads 07.rep into the window's report.
    Print(7);
    // The loaded template stays even when its file changes; another number reads its file.
    QFile::remove(dir.filePath("Reportes/07.rep"));
    main->FCiaId = 502;
    // The file is gone but the loaded template still prints, and its parameter now takes the new
    // company 502.
    EXPECT_EQ(Print(7).Params, std::vector<int32_t>{502});
    // Loading report 10 replaces the template, so report 7 must be read from its file again.
    Print(10);

    MessageRecorder messages;
    // That file was removed, so the call fails and a single message names the missing path.
    EXPECT_FALSE(RunGuarded([&] { main->ImprimirReporte({7, main.get()}); }));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.contains(dir.filePath("Reportes/07.rep")));
}

TEST_F(ImprimirReporte, MissingTemplateIsAnError)
{
    MessageRecorder messages;
    ReportPreviewRecorder recorder;
    // The expected message names Reportes/12.rep, so for 112 only the last two digits pick the
    // file.
    EXPECT_FALSE(RunGuarded([&] { main->ImprimirReporte({112, main.get()}); })); // digits "12"
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("No se encuentra la plantilla de informe \"%1\"").arg(dir.filePath("Reportes/12.rep")));
    // Nothing reaches the preview when the template is missing.
    EXPECT_TRUE(recorder.runs.empty());
}
