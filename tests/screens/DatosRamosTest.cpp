// The data-by-line screen on a real database: its statements, the line
// buttons, the line's tree and values, charts, printing, detached copies and
// bad input.
#include "PantallaDatos.h"

#include "platform/core/Paths.h"
#include "platform/report/VCLReport.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Image.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QWindow>
#include <gtest/gtest.h>

using namespace veq;

namespace {

const char* kFilasRamos = R"SQL(
insert into framos values (1, 'Incendio');
insert into framos values (2, 'Automotores');
insert into framos values (3, 'Granizo');
insert into framos values (4, 'Robo');
insert into framos values (5, 'Cascos');
insert into ramos values (1, 1, 1, 2, 'Primero', 1);
insert into ramos values (1, 1, 2, 1, 'Segundo', 2);
insert into ramos values (1, 1, 3, 1, 'Tercero', 3);
insert into ramos values (1, 2, 1, 1, 'Primas', 2.5);
insert into ramos values (1, 2, 2, 2, ' Directas ', 3.5);
insert into ramos values (1, 2, 3, 2, 'Cedidas', -2.5);
insert into ramos values (1, 2, 4, 1, 'Siniestros', 2.4999);
insert into ramos values (1, 2, 5, 2, 'Pagados', 0);
insert into ramos values (1, 3, 1, 1, 'Granizo', 5);
insert into ramos values (1, 3, 2, 1, 'Recupero', -5);
insert into ramos values (1, 5, 1, null, null, null);
insert into ramos values (1, 5, 2, null, 'Casco', 7);
)SQL";

// Each button of the outlook bar's first page as "caption=tag", for example "Automotores=2", where
// the tag is the line id from framos.
QStringList Botones(TFrmDatosRamos* p)
{
    QStringList out;
    const TJvOutlookBarButtons& b = p->JvOutlookBar1->Page(0)->Buttons();
    for (int i = 0; i < b.Count(); ++i)
        out << b[i]->Caption() + "=" + QString::number(b[i]->Tag);
    return out;
}

// A real click on a line's button, as the user chooses it.
void ClicRamo(TFrmDatosRamos* p, const QString& nombre)
{
    const TJvOutlookBarButtons& b = p->JvOutlookBar1->Page(0)->Buttons();
    for (int i = 0; i < b.Count(); ++i)
        if (b[i]->Caption() == nombre) {
            // The click lands at the centre of the button's own rectangle, so it goes through the
            // bar's real mouse handling.
            QTest::mouseClick(p->JvOutlookBar1, Qt::LeftButton, {}, p->JvOutlookBar1->ButtonRect(i).center());
            return;
        }
    // Reached only when no caption matches exactly.
    ADD_FAILURE() << "no button " << nombre.toStdString();
}

// A left click goes straight to the tree's viewport. Any other button is sent through the
// top-level window's QWindow, at the point mapped into that window.
void Clic(TTreeView* t, QTreeWidgetItem* n, Qt::MouseButton boton = Qt::LeftButton)
{
    // Scrolling first ensures that visualItemRect returns an on-screen rectangle to aim at.
    t->scrollToItem(n);
    const QPoint p = t->visualItemRect(n).center();
    if (boton == Qt::LeftButton) {
        QTest::mouseClick(t->viewport(), boton, {}, p);
        return;
    }
    QWidget* w = t->window();
    QTest::mouseClick(w->windowHandle(), boton, {}, t->viewport()->mapTo(w, p));
}

class DatosRamos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale is fixed so that values format as "2.00". A test later switches to
        // German to see "2,00", and TearDown restores the system locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        datos.ElegirCompania(1, QString::fromUtf8("La Previsora"));
        pantalla = std::make_unique<TFrmDatosRamos>();
        pantalla->resize(700, 500);
        // The label and FTitulo both start as "Ramos", the prefix that becomes "Ramos :
        // Automotores" once a line is chosen.
        pantalla->JvgLabel1->setText("Ramos");
        pantalla->FTitulo = "Ramos";
        pantalla->show();
    }
    void TearDown() override
    {
        // Copies outlive their own close, as the detached-copy test shows, so they are released
        // here before the screen goes.
        TFrmDatosRamos::LiberarCopias();
        pantalla.reset();
        QLocale::setDefault(QLocale::system());
    }

    // Declared before pantalla, so the screen is destroyed first and the data last.
    PantallaDatos datos{kFilasRamos};
    std::unique_ptr<TFrmDatosRamos> pantalla;
};

} // namespace

