// The viewer from the keyboard alone, under a real window manager: the sample
// deployment's forms, keys typed through the X server to the window that holds
// its input focus (xdotool key), and what they did read from the forms and the
// server. Run on Xvfb with openbox by tests/common/ConGestorDeVentanas.sh.
#include "components/Balloon.h"
#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/JvDBLookupCombo.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmCirculares.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmIndicadores.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uVentanaGrafico.h"
#include "shell/uFormularios.h"
#include "shell/uFrmBienvenida.h"
#include "shell/uFrmMain.h"
#include "shell/uFrmSeleccionarCompania.h"
#include "tests/common/VentanasX.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace veq::test;

namespace {

const QString kAviso = QString::fromUtf8("Antes de ejecutar esta opción debe seleccionar una compañía");

QWidget* Enfocado() { return QApplication::focusWidget(); }

QString Nombre(QWidget* w) { return w ? QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName() : "none"; }

// The warnings said, each a run of an entry that needs a company; -1 when
// something else was said.
int Avisos(const veq::MessageRecorder& mensajes)
{
    for (const QString& texto : mensajes.texts())
        if (texto != kAviso)
            return -1;
    return int(mensajes.messages.size());
}

veq::TTreeView* Arbol(int pagina) { return FrmMain->JvNavigationPane->Page(pagina)->findChild<veq::TTreeView*>(); }

QWidget* Boton(int pagina) { return FrmMain->JvNavigationPane->Button(pagina); }

// The balloon on the screen, or null.
veq::TBalloon* Globo()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<veq::TBalloon*>(w); b && b->isVisible())
            return b;
    return nullptr;
}

