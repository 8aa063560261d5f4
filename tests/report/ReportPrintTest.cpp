// Reports printed as a user prints them: the preview's print button, the print
// dialog's choices, and printers of a print system (CUPS) of the test's own.
#include "PdfText.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/VCLReport.h"
#include "platform/ui/Dialogs.h"
#include "shell/uDataModule.h"
#include "tests/common/CupsPrivado.h"
#include "tests/db/DbFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// The rows a page lists ("Fila 17"), in order.
std::string RowsOf(const QString& page)
{
    QStringList rows;
    // Every "Fila N" on the page is matched in page order, and the list is returned as a
    // std::string so a failed comparison prints it readably.
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Fila \\d+")).globalMatch(page);
    while (it.hasNext())
        rows << it.next().captured();
    return rows.join(QStringLiteral(", ")).toStdString();
}

// A page's text without its print date, which is the minute of each run.
QString WithoutDate(QString page)
{
    // The lazy match ends at the first hh:mm, with an optional AM or PM, so the time is removed in
    // either clock format and the rest of the page is kept.
    return page.remove(QRegularExpression(QStringLiteral("Impreso el [^\\n]*?\\d\\d:\\d\\d( [AP]M)?")));
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which PdfPages turns into no pages, so a missing
    // output shows up as a wrong page count.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows enough for five pages of a statement.
QString Rows(int count)
{
    QString sql;
    for (int i = 1; i <= count; ++i)
        sql += QStringLiteral("insert into balancesgral values (900, 'F%1', %1, 2, 'Fila %1', %1);\n").arg(i);
    // The company row supplies the name that the running header and the Compañía field show.
    return sql + QStringLiteral("insert into entidadmemorias (ciaid, entidad, nombrecia) values (900, "
                                "'Compañía de las filas S.A.', 'Compañía de las filas');\n");
}

// A template whose rows are ordered by orden under a repeated company-name header, with values in
// the #,##0.00 format.
const char* kTemplate = R"(<report title="Estado de las filas">
  <connection/><param name="CIAID"/>
  <query name="CIA">select NOMBRECIA from entidadmemorias where ciaid = :CIAID</query>
  <query name="BAL">select CONCEPTO, VALOR from balancesgral where ciaid = :CIAID order by orden</query>
  <running-header query="CIA" column="NOMBRECIA"/>
  <fields><field label="Compañía" query="CIA" column="NOMBRECIA"/></fields>
  <detail query="BAL"><column title="Concepto" field="CONCEPTO" width="70"/>
    <column title="Valor" field="VALOR" align="right" format="#,##0.00"/></detail>
</report>)";

// What the user does in the print dialog.
struct Choice {
    // By default a choice prints the whole report, one copy, collated and in order.
    Choice(QString printer, int from = 0, int to = 0, int copies = 1, bool collate = true, bool reverse = false,
           QString file = {})
        : printer(std::move(printer)), from(from), to(to), copies(copies), collate(collate), reverse(reverse),
          file(std::move(file))
    {
    }
    QString printer; // a printer's name, or empty to print to the file `file`
    int from;        // 0: all pages
    // Used only when from is above 0.
    int to;
    int copies;
    bool collate;
    bool reverse;
    QString file;
};

