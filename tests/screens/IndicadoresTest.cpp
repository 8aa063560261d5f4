// The indicators screen on a real database: the group buttons, the two
// statements of a group, the values paired by position, printing, and the
// failures that leave the list as it was.
#include "CompaniaFixture.h"

#include "platform/report/VCLReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/JvOutlookBar.h"
#include "screens/uFrmIndicadores.h"
#include "tests/report/PdfText.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace veq;

namespace {

// Reads the group list that builds the buttons; only the first opening of the screen issues it.
const QString kGrupos = QStringLiteral("select * from DATOSINDICADORES order by INDICADORID");
// Group ids in SQL start at 1 while button indexes start at 0, so a click on button 1 issues
// Nombres(2).
QString Nombres(int g) { return QStringLiteral("select TIPOINDICADOR, INDICADOR from findicadores where indicadorID = %1").arg(g); }

class Indicadores : public CompaniaFixture {
protected:
    // The main window is sized and shown before the screen is created inside its application
    // panel. The screen fills the panel's contents and starts hidden, so only Show in Abrir makes
    // it visible.
    void SetUp() override
    {
        CompaniaFixture::SetUp();
        main->resize(1000, 700);
        main->show();
        pantalla = std::make_unique<TFrmIndicadores>(main->PanelAplicacion);
        pantalla->setGeometry(main->PanelAplicacion->contentsRect());
        pantalla->hide();
    }
    void TearDown() override
    {
        // Destroys the screen before the fixture tears down the main window whose panel holds it.
        pantalla.reset();
        CompaniaFixture::TearDown();
    }
    // As the dispatch opens it.
    QStringList Abrir(int32_t ciaId)
    {
        // The recorder keeps only the statements issued while it lives, so the returned list is
        // exactly this opening's SQL.
        SQLStatementRecorder sql;
        pantalla->SetCiaId(ciaId);
        pantalla->Show();
        pantalla->MostrarIndicador(1);
        return sql.statements;
    }
    QStringList ClicEnGrupo(int boton)
    {
        SQLStatementRecorder sql;
        TJvOutlookBar* bar = pantalla->JvOutlookBar1;
        // Clicks the centre of the button's rectangle, as a user would, so the bar's own click
        // handling runs.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(boton).center());
        return sql.statements;
    }
    std::vector<std::pair<QString, QString>> Filas() const
    {
        std::vector<std::pair<QString, QString>> out;
        for (int i = 0; i < pantalla->lvIndicadores->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = pantalla->lvIndicadores->topLevelItem(i);
            out.push_back({f->text(0), f->text(1)});
        }
        return out;
    }
    // The list as the window system shows it, once the pending paints are done.
    QImage ListaEnPantalla() const
    {
        // Pending paints are flushed first, and the grab reads the screen at the viewport's offset
        // in its window. The result shows what was actually painted, not the widget's item state.
        QCoreApplication::processEvents();
        QWidget* vista = pantalla->lvIndicadores->viewport();
        const QPoint o = vista->mapTo(vista->window(), QPoint(0, 0));
        return vista->screen()->grabWindow(vista->window()->winId(), o.x(), o.y(), vista->width(), vista->height()).toImage();
    }
    using F = std::vector<std::pair<QString, QString>>;
    std::unique_ptr<TFrmIndicadores> pantalla;
};

} // namespace

TEST_F(Indicadores, OpeningBuildsTheGroupButtonsAndShowsGroupOne)
{
    // The values statement lists one INDICADORn column per name: three for group 1 here, two for
    // group 2 below.
    EXPECT_EQ(Abrir(101), QStringList({kGrupos, Nombres(1),
                                       "select INDICADOR1, INDICADOR2, INDICADOR3 from indicadores  where ciaid=101 "
                                       "AND IndicadorID=1"}));
    EXPECT_TRUE(mensajes.messages.empty());
    TJvOutlookBarPage* page = pantalla->JvOutlookBar1->Page(0);
    EXPECT_EQ(page->Caption(), "Indicadores");
    EXPECT_EQ(page->FontColor(), QColor(Qt::white));
    ASSERT_EQ(page->Buttons().Count(), 4);
    EXPECT_EQ(page->Buttons()[0]->Caption(), "Solvencia");
    EXPECT_EQ(page->Buttons()[2]->Caption(), "Sin nombres");
    EXPECT_EQ(page->Buttons()[2]->Tag, 3);
    EXPECT_EQ(page->Buttons()[3]->Caption(), ""); // a NULL description

    EXPECT_EQ(pantalla->lblIndicador->text(), "Indicadores de solvencia");
    // Values show two decimals with the locale's grouping, and negatives keep their sign.
    EXPECT_EQ(Filas(), (F{{QString::fromUtf8("Capital mínimo"), "1,234.57"}, {"Cobertura", "-0.25"}, {"Liquidez", "98.10"}}));
    EXPECT_EQ(pantalla->FIndicadorId, 1);
    // "Indicador" takes what "Valor" leaves, less 20 pixels.
    QTreeWidget* lista = pantalla->lvIndicadores;
    EXPECT_EQ(lista->columnWidth(1), 120);
    // Worked case: a list 600 pixels wide gives "Indicador" 600 - 120 - 20 = 460.
    EXPECT_EQ(lista->columnWidth(0), lista->width() - 120 - 20);
    EXPECT_TRUE(pantalla->isVisible());
}