TEST_F(DatosRamos, ALineGetsAButtonWhenItsFiguresDoNotSumToZero)
{
    SQLStatementRecorder sql;
    pantalla->MostrarDatos(1);
    // One sum query runs per framos line, 1 to 5 in ramo order, after the list of lines.
    QStringList esperado{"select ramo, nombre from framos order by ramo"};
    for (int r = 1; r <= 5; ++r)
        esperado << QString("select sum(valor) from ramos where ciaid= 1 and ramoid= %1").arg(r);
    EXPECT_EQ(sql.statements, esperado);
    // 3 sums to 0 although it has rows; 4 has none
    EXPECT_EQ(Botones(pantalla.get()), QStringList({"Incendio=1", "Automotores=2", "Cascos=5"}));
    // The company id is kept, and the line id stays 0 until a button is clicked.
    EXPECT_EQ(pantalla->FCiaId, 1);
    EXPECT_EQ(pantalla->FRamoId, 0);
}

TEST_F(DatosRamos, ClickingALineBuildsItsTreeAConceptListsItsValues)
{
    pantalla->MostrarDatos(1);
    SQLStatementRecorder sql;
    ClicRamo(pantalla.get(), "Automotores");
    EXPECT_EQ(sql.statements,
              QStringList{"select ORDEN, NIVEL, CONCEPTO, VALOR from  ramos where ciaid= 1 and ramoid= 2 order by orden"});
    EXPECT_EQ(pantalla->JvgLabel1->text(), "Ramos : Automotores");
    EXPECT_EQ(pantalla->FRamoId, 2);
    EXPECT_EQ(pantalla->FRamo, "Automotores");
    // levels 1, 2, 2, 1, 2
    TTreeView* arbol = pantalla->tvConcetos;
    // A level-1 row starts a root and a level-2 row becomes a child of the latest root: Primas(1),
    // Directas(2), Cedidas(2), Siniestros(1), Pagados(2). The padded " Directas " shows trimmed.
    ASSERT_EQ(Raices(arbol), QStringList({"Primas", "Siniestros"}));
    EXPECT_EQ(Hijos(arbol->topLevelItem(0)), QStringList({"Directas", "Cedidas"}));
    EXPECT_EQ(Hijos(arbol->topLevelItem(1)), QStringList{"Pagados"});

    // half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2, 2.4999 -> 2; a zero shows formatted
    Clic(arbol, arbol->topLevelItem(0));
    // The list shows the clicked concept followed by each child prefixed "- - ". For example 3.5
    // rounds to 4 and shows as "4.00".
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList({"Primas | 2.00", "- - Directas | 4.00", "- - Cedidas | -2.00"}));
    Clic(arbol, arbol->topLevelItem(1)->child(0));
    // A leaf lists only itself.
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList{"Pagados | 0.00"});
    // the keyboard moves the selection only
    QTest::keyClick(arbol, Qt::Key_Up);
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList{"Pagados | 0.00"});

    // The next click formats with the new default locale, so the locale is read when values are
    // formatted, not when the screen is built.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Clic(arbol, arbol->topLevelItem(0));
    EXPECT_EQ(Filas(pantalla->lvValores).last(), "- - Cedidas | -2,00");

    // another line rebuilds the tree and leaves the list as it was
    ClicRamo(pantalla.get(), "Incendio");
    EXPECT_EQ(Raices(arbol), QStringList{"Primero"}); // levels 2, 1, 1: only the first
    // Changing the line clears neither the list nor its German formatting from the earlier click.
    EXPECT_EQ(Filas(pantalla->lvValores).first(), "Primas | 2,00");
    EXPECT_EQ(pantalla->JvgLabel1->text(), "Ramos : Incendio");

    // nulls: an empty text and a value of 0
    ClicRamo(pantalla.get(), "Cascos");
    // Both Cascos rows have NULL levels and both become roots. The NULL concept shows as an empty
    // name.
    ASSERT_EQ(Raices(arbol), QStringList({"", "Casco"}));
    Clic(arbol, arbol->topLevelItem(0));
    // A NULL value shows as 0, formatted in the current locale.
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList{" | 0,00"});
}