class Teclado : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server with a window manager (tests/common/ConGestorDeVentanas.sh)";
        ASSERT_TRUE(Esperar(HayGestor)) << "no window manager";
        // the pointer away from every place a key opens something at (without
        // --sync, which waits for a move that does not come when it is there)
        Xdotool({"mousemove", "900", "1000"});
        veq::SetProgramFile(QStringLiteral(VEQ_BINARY_DIR "/deploy/VeqViewer"));
        CrearFormularios();
        ASSERT_NE(FrmBienvenida, nullptr);
        FrmMain->show();
        // the main window comes up after the welcome
        ASSERT_TRUE(Esperar([] {
            const std::vector<xcb_window_t> lista = VentanasDe("_NET_CLIENT_LIST");
            return std::find(lista.begin(), lista.end(), Id(FrmMain)) != lista.end();
        })) << "the main window is not managed";
        QTest::qWait(300);
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != "xcb")
            return;
        LiberarFormularios();
        veq::SetProgramFile(QString());
    }

    // Enter twice: the second picture, then the first page's screen.
    void PasarBienvenida()
    {
        ASSERT_TRUE(Esperar([] { return ConElTeclado(FrmBienvenida); }, 5000)) << "the welcome has not the keyboard";
        Tecla("Return");
        Tecla("Return");
        ASSERT_TRUE(Esperar([] { return FrmBienvenida->isHidden() && ConElTeclado(FrmMain) && Enfocado(); }))
            << "the welcome did not end, or the main window has not the keyboard";
        ASSERT_TRUE(FrmSeleccionarCompania->isVisible());
    }

    // Tab until `destino` has the focus; every stop on the way is remembered.
    bool TabHasta(QWidget* destino, const char* tecla = "Tab", int veces = 30)
    {
        for (int i = 0; i < veces && Enfocado() != destino; ++i) {
            Tecla(tecla);
            paradas << Nombre(Enfocado());
            EXPECT_NE(Enfocado(), FrmMain->PanelAplicacion) << "Tab stopped on the panel, which shows no focus";
        }
        return Enfocado() == destino;
    }

    // Tab from the focus until it comes back there; false when it does not.
    bool VueltaDeTab()
    {
        QWidget* inicio = Enfocado();
        paradas.clear();
        for (int i = 0; i < 20; ++i) {
            Tecla("Tab");
            paradas << Nombre(Enfocado());
            EXPECT_NE(Enfocado(), FrmMain->PanelAplicacion) << "Tab stopped on the panel, which shows no focus";
            if (Enfocado() == inicio)
                return true;
        }
        return false;
    }

    // A company of the first category, chosen by keys in the selection screen.
    void ElegirCompania()
    {
        ASSERT_TRUE(TabHasta(FrmSeleccionarCompania->JvDBLookupCombo)) << paradas.join(", ").toStdString();
        Tecla("Down");
        Tecla("Tab");
        ASSERT_EQ(Enfocado(), FrmSeleccionarCompania->dxButton21) << Nombre(Enfocado()).toStdString();
        Tecla("space");
        ASSERT_TRUE(Esperar([] { return FrmMain->FCiaId > 0 && FrmSeleccionarCompania->isHidden(); }))
            << "no company assigned";
    }

    // The page `pagina` opened from its button, reached by Tab and the arrows,
    // and the focus back in its tree.
    void AbrirPagina(int pagina)
    {
        veq::TJvNavigationPane* panel = FrmMain->JvNavigationPane;
        const int activa = [&] {
            for (int i = 0; i < panel->PageCount(); ++i)
                if (panel->Page(i) == panel->ActivePage())
                    return i;
            return -1;
        }();
        ASSERT_TRUE(TabHasta(Boton(activa))) << "Tab does not reach the page buttons: " << paradas.join(", ").toStdString();
        for (int i = activa; i != pagina; i += pagina > activa ? 1 : -1)
            Tecla(pagina > activa ? "Down" : "Up");
        ASSERT_EQ(Enfocado(), Boton(pagina)) << "the arrow keys do not move between the page buttons";
        EXPECT_EQ(panel->ActivePage(), panel->Page(activa)) << "moving the focus opened the page";
        Tecla("Return");
        ASSERT_TRUE(Esperar([&] { return panel->ActivePage() == panel->Page(pagina); })) << "Enter opened no page";
        Tecla("shift+Tab");
        ASSERT_EQ(Enfocado(), Arbol(pagina)) << "Shift+Tab from the page button: " << Nombre(Enfocado()).toStdString();
    }

    // The top entry `texto` of the focused tree reached with Home and Down.
    void IrA(veq::TTreeView* arbol, const QString& texto)
    {
        Tecla("Home");
        for (int i = 0; i < 40 && arbol->currentItem() && arbol->currentItem()->text(0) != texto; ++i)
            Tecla(arbol->currentItem()->childCount() > 0 && !arbol->currentItem()->isExpanded() ? "Right" : "Down");
        ASSERT_TRUE(arbol->currentItem() && arbol->currentItem()->text(0) == texto) << texto.toStdString();
    }

    // F1 shows the balloon of `pantalla` with its arrow at the help icon, and
    // the keyboard stays with `ventana`.
    void AyudaConF1(TFrmMarco* pantalla, QWidget* ventana = FrmMain)
    {
        Tecla("F1");
        veq::TBalloon* globo = nullptr;
        ASSERT_TRUE(Esperar([&] { return (globo = Globo()) != nullptr; }, 3000)) << "F1 showed no help";
        EXPECT_TRUE(pantalla->FBalloonVisible);
        veq::TImage* icono = pantalla->IconoAyuda();
        const QPoint punta = globo->geometry().topRight() + QPoint(-19, 2);
        EXPECT_LE((punta - icono->mapToGlobal(icono->rect().center())).manhattanLength(), 2)
            << "the balloon points at " << punta.x() << "," << punta.y();
        EXPECT_TRUE(ConElTeclado(ventana)) << "the balloon took the keyboard";
        globo->BalloonClick();
        Esperar([] { return Globo() == nullptr; });
    }

    QStringList paradas;
};

} // namespace

// Enter and Space step through the welcome as clicks do, and the first
// screen comes up as it ends.
TEST_F(Teclado, TheWelcomeHoldsTheKeyboardAndEnterOrSpaceIsAClick)
{
    for (const char* tecla : {"Return", "space"}) {
        SCOPED_TRACE(tecla);
        if (!FrmBienvenida->isVisible())
            break;
        ASSERT_TRUE(Esperar([] { return ConElTeclado(FrmBienvenida); }, 5000))
            << "the welcome has not the keyboard; the active window is " << Activa() << ", the main window "
            << Id(FrmMain);
        const int antes = FrmBienvenida->Contador();
        Tecla(tecla);
        ASSERT_TRUE(Esperar([&] { return FrmBienvenida->Contador() == antes + 1; }, 3000)) << "the key did nothing";
    }
    ASSERT_TRUE(Esperar([] { return FrmBienvenida->isHidden(); }));
    EXPECT_TRUE(FrmSeleccionarCompania->isVisible()) << "the first page's screen did not come up";
    EXPECT_TRUE(Esperar([] { return ConElTeclado(FrmMain); })) << "the main window has not the keyboard";
}