TEST_F(Indicadores, AGroupButtonShowsItsGroupAndPrintingPassesTheGroupShown)
{
    Abrir(101);
    {
        ReportPreviewRecorder informes;
        QTest::mouseClick(pantalla->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(informes.runs.size(), 1u);
        // The report is the fixed file 09.rep under the fixture's Reportes folder. Its parameters
        // are the company and the group on screen.
        EXPECT_EQ(informes.runs[0].Filename, dir->filePath("Reportes/09.rep"));
        EXPECT_EQ(informes.runs[0].Params, (std::vector<int32_t>{101, 1}));
        EXPECT_TRUE(PdfPages(informes.runs[0].Pdf).join('\n').contains("Cobertura"));
    }
    // A later group click reads only that group's names and values; the group list is not read
    // again.
    EXPECT_EQ(ClicEnGrupo(1), QStringList({Nombres(2), "select INDICADOR1, INDICADOR2 from indicadores  where "
                                                       "ciaid=101 AND IndicadorID=2"}));
    EXPECT_EQ(pantalla->lblIndicador->text(), "Indicadores de rentabilidad");
    EXPECT_EQ(Filas(), (F{{"Sobre primas", "12.50"}, {"Sobre patrimonio", "-3.00"}}));
    ReportPreviewRecorder informes;
    QTest::mouseClick(pantalla->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(informes.runs.size(), 1u);
    EXPECT_EQ(informes.runs[0].Params, (std::vector<int32_t>{101, 2}));
    EXPECT_TRUE(mensajes.messages.empty());
}

TEST_F(Indicadores, AnotherCompanyKeepsTheButtonsAndSeesItsOwnGroupOne)
{
    Abrir(101);
    ClicEnGrupo(1);
    pantalla->Close();
    // After Close, a reopening for another company skips the group query and keeps the four
    // buttons built the first time.
    EXPECT_EQ(Abrir(502), QStringList({Nombres(1), "select INDICADOR1, INDICADOR2, INDICADOR3 from indicadores  where "
                                                   "ciaid=502 AND IndicadorID=1"}));
    EXPECT_EQ(pantalla->JvOutlookBar1->Page(0)->Buttons().Count(), 4);
    EXPECT_EQ(Filas(), (F{{QString::fromUtf8("Capital mínimo"), "1.50"}, {"Cobertura", "2.50"}, {"Liquidez", "3.50"}}));

    // NULL values read as a formatted zero; separators are the user's.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Company 104 has NULL values, and under the German locale a NULL value shows as "0,00".
    Abrir(104);
    EXPECT_EQ(Filas(), (F{{QString::fromUtf8("Capital mínimo"), "0,00"}, {"Cobertura", "0,00"}, {"Liquidez", "0,00"}}));
    Abrir(101);
    EXPECT_EQ(Filas()[0].second, "1.234,57");
    // NULL heading and name: empty texts.
    ClicEnGrupo(3);
    EXPECT_EQ(pantalla->lblIndicador->text(), "");
    EXPECT_EQ(Filas(), (F{{"", "0,00"}}));
    EXPECT_TRUE(mensajes.messages.empty());
}

TEST_F(Indicadores, AGroupWithoutNamesOrACompanyWithoutValues)
{
    Abrir(101);
    // No names: the error message, nothing else changes and the screen stays.
    EXPECT_EQ(ClicEnGrupo(2), QStringList{Nombres(3)});
    ASSERT_EQ(mensajes.messages.size(), 1u);
    EXPECT_EQ(mensajes.messages[0].text, QString::fromUtf8("No hay información para el indicador seleccionado"));
    EXPECT_EQ(mensajes.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(pantalla->lblIndicador->text(), "Indicadores de solvencia");
    EXPECT_EQ(Filas().size(), 3u);
    EXPECT_EQ(Filas()[0].second, "1,234.57");
    EXPECT_TRUE(pantalla->isVisible());
    EXPECT_EQ(pantalla->FIndicadorId, 3);

    // No values for the company: the warning, the names stay without values, the screen closes.
    mensajes.clear();
    Abrir(502);
    // Snapshot of group 1 on screen, taken to compare with the list painted while the warning
    // waits.
    const QImage grupoUno = ListaEnPantalla();
    QString titulo;
    bool dibuja = false;
    QImage durante;
    // Runs while the warning is shown, before it returns, to capture the heading, whether list
    // updates are on, and the painted list at that moment.
    mensajes.responder = [&](const MessageRecord&) {
        // while the warning waits, the window paints: the list is the new group's
        titulo = pantalla->lblIndicador->text();
        dibuja = pantalla->lvIndicadores->updatesEnabled();
        durante = ListaEnPantalla();
        return int(mrOk);
    };
    ClicEnGrupo(1);
    EXPECT_EQ(titulo, "Indicadores de rentabilidad");
    EXPECT_TRUE(dibuja);
    EXPECT_FALSE(durante.isNull());
    // A different image proves the new group's names were painted before the warning, not after it
    // closed.
    EXPECT_NE(durante, grupoUno) << "the list still shows group 1";
    ASSERT_EQ(mensajes.messages.size(), 1u);
    EXPECT_EQ(mensajes.messages[0].text, QString::fromUtf8("No hay información de los indicadores seleccionados para la "
                                                           "compañía seleccionada."));
    EXPECT_EQ(mensajes.messages[0].kind, TMsgDlgType::mtWarning);
    EXPECT_EQ(mensajes.messages[0].buttons, unsigned(mbOK));
    // The names stay with empty values, the screen hides, and list updates are on again.
    EXPECT_EQ(Filas(), (F{{"Sobre primas", ""}, {"Sobre patrimonio", ""}}));
    EXPECT_FALSE(pantalla->isVisible());
    EXPECT_TRUE(pantalla->lvIndicadores->updatesEnabled());
}

TEST_F(Indicadores, FewerValueColumnsThanNamesFailAtTheServerAndLeaveTheNames)
{
    UsarRoto();
    const QString valores =
        "select INDICADOR1, INDICADOR2, INDICADOR3 from indicadores  where ciaid=101 AND IndicadorID=1";
    {
        // The opening, guarded as the dispatch's handlers are.
        SQLStatementRecorder sql;
        // RunGuarded returns false when the body throws; the error reaches the messages as one
        // mtError naming the missing column INDICADOR3.
        EXPECT_FALSE(RunGuarded([&] {
            pantalla->SetCiaId(101);
            pantalla->Show();
            pantalla->MostrarIndicador(1);
        }));
        // All three statements are issued; the failure comes from the values statement at the
        // server.
        EXPECT_EQ(sql.statements, QStringList({kGrupos, Nombres(1), valores}));
    }
    ASSERT_EQ(mensajes.messages.size(), 1u);
    EXPECT_EQ(mensajes.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_TRUE(mensajes.messages[0].text.contains("INDICADOR3")) << mensajes.messages[0].text.toStdString();
    const F nombres{{QString::fromUtf8("Capital mínimo"), ""}, {"Cobertura", ""}, {"Liquidez", ""}};
    // The names were filled before the values failed, so each row keeps its name with an empty
    // value. The heading, list updates and visibility come through unchanged.
    EXPECT_EQ(Filas(), nombres);
    EXPECT_EQ(pantalla->lblIndicador->text(), "Indicadores de solvencia");
    EXPECT_TRUE(pantalla->lvIndicadores->updatesEnabled());
    EXPECT_TRUE(pantalla->isVisible());

    // The group's button fails the same way, through the error dialog.
    mensajes.clear();
    // This database yields a single group button.
    ASSERT_EQ(pantalla->JvOutlookBar1->Page(0)->Buttons().Count(), 1);
    // Button 0 is group 1 again: the names reread and the same values failure, this time shown
    // through the error dialog.
    EXPECT_EQ(ClicEnGrupo(0), QStringList({Nombres(1), valores}));
    ASSERT_EQ(mensajes.messages.size(), 1u);
    EXPECT_EQ(mensajes.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(Filas(), nombres);
    EXPECT_TRUE(pantalla->lvIndicadores->updatesEnabled());
}