TEST_F(DatosRamos, ChartsPrintingAndALineWithoutRows)
{
    pantalla->MostrarDatos(1);
    {
        // before any line is chosen the second parameter is 0
        ReportPreviewRecorder informes;
        QTest::mouseClick(pantalla->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(informes.runs.size(), 1u);
        // The report template is 08.rep under the program folder's Reportes directory.
        EXPECT_EQ(informes.runs[0].Filename, ProgramFolder() + "Reportes/08.rep");
        // The parameters are {company id, line id}; no line has been chosen yet.
        EXPECT_EQ(informes.runs[0].Params, std::vector<int32_t>({1, 0}));
    }
    ClicRamo(pantalla.get(), "Automotores");
    {
        ReportPreviewRecorder informes;
        QTest::mouseClick(pantalla->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(informes.runs.size(), 1u);
        EXPECT_EQ(informes.runs[0].Params, std::vector<int32_t>({1, 2}));
    }
    QTreeWidgetItem* primas = pantalla->tvConcetos->topLevelItem(0);
    // The right click must open PopupMenu1. The menu is then hidden so the chart actions can be
    // triggered directly.
    Clic(pantalla->tvConcetos, primas, Qt::RightButton);
    ASSERT_TRUE(pantalla->PopupMenu1->isVisible());
    pantalla->PopupMenu1->hide();
    for (TFrmVentanaGrafico* ventana : {static_cast<TFrmVentanaGrafico*>(FrmGrafico), static_cast<TFrmVentanaGrafico*>(FrmGraficoBarras)}) {
        // Graficar1 opens FrmGrafico and Grficodebarras1 opens FrmGraficoBarras.
        QAction* accion = ventana == FrmGrafico ? pantalla->Graficar1 : pantalla->Grficodebarras1;
        const bool visto = EnVentanaModal([&] { accion->trigger(); }, [&](QWidget* w) {
            EXPECT_EQ(w, ventana);
            EXPECT_EQ(w->windowTitle(), "RAMOS - Automotores - (Primas)");
            EXPECT_EQ(ventana->JvgLabel1->text(), "La Previsora");
            // The chart holds Primas' two children, not Primas itself. The second is Cedidas,
            // whose -2.5 rounds half to even to -2.
            ASSERT_EQ(ventana->Chart1->Count(), 2);
            EXPECT_EQ(ventana->Chart1->Label(1), "Cedidas");
            EXPECT_EQ(ventana->Chart1->Value(1), -2.0);
        });
        EXPECT_TRUE(visto);
    }
}

TEST_F(DatosRamos, ADetachedCopyIsAWindowOfItsOwnThatWorksAsTheScreen)
{
    pantalla->MostrarDatos(1);
    ClicRamo(pantalla.get(), "Automotores");
    // SpeedButton makes a detached copy that is registered in TFrmDatosRamos::Copias.
    QTest::mouseClick(pantalla->SpeedButton, Qt::LeftButton);
    ASSERT_EQ(TFrmDatosRamos::Copias().size(), 1u);
    TFrmDatosRamos* copia = TFrmDatosRamos::Copias()[0];
    EXPECT_TRUE(copia->isWindow());
    EXPECT_EQ(copia->parentWidget(), nullptr);
    EXPECT_TRUE(copia->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(copia->minimumSize(), copia->maximumSize()); // resizable
    EXPECT_TRUE(copia->isVisible());
    EXPECT_TRUE(copia->StatusBar1->isVisible());
    // Only the copy shows a status bar.
    EXPECT_FALSE(pantalla->StatusBar1->isVisible());
    EXPECT_EQ(copia->windowTitle(), QString::fromUtf8("Datos por Ramo - Compañía activa La Previsora"));
    // the source's title until a line is chosen in the copy
    EXPECT_EQ(copia->JvgLabel1->text(), "Ramos : Automotores");
    EXPECT_EQ(Botones(copia), Botones(pantalla.get()));
    // The copy gets the same line buttons but no tree, and no chosen line of its own.
    EXPECT_EQ(copia->tvConcetos->topLevelItemCount(), 0);
    EXPECT_EQ(copia->FRamoId, 0);
    EXPECT_TRUE(copia->FRamo.isEmpty());

    // everything works on the copy
    ClicRamo(copia, "Incendio");
    EXPECT_EQ(copia->JvgLabel1->text(), "Ramos : Incendio");
    EXPECT_EQ(Raices(copia->tvConcetos), QStringList{"Primero"});
    // Choosing a line in the copy leaves the source screen's tree as it was.
    EXPECT_EQ(Raices(pantalla->tvConcetos), QStringList({"Primas", "Siniestros"}));
    Clic(copia->tvConcetos, copia->tvConcetos->topLevelItem(0));
    EXPECT_EQ(Filas(copia->lvValores), QStringList{"Primero | 1.00"});
    {
        ReportPreviewRecorder informes;
        QTest::mouseClick(copia->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(informes.runs.size(), 1u);
        // The copy's report uses its own line: company 1, Incendio 1.
        EXPECT_EQ(informes.runs[0].Params, std::vector<int32_t>({1, 1}));
        // its preview over the copy, not under it
        EXPECT_EQ(informes.runs[0].Parent, copia);
    }
    Clic(copia->tvConcetos, copia->tvConcetos->topLevelItem(0), Qt::RightButton);
    ASSERT_TRUE(copia->PopupMenu1->isVisible());
    copia->PopupMenu1->hide();
    EXPECT_TRUE(EnVentanaModal([&] { copia->Graficar1->trigger(); }, [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "RAMOS - Incendio - (Primero)");
        // transient for the stay-on-top copy it came from, so kept above it
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), copia->windowHandle());
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }));
    // the same chart window opened from the screen, under the copy: over the
    // screen and on top itself, above the copy
    pantalla->tvConcetos->setCurrentItem(pantalla->tvConcetos->topLevelItem(0));
    EXPECT_TRUE(EnVentanaModal([&] { pantalla->Graficar1->trigger(); }, [&](QWidget* w) {
        EXPECT_EQ(w->windowHandle()->transientParent(), pantalla->windowHandle());
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }));
    // and from the copy again: over the copy, no longer on top itself
    EXPECT_TRUE(EnVentanaModal([&] { copia->Graficar1->trigger(); }, [&](QWidget* w) {
        EXPECT_EQ(w->windowHandle()->transientParent(), copia->windowHandle());
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }));
    // A copy can itself be detached. The new copy is second in Copias and has the same buttons.
    QTest::mouseClick(copia->SpeedButton, Qt::LeftButton);
    ASSERT_EQ(TFrmDatosRamos::Copias().size(), 2u);
    EXPECT_EQ(Botones(TFrmDatosRamos::Copias()[1]), Botones(pantalla.get()));

    // closing hides it; it is kept for the rest of the run
    QPointer<TFrmDatosRamos> vigilada(copia);
    copia->close();
    // Events are processed so the close is handled before visibility and deletion are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(copia->isVisible());
    EXPECT_FALSE(vigilada.isNull());
    pantalla->close();
    // Closing the source screen leaves the copies shown.
    EXPECT_TRUE(TFrmDatosRamos::Copias()[1]->isVisible());
}

TEST(DatosRamosSinRamos, NoLinesAtAllIsAnErrorAndTheScreenCloses)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only a ramos row is given, with no framos line at all.
    PantallaDatos datos("insert into ramos values (1, 2, 1, 1, 'Primas', 5);\n");
    TFrmDatosRamos pantalla;
    pantalla.show();
    MessageRecorder r;
    pantalla.MostrarDatos(1);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, QString::fromUtf8("No hay información de los ramos para la aplicación"));
    EXPECT_EQ(r.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(r.messages[0].buttons, unsigned(mbOK));
    EXPECT_FALSE(pantalla.isVisible());
    // No buttons are made, and the screen is hidden after the error.
    EXPECT_EQ(pantalla.JvOutlookBar1->Page(0)->Buttons().Count(), 0);
    QLocale::setDefault(QLocale::system());
}

