// The circulars search on a real database: the statement each typed text
// sends, the listing, and the viewer a double click opens.
#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvGradient.h"
#include "screens/uFrmCirculares.h"
#include "platform/core/Conversor.h"
#include "screens/uFrmDocWordsInt.h"
#include "shell/uDataModule.h"
#include "tests/common/AnfitrionPrueba.h"
#include "tests/db/DbFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// The rows are picked for the cases below. The resolutions '0', '00' and ' 0 ' and the date
// 1899-12-30 test which values the listing leaves blank. 2401 carries % and _ in its topic, and
// 2403 has blanks at both ends. Of the documents, only names that begin with digits point at a
// circular: '0045-anexo.doc' gives 0045, while 'anexo.doc', 'x.doc' and 'anexo general.doc' give
// none.
const char* kCirculares =
    "create table circulares (CIRCULAR integer not null, FECHACIRCULAR date, RESOLUCION varchar(12),"
    " FECHARESOLUCION date, TEMA varchar(250), TEMABUSQUEDA varchar(40));\n"
    "create table documentos (DOCUMENTO varchar(60) not null, CONTENIDO blob sub_type text);\n"
    "insert into circulares values (45, '1995-01-02', '0', '1899-12-30', 'Régimen informativo', 'REGIMEN INFORMATIVO');\n"
    "insert into circulares values (12, '1996-05-20', '00', '1996-05-18', 'Reservas técnicas', 'RESERVAS TECNICAS');\n"
    "insert into circulares values (15, '1996-07-01', ' 0 ', null, 'Reaseguro', 'REASEGURO');\n"
    "insert into circulares values (2401, '2001-03-15', '23.950', '2001-03-10', 'Ley de seguros', 'LEY DE SEGUROS 100% _VIDA_');\n"
    "insert into circulares values (2402, null, '23.961', '2001-04-02', 'O''Brien y compañía', 'O''BRIEN Y COMPAñíA');\n"
    "insert into circulares values (2403, '1899-12-30', '24.001', '2001-05-07', 'Seguro de vida -- colectivo; retiro',"
    " ' SEGURO DE VIDA -- COLECTIVO; RETIRO ');\n"
    // dated with a time of day
    "insert into circulares values (2404, '1995-03-09 10:30:00', '24.010', '1995-03-08 23:59:59', 'Tasas',"
    " 'TASAS');\n"
    "insert into documentos values ('12.doc', 'SEGURO DE VIDA');\n"
    "insert into documentos values ('15.doc', 'REASEGURO DE VIDA');\n"
    "insert into documentos values ('anexo.doc', 'ANEXO DE VIDA');\n"
    "insert into documentos values ('x.doc', 'VIDA');\n"
    "insert into documentos values ('0045-anexo.doc', 'MODELO DE NOTA');\n"
    "insert into documentos values ('anexo general.doc', 'ANEXO GENERAL');\n";

