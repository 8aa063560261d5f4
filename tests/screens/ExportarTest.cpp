// The table export on a real database: statements, the CSV bytes written, the
// progress bar and every way an export can fail without touching an old file.
#include "components/AdvGroupBox.h"
#include "components/dxButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvFilenameEdit.h"
#include "platform/ui/JvXPProgressBar.h"
#include "screens/uFrmExportar.h"
#include "shell/uDataModule.h"
#include "tests/common/AnfitrionPrueba.h"
#include "tests/common/Disco.h"
#include "tests/common/RealMouse.h"
#include "tests/common/Archivos.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QCompleter>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// Builds the SQL script for the suite's database. TOTALES holds a row only for company 40, so
// company 37 exports nothing from it. FRAMOS rows bring a comma and quotes, a null name, a null
// rate and non-ASCII text into the CSV. RAMOS is a view that casts FUENTE's text to integer, so
// reading it fails partway through.
QString Fixture()
{
    QString sql =
        "create table balancesgral (ciaid integer not null, nuevacta char(6), orden integer, concepto varchar(60),"
        " valor double precision);\n"
        "create table framos (ramo integer not null, nombre varchar(60), tasa double precision);\n"
        "insert into framos values (1, 'Vida', 1.5);\n"
        "insert into framos values (2, 'Incendio, granizo y \"otros\"', null);\n"
        "insert into framos values (3, null, 2);\n"
        "insert into framos values (4, 'Compañía €', 0.25);\n"
        "create table totales (ciaid integer, concepto varchar(20));\n"
        "insert into totales values (40, 'Otra');\n"
        "create table fuente (n integer, s varchar(5));\n"
        "create view ramos (ciaid, n, valor) as select 37, n, cast(s as integer) from fuente;\n";
    // Row i of company 37 has value i * 10, so row 25 carries 250, the figure checked at the end
    // of the CSV.
    for (int i = 1; i <= 25; ++i)
        sql += QString("insert into balancesgral values (37, 'C%1', %1, 'Concepto %1', %2);\n").arg(i).arg(i * 10);
    for (int i = 1; i <= 3; ++i)
        sql += QString("insert into balancesgral values (40, 'X', %1, 'Otro', 0);\n").arg(i);
    // Only row 30 holds a non-number, so the cast in the RAMOS view fails on the 30th row read,
    // where the failure test finds the bar at 30.
    for (int i = 1; i <= 50; ++i)
        sql += QString("insert into fuente values (%1, '%2');\n").arg(i).arg(i == 30 ? QString("x") : QString::number(i));
    return sql;
}

using veq::test::Escribir;
using veq::test::Leer;

class Exportar : public ::testing::Test {
protected:
    // The database is built and connected once for the whole suite. DataModuleVeq is set before
    // any test constructs its screen.
    static void SetUpTestSuite()
    {
        db = new QTemporaryDir;
        test::BuildDataFdb(db->path(), {Fixture()});
        DataModuleVeq = test::ConnectTo(db->path());
        anfitrion = new TAnfitrionPrueba;
    }
    // The host and the data module are deleted before the temporary folder that holds the database
    // they were connected to.
    static void TearDownTestSuite()
    {
        delete anfitrion;
        anfitrion = nullptr;
        delete DataModuleVeq;
        DataModuleVeq = nullptr;
        delete db;
    }
    // Each test gets a new screen at 688x453; the bar geometry and the width checked after
    // resizing depend on this size. Company 37 is the one whose rows are exported.
    void SetUp() override
    {
        s.resize(688, 453);
        s.FCiaId = 37;
        s.show();
    }

