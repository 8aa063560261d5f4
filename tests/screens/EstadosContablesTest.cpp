// The financial statements screen on a real database: statement texts, the
// level-ordered tree with its totals expansion, the values list, the charts,
// printing and bad input.
#include "PantallaDatos.h"

#include "platform/core/Paths.h"
#include "platform/report/VCLReport.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Chart.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "shell/uFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <cmath>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// Rows for each company id, which is the first value of every insert; going by the queries in the
// first test, the rest are mark, order, level, concept and value. Company 1 feeds the statement,
// totals and accounts-by-line tests. Companies 2, 3 and 5 give odd or flat level sequences, 4
// gives nulls, 6 gives amounts of two very different scales, and 9 holds totals of another
// company. Company 7 has no rows at all.
const char* kFilasEstados = R"SQL(
insert into balancesgral values (1, 'A', 1, 1, 'ACTIVO', 1500.5);
insert into balancesgral values (1, 'A1', 2, 2, '  Caja y bancos ', 1234.5);
insert into balancesgral values (1, ' EDRK1 ', 3, 2, 'Resultados', 1235.5);
insert into balancesgral values (1, 'R1', 4, 3, 'Del ejercicio', -2.5);
insert into balancesgral values (1, 'edrk1', 5, 1, 'PASIVO', 0);
insert into balancesgral values (1, 'P1', 6, 2, 'Deudas', 0);
insert into totales values (1, 'T1', 1, 1, 'RESULTADO TECNICO', 2.4999);
insert into totales values (1, 'EDRK1', 2, 2, 'Primas', 3.5);
insert into cuentasramos values (1, 'C1', 1, 1, 'Primas emitidas', 10);
insert into cuentasramos values (1, 'C2', 2, 2, 'Incendio', 4);
insert into cuentasramos values (1, 'C3', 3, 2, 'Automotores', 6);
insert into balancesgral values (2, 'X', 1, 2, 'Primero', 1);
insert into balancesgral values (2, 'X', 2, 1, 'Segundo', 2);
insert into balancesgral values (2, 'X', 3, 1, 'Tercero', 3);
insert into balancesgral values (3, 'X', 1, 1, 'Uno', 1);
insert into balancesgral values (3, 'X', 2, 3, 'Tres', 3);
insert into balancesgral values (3, 'X', 3, 2, 'Dos', 2);
insert into balancesgral values (4, null, 1, null, null, null);
insert into balancesgral values (4, null, 2, null, null, null);
insert into balancesgral values (5, 'X', 1, 1, 'A', 1);
insert into balancesgral values (5, 'X', 2, 1, 'B', 2);
insert into balancesgral values (5, 'X', 3, 1, 'C', 3);
insert into totales values (9, 'T', 1, 1, 'Otra compañía', 1);
insert into balancesgral values (6, 'A', 1, 1, 'ACTIVO', 600000000000);
insert into balancesgral values (6, 'A1', 2, 2, 'Inversiones', 520000000000);
insert into balancesgral values (6, 'A2', 3, 2, 'Disponibilidades', 80000000000);
insert into balancesgral values (6, 'P', 4, 1, 'PASIVO', 225);
insert into balancesgral values (6, 'P1', 5, 2, 'Deudas', 300);
insert into balancesgral values (6, 'P2', 6, 2, 'Reservas', -120);
insert into balancesgral values (6, 'P3', 7, 2, 'Previsiones', 45);
)SQL";

// Each test gets a fresh screen over the same loaded rows, shown at a fixed size and under a fixed
// locale, so that click positions, column widths and number formats can be compared literally.
class EstadosContables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Under US English the values list formats 1500 as "1,500.00", which the expectations
        // below spell out.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        pantalla = std::make_unique<TFrmEstadosContables>();
        // The fixed size makes the list's width, and so its first column's width, the same on
        // every run.
        pantalla->resize(640, 480);
        pantalla->show();
    }
    void TearDown() override
    {
        // The screen goes first, and the locale is put back after it, so later tests see the
        // system default again.
        pantalla.reset();
        QLocale::setDefault(QLocale::system());
    }
    TTreeView* Arbol() { return pantalla->tvConcetos; }
    // A real click on the node's text, as the user selects it.
    void Clic(QTreeWidgetItem* n, Qt::MouseButton boton = Qt::LeftButton)
    {
        // The item's rect is only inside the viewport once it has been scrolled into view;
        // otherwise the click could land on another row or on nothing.
        Arbol()->scrollToItem(n);
        const QPoint p = Arbol()->visualItemRect(n).center();
        if (boton == Qt::LeftButton) {
            QTest::mouseClick(Arbol()->viewport(), boton, {}, p);
            return;
        }
        // through the window, so that the platform's context menu request follows
        QWidget* w = Arbol()->window();
        // The point is mapped from viewport to window coordinates because the click is sent to the
        // window handle rather than to the viewport.
        QTest::mouseClick(w->windowHandle(), boton, {}, Arbol()->viewport()->mapTo(w, p));
    }

    // The database is filled with kFilasEstados when the fixture is constructed, before SetUp
    // builds the screen that reads it.
    PantallaDatos datos{kFilasEstados};
    std::unique_ptr<TFrmEstadosContables> pantalla;
};

} // namespace