// The suite shares one database, data module and host. Each test builds a new screen inside its
// own panel, so no screen or viewer outlives its test.
class Circulares : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The data file must exist before ConnectTo, which sets the global DataModuleVeq that the
        // screen queries.
        db = new QTemporaryDir;
        test::BuildDataFdb(db->path(), {kCirculares});
        DataModuleVeq = test::ConnectTo(db->path());
        anfitrion = new TAnfitrionPrueba;
        // the driver is loaded: the program's folder may move to the fixture's
        QDir().mkpath(db->filePath("Docs"));
        // a real circular of the sample, shown through a converter of this test's own
        QFile::copy(QStringLiteral(VEQ_BINARY_DIR "/deploy/Docs/2401.doc"), db->filePath("Docs/2401.doc"));
        TAjustesConversor conversor;
        conversor.Carpeta = QStringLiteral(VEQ_BINARY_DIR "/tests/screens/conversor");
        conversor.Modulo = QStringLiteral(VEQ_BINARY_DIR "/deploy/libVeqOffice.so");
        Conversor().Configurar(conversor);
        // The program folder is moved to the temporary folder, so ProgramFolder() + "Docs/" finds
        // the copied 2401.doc and not 45.doc.
        SetProgramFile(db->filePath("VeqViewer"));
    }
    static void TearDownTestSuite()
    {
        // Teardown runs in reverse: host, then data module, then the program file is reset, and
        // the folder with the database file is removed last.
        delete anfitrion;
        anfitrion = nullptr;
        delete DataModuleVeq;
        DataModuleVeq = nullptr;
        SetProgramFile(QString());
        delete db;
    }
    void SetUp() override
    {
        // Set before the screen is built, so dates list as day/month/year without leading zeros,
        // e.g. 1996-05-20 as "20/5/1996".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The screen is a child of panel, and Visores looks for the viewers among panel's
        // children.
        s = new TFrmCirculares(&panel);
        panel.resize(688, 453);
        s->resize(688, 453);
        panel.show();
        s->Show();
    }
    void TearDown() override
    {
        // Only the screen is deleted by hand. The panel is a member and goes after it, and the C
        // locale keeps the next test from inheriting Spanish dates.
        delete s;
        QLocale::setDefault(QLocale::c());
    }

    // modo indexes cbFiltro: 0 lists all, 1 searches the topic, 2 searches the document text.
    void Busca(int modo, const QString& texto)
    {
        // The text is set even when mode 0 has disabled the field: setText still works on a
        // disabled line edit.
        s->cbFiltro->setCurrentIndex(modo);
        s->edtFiltro->setText(texto);
        // Cleared just before the click, so sent and said hold only this search's statements and
        // messages.
        sent.clear();
        said.clear();
        QTest::mouseClick(s->dxButtonBuscar, Qt::LeftButton);
    }
    QStringList Listadas() const
    {
        QStringList out;
        // Reads the first column, the circular's number, in the order the list shows.
        for (int i = 0; i < s->lvCirculares->topLevelItemCount(); ++i)
            out << s->lvCirculares->topLevelItem(i)->text(0);
        return out;
    }
    void DobleClic(int fila)
    {
        QTreeWidgetItem* item = s->lvCirculares->topLevelItem(fila);
        // visualItemRect is in viewport coordinates, so both clicks go to the viewport and not to
        // the tree itself.
        const QRect r = s->lvCirculares->visualItemRect(item);
        // as a user's: the first click selects the row
        QTest::mouseClick(s->lvCirculares->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(s->lvCirculares->viewport(), Qt::LeftButton, {}, r.center());
    }
    std::vector<TFrmDocWordsInt*> Visores() const
    {
        std::vector<TFrmDocWordsInt*> out;
        // Only direct children of panel are counted, not their descendants.
        for (QObject* o : panel.children())
            if (auto* v = qobject_cast<TFrmDocWordsInt*>(o))
                out.push_back(v);
        return out;
    }

    static QTemporaryDir* db;
    static inline TAnfitrionPrueba* anfitrion = nullptr;
    QWidget panel;
    TFrmCirculares* s = nullptr;
    // Collects the messages the screen shows, by text and kind, in place of real dialogs.
    MessageRecorder said;
    SQLStatementRecorder recorder;
    // A reference into recorder, which is declared above it, so the list exists before the
    // reference binds to it.
    QStringList& sent = recorder.statements;
};
QTemporaryDir* Circulares::db = nullptr;

// This statement is expected whenever no filter applies: mode 0, blank text in modes 1 and 2, or
// mode 2 with no document named by a number.
const QString kTodas = "select * from circulares order by circular";
const QStringList kTodasListadas = {"12", "15", "45", "2401", "2402", "2403", "2404"};

} // namespace