    // Selects the table, types the name and clicks "&Exportar".
    void Exporta(const char* tabla, const QString& nombre)
    {
        // Clearing first makes an empty table name mean no table is chosen. An ASSERT failing here
        // returns only from this helper, not from the test.
        s.lbTablas->clearSelection();
        if (*tabla) {
            const auto items = s.lbTablas->findItems(tabla, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            s.lbTablas->setCurrentItem(items[0]);
        }
        s.JvFilenameEdit->setText(nombre);
        // The recorders are emptied so that each call's statements and messages are checked on
        // their own.
        sent.clear();
        said.clear();
        QTest::mouseClick(s.dxButton21, Qt::LeftButton);
    }
    // Hidden entries are listed too, so a dot-named file left behind by an export would also show
    // up.
    QStringList Archivos() const { return QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    static QTemporaryDir* db;
    static inline TAnfitrionPrueba* anfitrion = nullptr;
    QTemporaryDir out;
    TFrmExportar s;
    MessageRecorder said;
    SQLStatementRecorder recorder;
    // This references the recorder's list; it is declared after recorder, so it binds to an
    // already-constructed member.
    QStringList& sent = recorder.statements;
};
QTemporaryDir* Exportar::db = nullptr;

} // namespace

TEST_F(Exportar, TheScreenAsDesigned)
{
    QStringList tablas;
    for (int i = 0; i < s.lbTablas->count(); ++i)
        tablas << s.lbTablas->item(i)->text();
    EXPECT_EQ(tablas, QStringList({"BALANCESGRAL", "CIRCULARES", "CUENTASRAMOS", "DATOSINDICADORES", "ENTIDADMEMORIAS",
                                   "FACTIVIDADES", "FINDICADORES", "FRAMOS", "FTIPOJURIDICO", "INDICADORES", "RAMOS",
                                   "TOTALES"}));
    EXPECT_TRUE(s.lbTablas->selectedItems().isEmpty());
    EXPECT_EQ(s.AdvGroupBox1->Caption(), "Total realizado de la exportación");
    EXPECT_EQ(s.AdvGroupBox1->ImageIndex(), -1);
    EXPECT_EQ(s.JvXPProgressBar1->parentWidget(), s.AdvGroupBox1);
    EXPECT_EQ(s.JvXPProgressBar1->geometry(), QRect(10, 15, 487, 34));
    EXPECT_EQ(s.dxButton21->Caption(), "&Exportar");
    EXPECT_EQ(s.BotonCerrar->objectName(), "dxButton22");
    EXPECT_EQ(TJvFilenameEdit::DialogFilter(s.JvFilenameEdit->Filter), "Archivos csv (*.csv)");
    // anchored to the right: the bar grows with the screen
    s.resize(888, 453);
    EXPECT_EQ(s.JvXPProgressBar1->width(), 687);

    QString nombre = "/tmp/datos.txt";
    bool ok = true;
    // A name chosen in the dialog with another extension gets ".CSV" appended.
    s.JvFilenameEditAfterDialog(nombre, ok);
    EXPECT_EQ(nombre, "/tmp/datos.txt.CSV");
}

TEST_F(Exportar, RefusesWithoutATableOrAName)
{
    Exporta("", out.filePath("datos"));
    EXPECT_EQ(said.texts(), std::vector<QString>{"Debe seleccionar una tabla para realizar la exportación"});
    EXPECT_EQ(said.messages[0].kind, TMsgDlgType::mtInformation);
    EXPECT_EQ(s.focusWidget(), s.lbTablas);

    // A name of spaces counts as no name: the field is left empty and gets the focus. No statement
    // is sent and no file is made.
    Exporta("FRAMOS", "   ");
    EXPECT_EQ(said.texts(), std::vector<QString>{"Debe especificar un archivo para realizar la exportación"});
    EXPECT_EQ(s.JvFilenameEdit->text(), "");
    EXPECT_EQ(s.focusWidget(), s.JvFilenameEdit);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(Archivos().isEmpty());
}

TEST_F(Exportar, ACompanyTableGivesTheCompanysRowsOneLineEachWithTheBarAtItsEnd)
{
    int posicion = 0, maximo = 0;
    // This runs while the message is shown, capturing the bar at that moment rather than after it
    // is reset.
    said.responder = [&](const MessageRecord&) {
        posicion = s.JvXPProgressBar1->Position();
        maximo = s.JvXPProgressBar1->Max();
        return int(mrOk);
    };
    // The surrounding spaces are trimmed and ".CSV" is added. The screen's field shows the final
    // name.
    Exporta("BALANCESGRAL", "  " + out.filePath("mi balance") + "  ");
    EXPECT_EQ(said.texts(), std::vector<QString>{"Exportación finalizada correctamente"});
    EXPECT_EQ(s.JvFilenameEdit->text(), out.filePath("mi balance.CSV"));
    // A one-row probe, then a count filtered by the company, then the select itself.
    EXPECT_EQ(sent, QStringList({"select first 1 * from BALANCESGRAL", "select count (*) from BALANCESGRAL where CIAID=37",
                                 "select * from BALANCESGRAL where CIAID=37"}));
    const QByteArray csv = Leer(out.filePath("mi balance.CSV"));
    const QList<QByteArray> lines = csv.split('\n');
    // Splitting on LF gives 26 pieces: 25 lines still ending in CR, then an empty piece after the
    // final CR LF. The char(6) account comes out space-padded, as "C1    ".
    ASSERT_EQ(lines.size(), 26); // 25 lines and nothing after the last CR LF
    EXPECT_EQ(lines[0], "37,C1    ,1,Concepto 1,10\r");
    EXPECT_EQ(lines[24], "37,C25   ,25,Concepto 25,250\r");
    EXPECT_EQ(lines[25], "");
    // 26 is held at the maximum of 25 while the message shows; then back to 1
    EXPECT_EQ(maximo, 25);
    EXPECT_EQ(posicion, 25);
    EXPECT_EQ(s.JvXPProgressBar1->Position(), 1);
    EXPECT_EQ(Archivos(), QStringList{"mi balance.CSV"});

    // a second export replaces the first file
    s.FCiaId = 40;
    // A name already ending in lowercase ".csv" is used as given, and company 40's three rows are
    // written.
    Exporta("BALANCESGRAL", out.filePath("mi balance.csv"));
    EXPECT_EQ(Leer(out.filePath("mi balance.csv")), "40,X     ,1,Otro,0\r\n40,X     ,2,Otro,0\r\n40,X     ,3,Otro,0\r\n");
}

TEST_F(Exportar, ATableWithoutCompanyIsWrittenWholeQuotedOnlyWhereNeededInItsOwnBytes)
{
    // With this locale the decimal separator is a comma, so 1.5 becomes "1,5" and must be quoted.
    // The default goes back to C right after so later tests see it unchanged.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    Exporta("FRAMOS", out.filePath("ramos"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(sent, QStringList({"select first 1 * from FRAMOS", "select count (*) from FRAMOS", "select * from FRAMOS"}));
    // Embedded quotes are doubled and nulls become empty fields. ñ, í and € are each written as a
    // single byte, not as UTF-8.
    EXPECT_EQ(Leer(out.filePath("ramos.CSV")), QByteArray("1,Vida,\"1,5\"\r\n"
                                                          "2,\"Incendio, granizo y \"\"otros\"\"\",\r\n"
                                                          "3,,2\r\n"
                                                          "4,Compa\xF1\xED" "a \x80,\"0,25\"\r\n"));
}

TEST_F(Exportar, NoRowsGiveAnEmptyFileAndTheSuccessMessage)
{
    int maximo = 0;
    said.responder = [&](const MessageRecord&) {
        maximo = s.JvXPProgressBar1->Max();
        return int(mrOk);
    };
    Exporta("TOTALES", out.filePath("totales.CSV"));
    EXPECT_EQ(said.texts(), std::vector<QString>{"Exportación finalizada correctamente"});
    // The count comes back 0, yet the bar's maximum stays at 1.
    EXPECT_EQ(sent[1], "select count (*) from TOTALES where CIAID=37");
    EXPECT_EQ(maximo, 1);
    QFile f(out.filePath("totales.CSV"));
    EXPECT_TRUE(f.exists());
    EXPECT_EQ(f.size(), 0);
}

TEST_F(Exportar, AFailureAnywhereLeavesTheOldFileAndNoPartialOne)
{
    const QString viejo = out.filePath("viejo.CSV");
    Escribir(viejo, "antes\r\n");
    // This checks that the old file is unchanged and alone in the folder, and that exactly one
    // error message was shown. ASSERT here leaves only the lambda.
    const auto untouched = [&] {
        EXPECT_EQ(Leer(viejo), "antes\r\n");
        EXPECT_EQ(Archivos(), QStringList{"viejo.CSV"});
        ASSERT_EQ(said.messages.size(), 1u);
        EXPECT_EQ(said.messages[0].kind, TMsgDlgType::mtError);
    };

    // a database error at the 30th of 50 rows
    Exporta("RAMOS", viejo);
    // The last statement is the full select, so the failure comes while rows are fetched, after
    // the file was started.
    EXPECT_EQ(sent.last(), "select * from RAMOS where CIAID=37");
    untouched();
    ASSERT_EQ(said.texts().size(), 1u);
    EXPECT_TRUE(said.texts()[0].contains("conversion error"));
    // the bar keeps its last position
    EXPECT_EQ(s.JvXPProgressBar1->Position(), 30);

    // the probe fails: no file is made
    Exporta("INDICADORES", out.filePath("nuevo.CSV"));
    // Only the probe was sent, so no count or select was tried.
    EXPECT_EQ(sent, QStringList{"select first 1 * from INDICADORES"});
    untouched();

    // a read-only file
    QFile::setPermissions(viejo, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Exporta("FRAMOS", viejo);
    untouched();
    ASSERT_EQ(said.texts().size(), 1u);
    EXPECT_TRUE(said.texts()[0].contains("solo lectura"));
    QFile::setPermissions(viejo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // a missing folder, and a folder in the file's place
    Exporta("FRAMOS", out.filePath("falta/datos.CSV"));
    untouched();
    ASSERT_EQ(said.texts().size(), 1u);
    EXPECT_EQ(said.texts()[0], QString::fromUtf8("No se puede crear el archivo \"%1\". La carpeta no existe.")
                                   .arg(out.filePath("falta/datos.CSV")));
    // A directory stands under the target name. The export must fail with one message and put
    // nothing inside it.
    ASSERT_TRUE(QDir(out.path()).mkdir("carpeta.CSV"));
    Exporta("FRAMOS", out.filePath("carpeta.CSV"));
    EXPECT_EQ(Archivos(), QStringList({"carpeta.CSV", "viejo.CSV"}));
    EXPECT_TRUE(QDir(out.filePath("carpeta.CSV")).isEmpty());
    EXPECT_EQ(said.messages.size(), 1u);
}

TEST_F(Exportar, AFullDiskSaysSoInSpanishAndKeepsTheOldFile)
{
    const QString carpeta = out.filePath("disco");
    // A 64 KB tmpfs that Llenar fills, so writing fails for lack of space. The test is skipped
    // where mounting is not allowed.
    test::TmpfsMontado disco(carpeta, "size=64k");
    if (!disco.Montado())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const QString viejo = carpeta + "/balance.CSV";
    Escribir(viejo, "antes\r\n");
    disco.Llenar();
    Exporta("BALANCESGRAL", viejo);
    ASSERT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(said.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(said.texts()[0],
              QString::fromUtf8("No se puede escribir el archivo \"%1\". No queda espacio libre en el disco.").arg(viejo));
    EXPECT_EQ(Leer(viejo), "antes\r\n");
    // Only the old file and the filler remain; Hidden would also list a temporary file left
    // behind.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList({"balance.CSV", "relleno"}));
}

TEST_F(Exportar, TheFirstClickOnExportarExportsWhileANameIsSuggested)
{
    // This file gives the typed "ramos" a completion, so the suggestion popup opens.
    Escribir(out.filePath("ramos anteriores.CSV"), "");
    s.lbTablas->setCurrentItem(s.lbTablas->findItems("FRAMOS", Qt::MatchExactly)[0]);
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    s.JvFilenameEdit->setFocus();
    // typed as a user types, so that each folder is read in turn
    QTest::keyClicks(s.JvFilenameEdit, out.filePath("ramos"), Qt::NoModifier, 20);
    QAbstractItemView* sugerencias = s.JvFilenameEdit->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sugerencias->isVisible(); }, 10000));

    said.clear();
    // A real mouse click while the popup is open. The popup must close, and that same first click
    // must run the export.
    test::Click(s.dxButton21, s.dxButton21->rect().center());
    EXPECT_FALSE(sugerencias->isVisible());
    EXPECT_EQ(said.texts(), std::vector<QString>{"Exportación finalizada correctamente"});
    // FRAMOS has four rows, so there are four LFs.
    EXPECT_EQ(Leer(out.filePath("ramos.CSV")).count('\n'), 4);
}

TEST(ProgressBar, KeepsItsRangeAndRepaintsOnlyWhenTheFilledWidthChanges)
{
    TJvXPProgressBar bar;
    bar.resize(487, 34);
    bar.show();
    QCoreApplication::processEvents();
    bar.SetMin(1);
    // A maximum below the minimum is raised to the minimum. A position past it is held at 1.
    bar.SetMax(0); // raised to Min
    EXPECT_EQ(bar.Max(), 1);
    bar.SetPosition(5);
    EXPECT_EQ(bar.Position(), 1);

    bar.SetMax(1000000);
    bar.SetPosition(1);
    bar.Repaint();
    const int antes = bar.Pintadas();
    // 100,000 position steps. Repaints are bounded by the filled width in pixels, not by the
    // number of steps.
    for (int k = 10; k <= 1000000; k += 10) {
        bar.SetPosition(k);
        bar.Repaint();
    }
    // A position past the maximum is held at 1,000,000. When full, the filled width is 4 pixels
    // less than the bar's 487.
    bar.SetPosition(1000001);
    bar.Repaint();
    EXPECT_EQ(bar.Position(), 1000000);
    EXPECT_EQ(bar.AnchoLleno(), 487 - 4);
    // one paint per pixel of width at most, not one per position
    EXPECT_LE(bar.Pintadas() - antes, 487);
    EXPECT_GE(bar.Pintadas() - antes, 400);

    // the filled part is drawn: the bar's middle shows the highlight
    const QImage full = bar.grab().toImage();
    // Near the right end a full bar is not the base colour. After the reset below, the middle of
    // an empty bar is.
    EXPECT_EQ(full.pixelColor(480, 17).rgb() == bar.palette().color(QPalette::Base).rgb(), false);
    bar.SetPosition(1);
    bar.Repaint();
    const QImage empty = bar.grab().toImage();
    EXPECT_EQ(empty.pixelColor(240, 17).rgb(), bar.palette().color(QPalette::Base).rgb());
}