TEST(DatosRamosServidor, AFailingQueryShowsTheErrorAndKeepsTheScreen)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // a ramos table without the ORDEN column the line's query orders by
    PantallaDatos datos("create table framos (ramo integer, nombre varchar(60));\n"
                        "create table ramos (ciaid integer, ramoid integer, nivel smallint, concepto varchar(60),"
                        " valor double precision);\n"
                        "insert into framos values (1, 'Incendio');\n"
                        "insert into ramos values (1, 1, 1, 'Primas', 5);\n",
                        QString());
    TFrmDatosRamos pantalla;
    pantalla.FTitulo = "Ramos";
    pantalla.show();
    pantalla.MostrarDatos(1);
    ASSERT_EQ(Botones(&pantalla), QStringList{"Incendio=1"});
    MessageRecorder r;
    ClicRamo(&pantalla, "Incendio");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].kind, TMsgDlgType::mtError);
    // The error names the missing column. The screen stays open, with the label already showing
    // the line and the buttons kept.
    EXPECT_TRUE(r.messages[0].text.contains("ORDEN")) << r.messages[0].text.toStdString();
    EXPECT_TRUE(pantalla.isVisible());
    EXPECT_EQ(pantalla.JvgLabel1->text(), "Ramos : Incendio");
    EXPECT_EQ(Botones(&pantalla), QStringList{"Incendio=1"});
    QLocale::setDefault(QLocale::system());
}