TEST_F(EstadosContables, StatementTextsAndTheTreeWithItsTotals)
{
    // The recorder collects every SQL text run while it exists, so the list below holds exactly
    // the queries of this one call.
    SQLStatementRecorder sql;
    pantalla->MostrarDatos(1, true);
    // one totals query for the one statement row marked EDRK1 (blanks around it);
    // the lower-case mark and the mark inside totales expand nothing
    EXPECT_EQ(sql.statements,
              QStringList({"select NUEVACTA, ORDEN, NIVEL, CONCEPTO, VALOR from  balancesgral where ciaid= 1 order by orden",
                           "select CUENTA as NUEVACTA, ORDEN, NIVEL, CONCEPTO, VALOR  from totales where ciaid= 1 order by orden"}));
    // ASSERT rather than EXPECT, because the lines after it dereference topLevelItem(0) and its
    // children.
    ASSERT_EQ(Raices(Arbol()), QStringList({"ACTIVO", "PASIVO"}));
    QTreeWidgetItem* activo = Arbol()->topLevelItem(0);
    EXPECT_EQ(Hijos(activo), QStringList({"Caja y bancos", "Resultados"}));
    // the totals come first under the marked row, its own deeper rows after them
    QTreeWidgetItem* resultados = activo->child(1);
    EXPECT_EQ(Hijos(resultados), QStringList({"RESULTADO TECNICO", "Del ejercicio"}));
    EXPECT_EQ(Hijos(resultados->child(0)), QStringList({"Primas"}));
    EXPECT_EQ(resultados->child(0)->child(0)->childCount(), 0);
    // the level of the call that made the node; values rounded half to even
    const auto nodo = [](const QTreeWidgetItem* n) { return *TFrmEstadosContables::Nodo(n); };
    EXPECT_EQ(nodo(resultados->child(0)).Nivel, 1); // totals rows of level 1
    EXPECT_EQ(nodo(resultados->child(0)).Valor, 2.0);       // 2.4999
    EXPECT_EQ(nodo(resultados->child(0)->child(0)).Valor, 4.0); // 3.5
    EXPECT_EQ(nodo(resultados->child(1)).Valor, -2.0);      // -2.5
    EXPECT_EQ(nodo(activo->child(0)).Valor, 1234.0);        // 1234.5
    // 1235.5 lies between 1235 and 1236, and half to even picks the even 1236, while 1234.5 above
    // drops to 1234.
    EXPECT_EQ(nodo(resultados).Valor, 1236.0);              // 1235.5
    EXPECT_EQ(nodo(resultados).Nivel, 2);
    // A freshly built tree starts collapsed.
    EXPECT_EQ(Arbol()->topLevelItem(0)->isExpanded(), false);

    // Cleared so that the next expectation holds only the queries of the accounts-by-line call.
    sql.statements.clear();
    // With false the screen reads cuentasramos, and the expectation shows that no totals query
    // follows, so nothing is expanded in this mode.
    pantalla->MostrarDatos(1, false);
    EXPECT_EQ(sql.statements,
              QStringList{"select NUEVACTA, ORDEN, NIVEL, CONCEPTO, VALOR from  cuentasramos where ciaid= 1 order by orden"});
    EXPECT_EQ(Raices(Arbol()), QStringList{"Primas emitidas"});
    EXPECT_EQ(Hijos(Arbol()->topLevelItem(0)), QStringList({"Incendio", "Automotores"}));
}