// Suite-wide state: one database and one private print system, with three printers, shared by
// every test.
class ReportPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Without cupsd the suite builds nothing; SetUp then skips each test.
        if (!test::CupsPrivado::Instalado())
            return;
        dir = new QTemporaryDir;
        database = test::BuildDataFdb(dir->path(), {test::SourceText("sample/db/schema.sql"), Rows(200)});
        cups = new test::CupsPrivado;
        // If the print system did not start, the printers are not added and SetUp fails each test
        // with the reason.
        if (!cups->Listo())
            return;
        for (const char* p : {"Archivo", "Rechaza", "Detenida"})
            cups->Impresora(p);
        // Rechaza refuses jobs with this reason, which the refusal test expects to see in the
        // message.
        cups->Orden("/usr/sbin/cupsreject", {"-r", "Mantenimiento del equipo", "Rechaza"});
        // Detenida is disabled: it accepts jobs but keeps them queued.
        cups->Orden("/usr/sbin/cupsdisable", {"Detenida"});
    }
    static void TearDownTestSuite()
    {
        // The print system is deleted before the directory that holds its files.
        delete cups;
        cups = nullptr;
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        if (!test::CupsPrivado::Instalado())
            GTEST_SKIP() << "cupsd is not installed";
        ASSERT_TRUE(cups->Listo()) << cups->Motivo().toStdString();
        // Spanish (Argentina) formats the values with dot grouping and a comma decimal.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        data.SQLConnection.SetParamValue("Database", database);
        // The template is written again before each test, since the page-break test loads a
        // deployed template instead.
        QFile f(dir->filePath("filas.rep"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTemplate);
        f.close();
        Load(f.fileName(), 900);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Points the report at a template, ties its first database entry to this test's connection and
    // sets its first parameter to the company.
    void Load(const QString& file, int ciaid)
    {
        report.SetFilename(file);
        report.DatabaseInfo().Items(0).SQLConnection = &data.SQLConnection;
        report.Params().Items(0).Value = ciaid;
    }

    // The whole report as runreport writes it, page by page.
    QStringList Reference()
    {
        const QString pdf = dir->filePath("referencia.pdf");
        // The whole report is saved to a PDF, and its pages are the reference for what the printer
        // and the file receive.
        report.SaveToPDF(pdf);
        return PdfPages(Read(pdf));
    }

    // Runs the report, presses the preview's print button, makes the choice in
    // the print dialog and prints; returns what Execute returned.
    bool Print(const Choice& c)
    {
        // 0: waiting for the preview; 1: its print button was pressed and the print dialog is
        // awaited; 2: the dialog was filled in and accepted.
        int stage = 0;
        // Execute blocks in modal dialogs, so the choices are made by this timer, which fires
        // inside their event loops.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (stage == 0) {
                if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
                    stage = 1;
                    // The button's text is looked up through the translation, so it is found
                    // whatever language is installed.
                    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
                    for (QAction* a : preview->findChildren<QAction*>())
                        if (a->text() == print)
                            QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
                }
            } else if (stage == 1) {
                if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                    stage = 2;
                    Choose(*dialog, c);
                    dialog->accept();
                }
            }
        });
        poll.start();
        const bool result = report.Execute();
        // Stage 2 shows that both the preview and the print dialog appeared during Execute.
        EXPECT_EQ(stage, 2) << "the print dialog did not open";
        return result;
    }

    static void Choose(QPrintDialog& dialog, const Choice& c)
    {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        // An empty printer takes the combo's last entry, which the tests use for printing to a
        // file; an unknown name gives -1 and fails the next assertion.
        const int index = c.printer.isEmpty() ? printers->count() - 1 : printers->findText(c.printer);
        ASSERT_GE(index, 0) << c.printer.toStdString();
        printers->setCurrentIndex(index);
        if (c.printer.isEmpty())
            dialog.findChild<QLineEdit*>("filename")->setText(c.file);
        if (c.from > 0) {
            // A page range is set only when from is positive; otherwise the dialog's default of
            // all pages stays.
            dialog.findChild<QRadioButton*>("printRange")->setChecked(true);
            dialog.findChild<QSpinBox*>("from")->setValue(c.from);
            dialog.findChild<QSpinBox*>("to")->setValue(c.to);
        }
        dialog.findChild<QSpinBox*>("copies")->setValue(c.copies);
        dialog.findChild<QCheckBox*>("collate")->setChecked(c.collate);
        dialog.findChild<QCheckBox*>("reverse")->setChecked(c.reverse);
    }

    // The job the printer wrote after `before` jobs; its pages' text.
    QStringList NewJob(const QStringList& before, QString* copies = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList now = cups->Trabajos();
        // Polls every 50 ms, for at most 20 seconds, until the output folder holds more jobs than
        // before.
        while (now.size() <= before.size() && clock.elapsed() < 20000) {
            QThread::msleep(50);
            now = cups->Trabajos();
        }
        // On failure, the tail of the print system's log is shown.
        EXPECT_EQ(now.size(), before.size() + 1) << cups->Registro().right(3000).toStdString();
        // The new job is the first name not listed before.
        for (const QString& j : now)
            if (!before.contains(j)) {
                if (copies)
                    *copies = QString::fromLatin1(Read(cups->Salidas() + "/" + QString(j).replace(".pdf", ".copias")))
                                  .trimmed();
                return PdfPages(Read(cups->Salidas() + "/" + j));
            }
        // Empty when no new job appeared.
        return {};
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString database;
    static inline test::CupsPrivado* cups = nullptr;
    TDataModuleVeq data;
    TVCLReport report;
};

} // namespace