// Escape is a click too; Alt+F4, the window manager's close, ends the welcome
// as its last click does and leaves the viewer running.
TEST_F(Teclado, EscapeIsAClickAndTheWindowManagersCloseEndsOnlyTheWelcome)
{
    ASSERT_TRUE(Esperar([] { return ConElTeclado(FrmBienvenida); }, 5000)) << "the welcome has not the keyboard";
    Tecla("Escape");
    ASSERT_TRUE(Esperar([] { return FrmBienvenida->Contador() == 2; }, 3000)) << "Escape did nothing";
    Tecla("alt+F4", true);
    ASSERT_TRUE(Esperar([] { return FrmBienvenida->isHidden(); })) << "Alt+F4 left the welcome up";
    QTest::qWait(300);
    EXPECT_TRUE(FrmMain->isVisible()) << "Alt+F4 on the welcome closed the main window";
    EXPECT_TRUE(FrmSeleccionarCompania->isVisible()) << "the first page's screen did not come up";
    EXPECT_TRUE(Esperar([] { return ConElTeclado(FrmMain); }));
}

// Past the welcome with Enter, to the circulars page with Tab and the
// arrows, an entry of another page opened with Enter and its help with F1.
TEST_F(Teclado, PagesOpenFromTheirButtonsAndEntriesWithEnter)
{
    PasarBienvenida();
    veq::TJvNavigationPane* panel = FrmMain->JvNavigationPane;
    // once round the Tab chain: every stop a control that shows it has the focus
    QWidget* inicio = Enfocado();
    ASSERT_NE(inicio, nullptr);
    EXPECT_NE(inicio, FrmMain->PanelAplicacion) << "the main window came up with the focus on its panel";
    EXPECT_TRUE(VueltaDeTab()) << "Tab never came back: " << paradas.join(", ").toStdString();
    EXPECT_TRUE(paradas.contains(Nombre(Boton(0)))) << paradas.join(", ").toStdString();
    paradas.clear();
    ASSERT_TRUE(TabHasta(Boton(0))) << "Tab does not reach the page buttons: " << paradas.join(", ").toStdString();
    // the page buttons are one stop of the Tab chain
    Tecla("Tab");
    for (int i = 1; i < panel->PageCount(); ++i)
        EXPECT_NE(Enfocado(), Boton(i)) << "Tab stopped on page button " << i;
    Tecla("shift+Tab");
    ASSERT_EQ(Enfocado(), Boton(0)) << Nombre(Enfocado()).toStdString();
    Tecla("Down");
    Tecla("Down");
    ASSERT_EQ(Enfocado(), Boton(2)) << "the arrow keys do not move between the page buttons";
    EXPECT_EQ(panel->ActivePage(), panel->Page(0)) << "moving the focus opened the page";
    Tecla("space");
    ASSERT_TRUE(Esperar([] { return FrmCirculares->isVisible(); })) << "Space on the circulars button did not open it";
    EXPECT_EQ(panel->ActivePage(), panel->Page(2));
    EXPECT_FALSE(FrmSeleccionarCompania->isVisible());

    AbrirPagina(3);
    IrA(Arbol(3), "Mapa regional");
    EXPECT_FALSE(FrmMostrarImagen->isVisible());
    Tecla("Return");
    ASSERT_TRUE(Esperar([] { return FrmMostrarImagen->isVisible(); })) << "Enter on the entry opened nothing";
    EXPECT_EQ(FrmMostrarImagen->JvgLabel1->text(), "Mapa regional");
    EXPECT_FALSE(FrmCirculares->isVisible());
    // the keyboard in the pane, the help of the screen shown
    EXPECT_EQ(Enfocado(), Arbol(3));
    AyudaConF1(FrmMostrarImagen);
}

// A real double click (press, release, press, double click, release) runs an
// entry's action once, and Enter once more.
TEST_F(Teclado, ADoubleClickRunsTheEntryOnceAndEnterOnceMore)
{
    PasarBienvenida();
    veq::MessageRecorder mensajes;
    AbrirPagina(1);
    IrA(Arbol(1), "Estados contables");
    veq::TTreeView* arbol = Arbol(1);
    const QRect r = arbol->visualItemRect(arbol->currentItem());
    const QPoint g = arbol->viewport()->mapToGlobal(r.center());
    Xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click", "--repeat", "2",
             "--delay", "80", "1"});
    QTest::qWait(500);
    EXPECT_EQ(Avisos(mensajes), 1) << "runs of the entry by the double click";
    mensajes.clear();
    Xdotool({"mousemove", "900", "1000"});
    Tecla("Return");
    EXPECT_EQ(Avisos(mensajes), 1) << "runs of the entry by Enter";
}