TEST_F(EstadosContables, LevelsThatDoNotFollowEachOther)
{
    const struct {
        int cia;
        QStringList raices;
        QStringList hijos; // of the first root
        int nivelUltimo;   // Nivel of the last node the list names
    } cases[] = {
        {2, {"Primero"}, {}, 2},             // 2, 1, 1: building stops at the first shallower row
        {3, {"Uno", "Dos"}, {"Tres"}, 1},    // 1, 3, 2: the level-2 row becomes a root of Nivel 1
        {5, {"A", "B", "C"}, {}, 1},         // one level throughout: a flat list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cia);
        // The same screen is reused for each case, and each call replaces the tree, as the exact
        // root lists show.
        pantalla->MostrarDatos(c.cia, true);
        ASSERT_EQ(Raices(Arbol()), c.raices);
        EXPECT_EQ(Hijos(Arbol()->topLevelItem(0)), c.hijos);
        const int n = Arbol()->topLevelItemCount();
        // n - 1 is the last root; for company 3 that is "Dos", stored from a level-2 row but given
        // Nivel 1.
        EXPECT_EQ(TFrmEstadosContables::Nodo(Arbol()->topLevelItem(n - 1))->Nivel, c.nivelUltimo);
    }
    // the level-3 row under "Uno" carries the level of its own call
    pantalla->MostrarDatos(3, true);
    // The node sits one step below its root, yet its Nivel is 3, the level of the row, not its
    // depth in the tree.
    EXPECT_EQ(TFrmEstadosContables::Nodo(Arbol()->topLevelItem(0)->child(0))->Nivel, 3);
}

TEST_F(EstadosContables, NullColumnsReadAsEmptyTextAndZero)
{
    SQLStatementRecorder sql;
    pantalla->MostrarDatos(4, true);
    // Only the statement query runs, so nothing is expanded.
    EXPECT_EQ(sql.statements.size(), 1); // a null NUEVACTA never expands
    ASSERT_EQ(Raices(Arbol()), QStringList({"", ""}));
    EXPECT_EQ(TFrmEstadosContables::Nodo(Arbol()->topLevelItem(0))->Valor, 0.0);
    EXPECT_EQ(TFrmEstadosContables::Nodo(Arbol()->topLevelItem(0))->Nivel, 0);
    Clic(Arbol()->topLevelItem(0));
    // Each list row is concept, " | ", value. Nivel is 0 here, not 1, so the zero value is shown
    // formatted; compare PASIVO below, a level-1 row whose zero shows blank.
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList{" | 0.00"});
}

TEST_F(EstadosContables, AClickListsTheConceptAndItsChildrenTheKeyboardDoesNot)
{
    pantalla->MostrarDatos(1, true);
    QTreeWidgetItem* activo = Arbol()->topLevelItem(0);
    Clic(activo);
    // The clicked concept comes first, then its direct children prefixed "- - "; Del ejercicio, a
    // grandchild under Resultados, is not listed.
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList({"ACTIVO | 1,500.00", "- - Caja y bancos | 1,234.00",
                                                       "- - Resultados | 1,236.00"}));
    // level 1 with value 0: the first row's value is blank, a zero child shows formatted
    QTreeWidgetItem* pasivo = Arbol()->topLevelItem(1);
    Clic(pasivo);
    EXPECT_EQ(Filas(pantalla->lvValores), QStringList({"PASIVO | ", "- - Deudas | 0.00"}));
    // moving with the keyboard selects without refreshing the list
    Arbol()->setFocus();
    // From PASIVO, Up moves the selection to ACTIVO.
    QTest::keyClick(Arbol(), Qt::Key_Up);
    EXPECT_EQ(Arbol()->Selected(), activo);
    // The list still starts with PASIVO's row, so keyboard selection does not refill it.
    EXPECT_EQ(Filas(pantalla->lvValores).first(), "PASIVO | ");
    // the concept column takes the list's width but the value column and 20
    EXPECT_EQ(pantalla->lvValores->columnWidth(0), pantalla->lvValores->width() - 120 - 20);
    EXPECT_EQ(pantalla->lvValores->columnWidth(1), 120);

    // a German user reads German separators
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Clic(activo);
    EXPECT_EQ(Filas(pantalla->lvValores).mid(0, 2), QStringList({"ACTIVO | 1.500,00", "- - Caja y bancos | 1.234,00"}));
}