// PagesToPrint expands the dialog's page ranges over a report of the given length, in reverse when
// asked, repeating pages for copies either collated or page by page.
TEST(PagesToPrint, RangesOrderAndTheCopiesADeviceDoesNotMake)
{
    const auto range = [](int from, int to) {
        QPageRanges r;
        r.addRange(from, to);
        return r;
    };
    // Page 1 and pages 4–5 in one set, printed as 1, 4, 5.
    QPageRanges twoRanges = range(1, 1);
    twoRanges.addRange(4, 5);
    const struct {
        QPageRanges ranges;
        bool lastFirst;
        int copies;
        bool collate;
        std::vector<int> pages;
    } cases[] = {
        {QPageRanges(), false, 1, true, {1, 2, 3, 4, 5}},
        {range(2, 3), false, 1, true, {2, 3}},
        {range(2, 3), true, 1, true, {3, 2}},
        {range(2, 3), false, 2, true, {2, 3, 2, 3}},
        {range(2, 3), false, 2, false, {2, 2, 3, 3}},
        {range(2, 3), true, 2, false, {3, 3, 2, 2}},
        {twoRanges, false, 1, true, {1, 4, 5}},
        {range(4, 9), false, 1, true, {4, 5}}, // beyond the last page: the pages there are
        {range(6, 9), false, 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranges.toString().toStdString() + (c.lastFirst ? " reverse" : "") + " copies " +
                     std::to_string(c.copies) + (c.collate ? " collated" : ""));
        // Each case uses a five-page report.
        EXPECT_EQ(PagesToPrint(5, c.ranges, c.lastFirst, c.copies, c.collate), c.pages);
    }
}

// "Páginas desde 2 a 3" of a five-page report prints pages 2 and 3, in the
// dialog's order; the print system makes the copies.
TEST_F(ReportPrint, ThePrintDialogsPagesOrderAndCopiesReachThePrinter)
{
    const QStringList full = Reference();
    // Five pages, so that ranges and their order can be told apart.
    ASSERT_EQ(full.size(), 5);
    const struct {
        Choice choice;
        std::vector<int> pages;
        const char* copies;
    } cases[] = {
        {{"Archivo", 2, 3}, {2, 3}, "1"},
        {{"Archivo", 2, 3, 1, true, true}, {3, 2}, "1"},
        {{"Archivo", 2, 3, 3, true}, {2, 3}, "3"},
        {{"Archivo"}, {1, 2, 3, 4, 5}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pages " << c.choice.from << "-" << c.choice.to << " copies "
                                          << c.choice.copies << (c.choice.reverse ? " reverse" : ""));
        const QStringList before = cups->Trabajos();
        MessageRecorder messages;
        // Print returns what Execute returned: true when the job was handed to the printer.
        EXPECT_TRUE(Print(c.choice));
        // The streamed text is evaluated only when the expectation fails, which is exactly when
        // front() has an element to return.
        EXPECT_TRUE(messages.messages.empty()) << messages.texts().front().toStdString();
        QString copies;
        // Only pages 2 and 3 reach the job, once each; the copy count travels beside the job, such
        // as "3" in the third case.
        const QStringList job = NewJob(before, &copies);
        ASSERT_EQ(job.size(), int(c.pages.size()));
        for (size_t k = 0; k < c.pages.size(); ++k) {
            // Reference pages are 1-based.
            const QString& expected = full[c.pages[k] - 1];
            // Guards against an empty comparison passing on a page without rows.
            EXPECT_FALSE(RowsOf(expected).empty());
            EXPECT_EQ(RowsOf(job[int(k)]), RowsOf(expected)) << "page " << k + 1;
            // A printed page keeps its number out of the full report's 5, even when only two pages
            // are printed.
            EXPECT_TRUE(job[int(k)].contains(QStringLiteral("Página %1 de 5").arg(c.pages[k])));
        }
        EXPECT_EQ(copies, c.copies);
    }
    // To a file: the copies are painted, collated or page by page.
    const QString file = dir->filePath("impreso.pdf");
    // Two uncollated copies of pages 2–3 to a file give four painted pages, in the order 2, 2, 3,
    // 3.
    EXPECT_TRUE(Print({QString(), 2, 3, 2, false, false, file}));
    const QStringList pages = PdfPages(Read(file));
    ASSERT_EQ(pages.size(), 4);
    const int expected[] = {2, 2, 3, 3};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(RowsOf(pages[k]), RowsOf(full[expected[k] - 1])) << "page " << k + 1;
}