TEST_F(Circulares, EachTypedTextStaysInsideOneQuotedPatternAndEverySearchAnswers)
{
    // 300 characters, far past TEMABUSQUEDA's 40. The expected statement keeps them all and lists
    // nothing.
    const QString largo = "*" + QString(300, 'a') + "*";
    // statements lists, in order, every statement the search sends. listed gives the expected
    // rows, and message says whether the "no documents" notice is expected. In the patterns, *
    // becomes %, a quote is doubled, and a to z are upper-cased. Blanks are kept, so " *vida* "
    // matches only 2403. Text without stars, e.g. "ley", must match the whole topic.
    const struct {
        int modo;
        QString typed;
        QStringList statements;
        QStringList listed;
        bool message;
    } cases[] = {
        {0, "*ley*", {kTodas}, kTodasListadas, false},
        {1, "*ley*", {"select * from circulares where TEMABUSQUEDA like '%LEY%' order by circular"}, {"2401"}, false},
        {1, "o'brien*", {"select * from circulares where TEMABUSQUEDA like 'O''BRIEN%' order by circular"}, {"2402"}, false},
        {1, "'", {"select * from circulares where TEMABUSQUEDA like '''' order by circular"}, {}, false},
        {1, "*--*", {"select * from circulares where TEMABUSQUEDA like '%--%' order by circular"}, {"2403"}, false},
        {1, "*'; drop table circulares; --*",
         {"select * from circulares where TEMABUSQUEDA like '%''; DROP TABLE CIRCULARES; --%' order by circular"}, {}, false},
        {1, "*100%*", {"select * from circulares where TEMABUSQUEDA like '%100%%' order by circular"}, {"2401"}, false},
        // the typed underscore keeps its meaning: any one character
        {1, "*_vida_*", {"select * from circulares where TEMABUSQUEDA like '%_VIDA_%' order by circular"}, {"2401", "2403"}, false},
        {1, " *vida* ", {"select * from circulares where TEMABUSQUEDA like ' %VIDA% ' order by circular"}, {"2403"}, false},
        // only a to z are upper-cased
        {1, "*compañía*", {"select * from circulares where TEMABUSQUEDA like '%COMPAñíA%' order by circular"}, {"2402"}, false},
        {1, "*COMPAÑÍA*", {"select * from circulares where TEMABUSQUEDA like '%COMPAÑÍA%' order by circular"}, {}, false},
        {1, "ley", {"select * from circulares where TEMABUSQUEDA like 'LEY' order by circular"}, {}, false},
        {1, largo, {"select * from circulares where TEMABUSQUEDA like '%" + QString(300, 'A') + "%' order by circular"}, {}, false},
        {1, "   ", {kTodas}, kTodasListadas, false},
        {2, "   ", {kTodas}, kTodasListadas, false},
        {2, "*vida*",
         {"select documento from documentos where CONTENIDO like '%VIDA%' order by documento",
          "select * from circulares where circular = 12 or circular = 15  order by circular"},
         {"12", "15"}, false},
        {2, "*nota*",
         {"select documento from documentos where CONTENIDO like '%NOTA%' order by documento",
          "select * from circulares where circular = 0045 order by circular"},
         {"45"}, false},
        // no document, or none whose name begins with a number: all, after the message
        {2, "*general*",
         {"select documento from documentos where CONTENIDO like '%GENERAL%' order by documento", kTodas},
         kTodasListadas, true},
        {2, "*o'brien -- ; % _*",
         {"select documento from documentos where CONTENIDO like '%O''BRIEN -- ; % _%' order by documento", kTodas},
         kTodasListadas, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 [%2]").arg(c.modo).arg(c.typed).toStdString());
        // The list is emptied first because a failed search leaves the old rows in place. Without
        // this, a case could pass on the rows of the case before it.
        s->lvCirculares->clear();
        Busca(c.modo, c.typed);
        // The whole list is compared, so an extra or reordered statement fails the case too.
        EXPECT_EQ(sent, c.statements);
        EXPECT_EQ(Listadas(), c.listed);
        if (c.message) {
            EXPECT_EQ(said.texts(), std::vector<QString>{"No se han encontrado documentos con dicho texto"});
            // The notice is informational, not an error, and comes before all seven rows are
            // listed.
            EXPECT_EQ(said.messages[0].kind, TMsgDlgType::mtInformation);
        } else {
            EXPECT_TRUE(said.texts().empty());
        }
    }
}

TEST_F(Circulares, ListsDatesResolutionsAndTopicsAndGoesOnPastADateThatIsNone)
{
    EXPECT_EQ(s->lvCirculares->columnCount(), 5);
    EXPECT_EQ(s->lvCirculares->headerItem()->text(2), "Resolución");
    EXPECT_EQ(s->lvCirculares->columnWidth(1), 70);
    // In mode 0 the field is disabled, but switching modes keeps its text.
    EXPECT_FALSE(s->edtFiltro->isEnabled());
    s->edtFiltro->setText("guardado");
    s->cbFiltro->setCurrentIndex(1);
    EXPECT_TRUE(s->edtFiltro->isEnabled());
    s->cbFiltro->setCurrentIndex(0);
    EXPECT_FALSE(s->edtFiltro->isEnabled());
    EXPECT_EQ(s->edtFiltro->text(), "guardado");

    Busca(0, "");
    ASSERT_EQ(Listadas(), kTodasListadas);
    // Reads all five cells of row i: number, date, resolution, resolution date and topic.
    const auto fila = [&](int i) {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << s->lvCirculares->topLevelItem(i)->text(c);
        return out;
    };
    EXPECT_EQ(fila(0), QStringList({"12", "20/5/1996", "00", "18/5/1996", "Reservas técnicas"}));
    // no resolution date: an empty cell, and the rows after it are listed
    EXPECT_EQ(fila(1), QStringList({"15", "1/7/1996", "", "", "Reaseguro"}));
    // Both '0' and ' 0 ' list as an empty resolution while '00' stays, and 1899-12-30 lists as an
    // empty date.
    EXPECT_EQ(fila(2), QStringList({"45", "2/1/1995", "", "", "Régimen informativo"}));
    EXPECT_EQ(fila(4), QStringList({"2402", "", "23.961", "2/4/2001", "O'Brien y compañía"}));
    EXPECT_EQ(fila(5), QStringList({"2403", "", "24.001", "7/5/2001", "Seguro de vida -- colectivo; retiro"}));
    // a time of day stays out of the date cells, also where the time has blanks of its own
    EXPECT_EQ(fila(6), QStringList({"2404", "9/3/1995", "24.010", "8/3/1995", "Tasas"}));
    // Searched again under United States English, the dates turn month first: 1995-03-09 becomes
    // "3/9/1995". The Argentine locale is restored at once for the rest of the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Busca(0, "");
    EXPECT_EQ(fila(6), QStringList({"2404", "3/9/1995", "24.010", "3/8/1995", "Tasas"}));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Column 1, the circular's date, is right-aligned.
    EXPECT_EQ(s->lvCirculares->topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);

    // a statement the server rejects leaves the list as it was: here a
    // database whose circulars have no searchable topic
    QTemporaryDir otra;
    const QString sinTema = test::BuildDatabase(otra.filePath("Data.fdb"),
        {"create table circulares (CIRCULAR integer not null, FECHACIRCULAR date, RESOLUCION varchar(12),"
         " FECHARESOLUCION date, TEMA varchar(250));"});
    // The connection is closed before its Database changes, so the next statement opens the other
    // file. It is restored the same way, so later tests use the original.
    TSQLConnection& conexion = DataModuleVeq->SQLConnection;
    const QString original = conexion.ParamValue("Database");
    conexion.Close();
    conexion.SetParamValue("Database", sinTema);
    Busca(1, "*ley*");
    conexion.Close();
    conexion.SetParamValue("Database", original);
    // Exactly one message, of error kind, naming the missing column.
    ASSERT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(said.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_TRUE(said.texts()[0].contains("TEMABUSQUEDA"));
    EXPECT_EQ(Listadas(), kTodasListadas);
}

TEST_F(Circulares, NumeroDocumentoIsTheLeadingDigits)
{
    // Only digits at the start of the name count, and leading zeros are kept. A name starting with
    // a letter, or an empty one, gives an empty number.
    EXPECT_EQ(TFrmCirculares::NumeroDocumento("1234.doc"), "1234");
    EXPECT_EQ(TFrmCirculares::NumeroDocumento("0045-anexo.doc"), "0045");
    EXPECT_EQ(TFrmCirculares::NumeroDocumento("anexo 12.doc"), "");
    EXPECT_EQ(TFrmCirculares::NumeroDocumento(""), "");
}

// Enter on the selected row opens it as a double click does; with none
// selected it opens nothing.
TEST_F(Circulares, EnterOpensTheSelectedCircular)
{
    // The rows list in circular order, so row 3 is 2401 in this test and the next.
    Busca(0, "");
    s->lvCirculares->setFocus();
    s->lvCirculares->clearSelection();
    // Return with no row selected opens no viewer.
    QTest::keyClick(s->lvCirculares, Qt::Key_Return);
    EXPECT_TRUE(Visores().empty());

    const QRect r = s->lvCirculares->visualItemRect(s->lvCirculares->topLevelItem(3)); // 2401
    QTest::mouseClick(s->lvCirculares->viewport(), Qt::LeftButton, {}, r.center());
    // A single click only selects, so no viewer exists yet.
    ASSERT_TRUE(Visores().empty());
    QTest::keyClick(s->lvCirculares, Qt::Key_Return);
    ASSERT_EQ(Visores().size(), 1u);
    EXPECT_TRUE(Visores()[0]->isVisible());
    EXPECT_TRUE(Visores()[0]->JvRichEdit1->toPlainText().contains(QString::fromUtf8("CIRCULAR N° 2401")));
    // The viewer takes the screen's place: it is shown and the screen is hidden.
    EXPECT_FALSE(s->isVisible());
    // Closing the screen also closes and frees the viewer, as the next test checks.
    s->Close();
}

TEST_F(Circulares, ADoubleClickShowsOneViewerInTheScreensPlaceUntilItCloses)
{
    // Colours and title set on the screen are copied into the viewer, as checked below.
    s->JvGradient->SetStartColor(Qt::red);
    s->JvGradient->SetEndColor(Qt::blue);
    s->JvgLabel1->setText("Circulares del mercado");
    Busca(0, "");
    // nothing selected: nothing happens
    s->lvCirculares->clearSelection();
    // With no selected and no current row, a double click has no row to open.
    s->lvCirculares->setCurrentItem(nullptr);
    QTest::mouseDClick(s->lvCirculares->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_TRUE(Visores().empty());

    DobleClic(3); // 2401, whose document exists
    ASSERT_EQ(Visores().size(), 1u);
    TFrmDocWordsInt* visor = Visores()[0];
    // The screen keeps its single viewer in FVisor.
    EXPECT_EQ(visor, s->FVisor.data());
    EXPECT_TRUE(visor->isVisible());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(visor->JvgLabel1->text(), "Circulares del mercado");
    EXPECT_TRUE(visor->JvRichEdit1->toPlainText().contains(QString::fromUtf8("CIRCULAR N° 2401")));
    EXPECT_EQ(visor->JvGradient->StartColor(), QColor(Qt::red));
    EXPECT_EQ(visor->JvGradient->EndColor(), QColor(Qt::blue));

    // its "&Cerrar" brings the screen back as it was
    QTest::mouseClick(visor->BotonCerrar, Qt::LeftButton);
    EXPECT_FALSE(visor->isVisible());
    EXPECT_TRUE(s->isVisible());
    // The list comes back with the same seven rows, with no new search.
    EXPECT_EQ(Listadas(), kTodasListadas);

    // a circular without its document: the message, the old viewer freed,
    // the new one made and hidden, the screen still shown
    // (the new one may take the freed one's address: the pointer tells them apart)
    QPointer<TFrmDocWordsInt> primero = visor;
    DobleClic(2); // 45
    // 45.doc was never copied into the program folder's Docs, so the message names that path.
    EXPECT_EQ(said.texts(), std::vector<QString>{"El archivo " + ProgramFolder() + "Docs/45.doc no existe"});
    ASSERT_EQ(Visores().size(), 1u);
    EXPECT_TRUE(primero.isNull());
    EXPECT_FALSE(Visores()[0]->isVisible());
    EXPECT_TRUE(s->isVisible());

    // Reopening 2401 still leaves exactly one viewer.
    DobleClic(3);
    ASSERT_EQ(Visores().size(), 1u);
    EXPECT_FALSE(s->isVisible());
    // the host closing the screen closes and frees its viewer
    s->Close();
    EXPECT_TRUE(Visores().empty());
    // FVisor is emptied once the viewer is freed.
    EXPECT_TRUE(s->FVisor.isNull());
    EXPECT_FALSE(s->isVisible());
}