TEST_F(DatosRamos, TheTitleEndsBeforeEveryHeaderButtonOfTheScreenAndOfItsCopy)
{
    pantalla->MostrarDatos(1);
    pantalla->FTitulo = QString::fromUtf8("Datos por ramo de la compañía seleccionada");
    ClicRamo(pantalla.get(), "Automotores");
    QTest::mouseClick(pantalla->SpeedButton, Qt::LeftButton);
    ASSERT_EQ(TFrmDatosRamos::Copias().size(), 1u);
    TFrmDatosRamos* copia = TFrmDatosRamos::Copias()[0];
    for (TFrmDatosRamos* p : {pantalla.get(), copia})
        for (int ancho : {615, 700}) {
            SCOPED_TRACE(QString("%1 at %2").arg(p == copia ? "copy" : "screen").arg(ancho).toStdString());
            p->resize(ancho, 467);
            QCoreApplication::processEvents();
            const QRect titulo = p->JvgLabel1->geometry();
            // the text is longer than the room, so the label runs up to the buttons
            EXPECT_GT(p->JvgLabel1->sizeHint().width(), titulo.width());
            const std::vector<QWidget*> botones = {p->SpeedButton, p->SpeedButton2, static_cast<QWidget*>(p->IconoAyuda())};
            for (QWidget* b : botones) {
                ASSERT_EQ(b->parentWidget(), static_cast<QWidget*>(p->JvGradient));
                EXPECT_TRUE(b->isVisible());
                EXPECT_FALSE(titulo.intersects(b->geometry())) << b->objectName().toStdString() << " at " << b->x();
                // Each header button lies fully within the gradient, which is its parent.
                EXPECT_LE(b->geometry().right(), p->JvGradient->width() - 1);
            }
            // the detach button left of the print button, which stands left of the help icon
            EXPECT_LT(p->SpeedButton->geometry().right(), p->SpeedButton2->x());
            EXPECT_LT(p->SpeedButton2->geometry().right(), p->IconoAyuda()->x());
        }
}