// A printer that refuses jobs: the user is told so, with the printer and the
// reason, and the report does not count as printed; a stopped printer queues it.
TEST_F(ReportPrint, APrinterThatRefusesTheJobSaysSoAStoppedOneQueuesIt)
{
    const QStringList before = cups->Trabajos();
    {
        MessageRecorder messages;
        // The refused job makes Print return false and raise one error message.
        EXPECT_FALSE(Print({"Rechaza", 2, 3}));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].kind, TMsgDlgType::mtError);
        const QString text = messages.messages[0].text;
        // The message names the report title and the printer, says the printer is not accepting
        // jobs, and gives the reason set in SetUpTestSuite.
        for (const char* part : {"No se imprimió el informe \"Estado de las filas\" en la impresora \"Rechaza\"",
                                 "la impresora no acepta trabajos", "Mantenimiento del equipo"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << text.toStdString();
    }
    {
        MessageRecorder messages;
        // A stopped printer still accepts the job, so no message is raised and Print succeeds.
        EXPECT_TRUE(Print({"Detenida", 2, 3}));
        EXPECT_TRUE(messages.messages.empty()) << messages.texts().front().toStdString();
        // The queued job appears in lpstat under the printer's name followed by a dash.
        const QString queued = cups->Orden("/usr/bin/lpstat", {"-o", "Detenida"});
        EXPECT_TRUE(queued.contains("Detenida-")) << queued.toStdString();
    }
    // After a short wait, neither printer has written any output.
    QThread::msleep(500);
    EXPECT_EQ(cups->Trabajos(), before);
}

// The deployment's statements of a long company: on a printer, to a file and in
// the preview the pages break at the rows of runreport's PDF.
TEST_F(ReportPrint, PrinterFileAndPreviewBreakPagesWhereThePdfDoes)
{
    // This test uses the deployment's database and its template 07 for company 31, in place of the
    // suite's rows.
    data.SQLConnection.SetParamValue("Database", test::DeployFolder() + "/Datos/Data.fdb");
    Load(test::DeployFolder() + "/Reportes/07.rep", 31);
    QStringList reference = Reference();
    // At least three pages, so the test covers more than one page break.
    ASSERT_GE(reference.size(), 3);
    // Dates are removed because the print time differs from run to run.
    for (QString& p : reference)
        p = WithoutDate(p);

    const QStringList before = cups->Trabajos();
    EXPECT_TRUE(Print({"Archivo"}));
    const QString file = dir->filePath("07.pdf");
    EXPECT_TRUE(Print({QString(), 0, 0, 1, true, false, file}));
    const struct {
        const char* device;
        QStringList pages;
    } printed[] = {{"printer", NewJob(before)}, {"file", PdfPages(Read(file))}};
    for (const auto& p : printed) {
        SCOPED_TRACE(p.device);
        ASSERT_EQ(p.pages.size(), reference.size());
        for (int k = 0; k < reference.size(); ++k)
            EXPECT_EQ(WithoutDate(p.pages[k]).toStdString(), reference[k].toStdString()) << "page " << k + 1;
    }

    int previewPages = -1;
    // Fires once Execute's preview is showing; it reads the preview's page count and rejects the
    // dialog so that Execute returns.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            previewPages = widget->pageCount();
        preview->reject();
    });
    report.Execute();
    EXPECT_EQ(previewPages, reference.size());
}