TEST_F(EstadosContables, ACompanyWithoutRowsIsToldAndNothingElseChanges)
{
    pantalla->MostrarDatos(1, true);
    Clic(Arbol()->topLevelItem(0));
    // Recorded after the click, so it counts ACTIVO's three rows.
    const int filas = pantalla->lvValores->ItemCount();
    for (bool balance : {true, false}) {
        // Shown again each time, because each call for a company without rows hides the screen.
        pantalla->show();
        MessageRecorder r;
        // Company 7 has no rows in any of the three tables.
        pantalla->MostrarDatos(7, balance);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, balance
                      ? QString::fromUtf8("La compañía seleccionada no contiene información de sus estados contables")
                      : QString::fromUtf8("La compañía seleccionada no contiene información de sus cuentas por ramo"));
        EXPECT_EQ(r.messages[0].kind, TMsgDlgType::mtWarning);
        EXPECT_EQ(r.messages[0].buttons, unsigned(mbOK));
        EXPECT_FALSE(pantalla->isVisible());
        // The tree still holds company 1's statement, which was built before the failed calls.
        EXPECT_EQ(Raices(Arbol()), QStringList({"ACTIVO", "PASIVO"}));
    }
    // the values list is emptied before the query, as the screen always does
    EXPECT_NE(filas, 0);
    EXPECT_EQ(pantalla->lvValores->ItemCount(), 0);
}

TEST_F(EstadosContables, ChartsOfTheClickedConcept)
{
    // The company name chosen here is what the chart window shows in its label.
    datos.ElegirCompania(1, QString::fromUtf8("La Previsora"));
    // The gradient colours set on this screen are checked on the chart window below.
    pantalla->JvGradient->SetStartColor(QColor(10, 20, 30));
    pantalla->JvGradient->SetEndColor(QColor(200, 210, 220));
    pantalla->MostrarDatos(1, false);
    QTreeWidgetItem* primas = Arbol()->topLevelItem(0);
    // A right click both selects the node and opens PopupMenu1, so the chart actions act on the
    // clicked concept.
    Clic(primas, Qt::RightButton); // selects the node and pops the menu up
    EXPECT_EQ(Arbol()->Selected(), primas);
    ASSERT_TRUE(pantalla->PopupMenu1->isVisible());
    pantalla->PopupMenu1->hide();
    QStringList acciones;
    for (QAction* a : pantalla->PopupMenu1->actions())
        acciones << (a->isSeparator() ? "-" : a->text());
    // The "&" marks each entry's keyboard mnemonic; the separator is recorded as "-".
    EXPECT_EQ(acciones, QStringList({QString::fromUtf8("Gráfico de &torta"), "-", QString::fromUtf8("Gráfico de &barras")}));

    // Each point becomes "label=value", in the chart's own order.
    const auto puntos = [](TChart* c) {
        QStringList out;
        for (int i = 0; i < c->Count(); ++i)
            out << c->Label(i) + "=" + QString::number(c->Value(i));
        return out;
    };
    // EnVentanaModal runs the first lambda, which opens the modal window, and hands that window to
    // the second for checks; its result, kept in visto, must be true.
    bool visto = EnVentanaModal([&] { pantalla->Graficar1->trigger(); }, [&](QWidget* w) {
        EXPECT_EQ(w, FrmGrafico);
        // Even in accounts-by-line mode the pie chart's title begins with ESTADOS CONTABLES, while
        // the bar chart's title follows the mode, as the checks after it show.
        EXPECT_EQ(w->windowTitle(), "ESTADOS CONTABLES (Primas emitidas)");
        // The points are the children's values, 4 and 6, not the clicked concept's own 10.
        EXPECT_EQ(puntos(FrmGrafico->Chart1), QStringList({"Incendio=4", "Automotores=6"}));
        EXPECT_EQ(FrmGrafico->JvgLabel1->text(), "La Previsora");
        EXPECT_EQ(FrmGrafico->JvGradient->StartColor(), QColor(10, 20, 30));
        EXPECT_EQ(FrmGrafico->JvGradient->EndColor(), QColor(200, 210, 220));
        EXPECT_TRUE(FrmGrafico->Chart1->TitleText().isEmpty());
    });
    EXPECT_TRUE(visto);
    visto = EnVentanaModal([&] { pantalla->Grficodebarras1->trigger(); }, [&](QWidget* w) {
        EXPECT_EQ(w, FrmGraficoBarras);
        EXPECT_EQ(w->windowTitle(), "CUENTAS POR RAMO (Primas emitidas)");
        EXPECT_EQ(puntos(FrmGraficoBarras->Chart1), QStringList({"Incendio=4", "Automotores=6"}));
    });
    EXPECT_TRUE(visto);
    // a concept without sub-concepts: one point, itself
    Clic(primas->child(0), Qt::RightButton);
    pantalla->PopupMenu1->hide();
    EnVentanaModal([&] { pantalla->Graficar1->trigger(); },
                   [&](QWidget*) { EXPECT_EQ(puntos(FrmGrafico->Chart1), QStringList{"Incendio=4"}); });

    // Switching to balance mode puts ESTADOS CONTABLES into the bar chart's title.
    pantalla->MostrarDatos(1, true);
    Clic(Arbol()->topLevelItem(0), Qt::RightButton);
    pantalla->PopupMenu1->hide();
    EnVentanaModal([&] { pantalla->Grficodebarras1->trigger(); },
                   [&](QWidget* w) { EXPECT_EQ(w->windowTitle(), "ESTADOS CONTABLES (ACTIVO)"); });
}