// In a company's statements: Enter on a concept lists its values, the Menu
// key opens the chart menu at the concept, the chart closes with Escape, F1
// shows the help; the indicators' group bar answers the arrows and Enter.
TEST_F(Teclado, TheConceptTreeAndTheGroupBarAnswerTheKeys)
{
    PasarBienvenida();
    ElegirCompania();
    AbrirPagina(1);
    IrA(Arbol(1), "Estados contables");
    Tecla("Return");
    ASSERT_TRUE(Esperar([] { return FrmEstadosContables->isVisible(); })) << "Enter opened no statements";
    veq::TTreeView* conceptos = FrmEstadosContables->tvConcetos;
    ASSERT_GT(conceptos->topLevelItemCount(), 0);
    ASSERT_TRUE(TabHasta(conceptos)) << "Tab does not reach the concepts: " << paradas.join(", ").toStdString();
    // the focus makes the first concept current, without selecting it
    FrmEstadosContables->lvValores->clear();
    Tecla("Return");
    ASSERT_EQ(conceptos->Selected(), conceptos->topLevelItem(0)) << "Enter selected no concept";
    EXPECT_GT(FrmEstadosContables->lvValores->topLevelItemCount(), 0) << "Enter on a concept listed no values";

    // the Menu key: at the concept, not at the pointer
    Tecla("Menu");
    QMenu* menu = FrmEstadosContables->PopupMenu1;
    ASSERT_TRUE(Esperar([&] { return menu->isVisible(); }, 3000)) << "the Menu key opened no menu";
    const QRect entrada(conceptos->viewport()->mapToGlobal(conceptos->visualItemRect(conceptos->Selected()).topLeft()),
                        conceptos->visualItemRect(conceptos->Selected()).size());
    EXPECT_TRUE(entrada.contains(menu->pos())) << "the menu is at " << menu->pos().x() << "," << menu->pos().y();
    bool vista = false;
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* grafico = qobject_cast<TFrmVentanaGrafico*>(QApplication::activeModalWidget());
        if (!vista && grafico && ConElTeclado(grafico)) {
            vista = true;
            Tecla("Escape");
        }
    });
    vigia.start();
    Tecla("Down");
    Tecla("Return");
    ASSERT_TRUE(Esperar([&] { return vista && !QApplication::activeModalWidget(); }, 15000))
        << (vista ? "Escape left the chart up" : "no chart came up with the keyboard");
    vigia.stop();
    ASSERT_TRUE(Esperar([] { return ConElTeclado(FrmMain); }));
    AyudaConF1(FrmEstadosContables);

    // the indicators: to the second group and Enter
    Tecla("shift+Tab");
    paradas.clear();
    ASSERT_TRUE(TabHasta(Arbol(1), "shift+Tab")) << paradas.join(", ").toStdString();
    IrA(Arbol(1), "Indicadores");
    Tecla("Return");
    ASSERT_TRUE(Esperar([] { return FrmIndicadores->isVisible(); })) << "Enter opened no indicators";
    veq::TJvOutlookBar* barra = FrmIndicadores->JvOutlookBar1;
    ASSERT_GE(barra->ActivePage()->Buttons().Count(), 2);
    ASSERT_TRUE(TabHasta(barra)) << "Tab does not reach the group bar: " << paradas.join(", ").toStdString();
    EXPECT_TRUE(barra->ButtonRect(0).contains(barra->FocusRect())) << "the focus is not on the first group";
    Tecla("Down");
    EXPECT_TRUE(barra->ButtonRect(1).contains(barra->FocusRect())) << "Down did not move to the second group";
    const int32_t antes = FrmIndicadores->FIndicadorId;
    Tecla("Return");
    EXPECT_TRUE(Esperar([&] { return FrmIndicadores->FIndicadorId == barra->ActivePage()->Buttons()[1]->Tag; }, 3000))
        << "Enter on the second group showed group " << FrmIndicadores->FIndicadorId << " (was " << antes << ")";
}

// A screen in a window of its own, as a detached copy is: F1 there shows its help.
TEST_F(Teclado, F1ShowsTheHelpOfAScreenInAWindowOfItsOwn)
{
    PasarBienvenida();
    TFrmMostrarImagen ventana;
    ventana.resize(600, 400);
    ventana.show();
    ASSERT_TRUE(Esperar([&] { return ConElTeclado(&ventana); })) << "the screen's window has not the keyboard";
    AyudaConF1(&ventana, &ventana);
}