TEST_F(EstadosContables, ARightClickBesideTheNodesOffersNoMenuWithoutASelection)
{
    // Company 5 has three one-level rows, so the lower edge of the 480-high screen's tree is empty
    // space.
    pantalla->MostrarDatos(5, true);
    QWidget* w = pantalla->window();
    // The point is 200 pixels in and 5 pixels above the viewport's bottom, below every row.
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {},
                      Arbol()->viewport()->mapTo(w, QPoint(200, Arbol()->viewport()->height() - 5)));
    EXPECT_EQ(Arbol()->Selected(), nullptr);
    EXPECT_FALSE(pantalla->PopupMenu1->isVisible());
}

TEST_F(EstadosContables, PrintsReportSevenForBalancesTenForAccountsByLine)
{
    datos.ElegirCompania(1, "La Previsora");
    for (bool balance : {true, false}) {
        pantalla->MostrarDatos(1, balance);
        ReportPreviewRecorder informes;
        // SpeedButton2 is the print button; the recorder catches the report run instead of
        // previewing it.
        QTest::mouseClick(pantalla->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(informes.runs.size(), 1u);
        // Balance mode prints report 07, accounts by line prints report 10, both from the program
        // folder.
        EXPECT_EQ(informes.runs[0].Filename, ProgramFolder() + (balance ? "Reportes/07.rep" : "Reportes/10.rep"));
        // The company id is the report's only parameter.
        EXPECT_EQ(informes.runs[0].Params, std::vector<int32_t>{1});
    }
}

TEST(EstadosContablesServidor, AFailingQueryKeepsWhatWasBuilt)
{
    // This test has no fixture, so it sets the locale itself and restores it at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The totales inserts are removed and the schema is built without that table, so any totals
    // query fails on the server.
    PantallaDatos datos(QString(kFilasEstados).remove(QRegularExpression("insert into totales[^\n]*\n")),
                        PantallaDatos::EsquemaSin("totales"));
    TFrmEstadosContables pantalla;
    pantalla.show();
    // Company 5 is loaded first, so there is an earlier tree for the failing call to replace.
    pantalla.MostrarDatos(5, true);
    MessageRecorder r;
    // the totals query fails on the server half-way through the tree
    EXPECT_FALSE(RunGuarded([&] { pantalla.MostrarDatos(1, true); }));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_TRUE(r.messages[0].text.contains("TOTALES")) << r.messages[0].text.toStdString();
    // Unlike the no-rows case, the screen stays visible.
    EXPECT_TRUE(pantalla.isVisible());
    // Only ACTIVO, with the two children added before the failure, remains; PASIVO is never
    // reached and company 5's rows are gone.
    ASSERT_EQ(Raices(pantalla.tvConcetos), QStringList{"ACTIVO"});
    EXPECT_EQ(Hijos(pantalla.tvConcetos->topLevelItem(0)), QStringList({"Caja y bancos", "Resultados"}));
    QLocale::setDefault(QLocale::system());
}

namespace {

// The texts the chart's scene shows: every visible text item inside the view.
QStringList TextosVisibles(TChart* c)
{
    QStringList out;
    QChartView* vista = c->View();
    // The viewport rectangle mapped into scene coordinates is the part of the scene a user can
    // see.
    const QRectF visible = vista->mapToScene(vista->viewport()->rect()).boundingRect();
    for (QGraphicsItem* item : vista->scene()->items()) {
        // Hidden items, and those outside the visible area, do not count.
        if (!item->isVisible() || !visible.intersects(item->sceneBoundingRect()))
            continue;
        // Chart texts come as plain simple-text items or as rich text items; both are read as
        // plain strings.
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            out << t->text();
        else if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
            out << t->toPlainText();
    }
    return out;
}

} // namespace

TEST_F(EstadosContables, ASecondBarChartShowsOnlyItsOwnAxesAndCategories)
{
    datos.ElegirCompania(6, QString::fromUtf8("La Grande"));
    // Company 6 has assets in the hundreds of billions and liabilities in the hundreds, so stale
    // labels from the first chart would stand out in the second.
    pantalla->MostrarDatos(6, true);
    ASSERT_EQ(Raices(Arbol()), QStringList({"ACTIVO", "PASIVO"}));
    // The same bar chart window is reused for both roots, which is what makes leftover axes or
    // categories possible.
    TChart* c = FrmGraficoBarras->Chart1;
    // as a user does it: the assets' bars, Esc, the liabilities' bars
    for (int raiz : {0, 1}) {
        Clic(Arbol()->topLevelItem(raiz), Qt::RightButton);
        ASSERT_TRUE(pantalla->PopupMenu1->isVisible());
        pantalla->PopupMenu1->hide();
        const bool visto = EnVentanaModal([&] { pantalla->Grficodebarras1->trigger(); }, [&](QWidget*) {
            // Pending events are processed so the chart has been laid out before its texts are
            // read.
            QCoreApplication::processEvents();
            const QStringList textos = TextosVisibles(c);
            const QStringList propias = raiz == 0 ? QStringList({"Inversiones", "Disponibilidades"})
                                                  : QStringList({"Deudas", "Reservas", "Previsiones"});
            const QStringList ajenas = raiz == 0 ? QStringList({"Deudas", "Reservas", "Previsiones"})
                                                 : QStringList({"Inversiones", "Disponibilidades"});
            for (const QString& nombre : propias)
                EXPECT_TRUE(textos.contains(nombre)) << nombre.toStdString() << " in " << textos.join('|').toStdString();
            for (const QString& nombre : ajenas)
                EXPECT_FALSE(textos.contains(nombre)) << nombre.toStdString() << " in " << textos.join('|').toStdString();
            // the value axis spans this chart's amounts, and its labels are of that scale only
            const QList<QAbstractAxis*> verticales = c->View()->chart()->axes(Qt::Vertical);
            ASSERT_EQ(verticales.size(), 1);
            auto* y = qobject_cast<QValueAxis*>(verticales.first());
            ASSERT_TRUE(y);
            // For the assets the children are 520e9 and 80e9, so the axis tops out by 1e12; for
            // the liabilities they are 300, -120 and 45, so 1000 bounds them.
            const double tope = raiz == 0 ? 1e12 : 1000;
            EXPECT_GE(y->max(), raiz == 0 ? 520e9 : 300);
            EXPECT_LE(y->max(), tope);
            EXPECT_LE(y->min(), raiz == 0 ? 0 : -120);
            EXPECT_GE(y->min(), -tope);
            const QList<QAbstractAxis*> horizontales = c->View()->chart()->axes(Qt::Horizontal);
            ASSERT_EQ(horizontales.size(), 1);
            // One category per child: 2 for the assets, 3 for the liabilities.
            EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(horizontales.first())->count(), propias.size());
            int numeros = 0;
            for (QString t : textos) {
                bool esNumero = false;
                // Thousands separators are removed before parsing, so under US English
                // "520,000,000,000" reads as 5.2e11, within the assets' bound, while a label such
                // as "100,000,000,000" left on the liabilities' chart would exceed 1000.
                const double v = t.remove(',').toDouble(&esNumero);
                if (!esNumero)
                    continue;
                ++numeros;
                EXPECT_LE(std::fabs(v), tope) << "a label of another scale: " << t.toStdString();
            }
            EXPECT_GE(numeros, 3); // the value axis is labelled
            // hiding and showing the legend lays the chart out again: still nothing stale
            QTest::mouseClick(FrmGraficoBarras->JvXPCheckbox2, Qt::LeftButton);
            QTest::mouseClick(FrmGraficoBarras->JvXPCheckbox2, Qt::LeftButton);
            QCoreApplication::processEvents();
            // After the new layout the same number of texts is visible, so none of the first
            // chart's texts has come back.
            EXPECT_EQ(TextosVisibles(c).size(), textos.size());
        });
        ASSERT_TRUE(visto);
    }
}
