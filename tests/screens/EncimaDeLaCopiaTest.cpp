// What opens while a detached data-by-line copy, which stays on top, is up,
// under a real window manager: the report preview with its print and page
// set-up dialogs, a message, a chart window and the help balloon, opened from
// the copy or from the main window, all come above the copy, stay above it
// when it is clicked, and the dialogs take the keyboard. On a bare server, with
// no window manager, the keyboard goes back to the window a dialog was opened
// from once it closes. Stacking and focus are read from the X server; the input
// is the server's own (xdotool). Run on Xvfb, with openbox or without, by
// tests/common/ConGestorDeVentanas.sh.
#include "PantallaDatos.h"
#include "tests/common/VentanasX.h"

#include "components/Balloon.h"
#include "platform/ui/Image.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/JvgWizardHeader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmGrafico.h"
#include "shell/uFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <xcb/xcb.h>

namespace {

const char* kFilas = R"SQL(
insert into framos values (1, 'Incendio');
insert into ramos values (1, 1, 1, 1, 'Primas', 10);
insert into ramos values (1, 1, 2, 2, 'Directas', 7);
insert into ramos values (1, 1, 3, 2, 'Cedidas', 3);
)SQL";

using veq::test::Activa;
using veq::test::Atomo;
using veq::test::Esperar;
using veq::test::Foco;
using veq::test::Id;
using veq::test::Raiz;
using veq::test::VentanasDe;
using veq::test::X;
using veq::test::Xdotool;

// The managed windows, bottom to top.
std::vector<xcb_window_t> Pila() { return VentanasDe("_NET_CLIENT_LIST_STACKING"); }

// Children of a window, bottom to top, and its parent.
std::vector<xcb_window_t> Hijos(xcb_window_t w, xcb_window_t* padre = nullptr)
{
    std::vector<xcb_window_t> out;
    if (xcb_query_tree_reply_t* r = xcb_query_tree_reply(X(), xcb_query_tree(X(), w), nullptr)) {
        const xcb_window_t* h = xcb_query_tree_children(r);
        out.assign(h, h + xcb_query_tree_children_length(r));
        if (padre)
            *padre = r->parent;
        free(r);
    }
    return out;
}

// The window the root holds for `w`: the manager's frame around it.
xcb_window_t Marco(xcb_window_t w)
{
    for (;;) {
        xcb_window_t padre = 0;
        Hijos(w, &padre);
        if (padre == Raiz() || padre == 0)
            return w;
        w = padre;
    }
}

// Index in `pila`, -1 when absent.
int Lugar(const std::vector<xcb_window_t>& pila, xcb_window_t w)
{
    const auto i = std::find(pila.begin(), pila.end(), w);
    return i == pila.end() ? -1 : int(i - pila.begin());
}

void ClicReal(QWidget* w, QPoint p = QPoint(-1, -1))
{
    if (p == QPoint(-1, -1))
        p = w->rect().center();
    const QPoint g = w->mapToGlobal(p);
    // a move to where the pointer is already would wait for a motion that never comes
    if (QCursor::pos() == g)
        Xdotool({"click", "1"});
    else
        Xdotool({"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click", "1"});
}

// Where the server has the window: Qt knows it once the manager's move has
// reached it, and only then do clicks land where they are aimed.
bool EnSuSitio(QWidget* w)
{
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(X(), xcb_translate_coordinates(X(), Id(w), Raiz(), 0, 0), nullptr);
    const bool enSitio = r && QPoint(r->dst_x, r->dst_y) == w->mapToGlobal(QPoint(0, 0));
    free(r);
    return enSitio;
}

// Shown by the manager, on top of its stack, holding the keyboard and in its place.
bool AlFrente(QWidget* w)
{
    const std::vector<xcb_window_t> pila = Pila();
    return !pila.empty() && pila.back() == Id(w) && Activa() == Id(w) && Foco() == Id(w) && EnSuSitio(w);
}

// The window `w` stands above `debajo` (named `cual`) in the manager's stack
// and has the keyboard.
void EncimaYConElTeclado(QWidget* w, QWidget* debajo, const std::string& que, const char* cual = "the copy")
{
    const std::vector<xcb_window_t> pila = Pila();
    EXPECT_GT(Lugar(pila, Id(w)), Lugar(pila, Id(debajo))) << que << " under " << cual;
    EXPECT_GE(Lugar(pila, Id(debajo)), 0) << cual << " is not managed";
    EXPECT_EQ(Activa(), Id(w)) << que << " is not the active window";
    EXPECT_EQ(Foco(), Id(w)) << que << " has not the keyboard";
}

// Holding the keyboard, in its place: all a bare server says of the front.
bool ConElTeclado(QWidget* w) { return Foco() == Id(w) && EnSuSitio(w); }

// `abrir` opens a modal window (now or once its input is handled); `revisar`
// looks at it once it is up (`alFrente`), then a real Escape closes it,
// which it only does when the keyboard reaches it. A window that does not
// come to the front or ignores the key fails the test and is closed here.
void EnModal(const char* que, const std::function<void()>& abrir, const std::function<void(QWidget*)>& revisar,
             const std::function<bool(QWidget*)>& alFrente = AlFrente)
{
    QWidget* antes = QApplication::activeModalWidget();
    QPointer<QWidget> modal; // null again once it is deleted
    bool vista = false;
    bool revisando = false;
    bool cerrada = false;
    QElapsedTimer reloj;
    reloj.start();
    QTimer vigia;
    vigia.setInterval(30);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (revisando || cerrada)
            return;
        QWidget* m = QApplication::activeModalWidget();
        if (!vista && m && m != antes && (alFrente(m) || reloj.elapsed() > 10000)) {
            modal = m;
            vista = true;
            revisando = true;
            revisar(m);
            // back at the front after what it opened itself has closed
            Esperar([&] { return alFrente(m); }, 5000);
            Xdotool({"key", "Escape"});
            revisando = false;
            reloj.restart();
        }
        if (vista && (!modal || !modal->isVisible()))
            cerrada = true;
        else if (reloj.elapsed() > 10000) {
            ADD_FAILURE() << que << (vista ? " did not take the Escape key" : " did not come up");
            if (QWidget* abierta = vista ? modal.data() : (m != antes ? m : nullptr))
                abierta->close();
            cerrada = true;
        }
    });
    vigia.start();
    abrir();
    Esperar([&] { return cerrada; }, 120000);
    vigia.stop();
}

// A point of `w`, in its own coordinates, that none of `encima` covers.
std::optional<QPoint> PuntoDescubierto(QWidget* w, std::initializer_list<QWidget*> encima)
{
    const int x1 = 12, y1 = 12, x2 = w->width() - 12, y2 = w->height() - 12;
    for (const QPoint p : {QPoint(x1, y1), QPoint(x2, y1), QPoint(x1, y2), QPoint(x2, y2), QPoint(w->width() / 2, y1),
                           QPoint(w->width() / 2, y2), QPoint(x1, w->height() / 2), QPoint(x2, w->height() / 2)}) {
        const QPoint g = w->mapToGlobal(p);
        if (std::none_of(encima.begin(), encima.end(),
                         [&](QWidget* e) { return e->frameGeometry().adjusted(-4, -4, 4, 4).contains(g); }))
            return p;
    }
    return std::nullopt;
}

// The copy moved to the screen's lower right corner, as the user drags it
// aside, off the main window's line buttons, tree and header buttons.
void Apartar(QWidget* copia)
{
    const QRect pantalla = copia->screen()->availableGeometry();
    const QSize marco = copia->frameGeometry().size();
    const QPoint destino = pantalla.bottomRight() + QPoint(1, 1) - QPoint(marco.width(), marco.height());
    copia->move(destino);
    ASSERT_TRUE(Esperar([&] { return copia->frameGeometry().topLeft() == destino && EnSuSitio(copia); }))
        << "the copy did not move";
}

// A line of the screen chosen by a click on its button.
void LineaElegida(TFrmDatosRamos* p)
{
    ClicReal(p->JvOutlookBar1, p->JvOutlookBar1->ButtonRect(0).center());
    ASSERT_TRUE(Esperar([&] { return p->tvConcetos->topLevelItemCount() == 1; })) << "no line chosen";
}

// The pie chart of the line's first concept, as the user asks for it: a click
// on the concept, a right click, "Gráfico de torta" in the menu.
void PedirGraficoDeTorta(TFrmDatosRamos* p)
{
    QWidget* hoja = p->tvConcetos->viewport();
    const QPoint punto = p->tvConcetos->visualItemRect(p->tvConcetos->topLevelItem(0)).center();
    ClicReal(hoja, punto);
    ASSERT_TRUE(Esperar([&] { return p->tvConcetos->Selected() != nullptr; })) << "no concept selected";
    Xdotool({"click", "3"}); // where the left click left the pointer
    ASSERT_TRUE(Esperar([&] { return p->PopupMenu1->isVisible() && EnSuSitio(p->PopupMenu1); })) << "no menu";
    ClicReal(p->PopupMenu1, p->PopupMenu1->actionGeometry(p->Graficar1).center());
}

class EncimaDeLaCopia : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server with a window manager (tests/common/ConGestorDeVentanas.sh)";
        ASSERT_TRUE(Esperar([] { return !VentanasDe("_NET_SUPPORTING_WM_CHECK").empty(); })) << "no window manager";
        datos.ElegirCompania(1, QString::fromUtf8("La Previsora"));
        datos.main->show();
        ASSERT_TRUE(Esperar([&] { return AlFrente(datos.main.get()); })) << "the main window did not come up";
        pantalla = new TFrmDatosRamos(datos.main->PanelAplicacion);
        pantalla->FTitulo = "Ramos";
        pantalla->setGeometry(datos.main->PanelAplicacion->rect());
        pantalla->show();
        pantalla->MostrarDatos(1);
        QTest::qWait(100);

        ClicReal(pantalla->SpeedButton);
        ASSERT_TRUE(Esperar([] { return !TFrmDatosRamos::Copias().empty(); })) << "no copy";
        copia = TFrmDatosRamos::Copias()[0];
        ASSERT_TRUE(Esperar([&] { return AlFrente(copia); })) << "the copy did not come up";
        // a line chosen in the copy, by a click on its button
        ClicReal(copia->JvOutlookBar1, copia->JvOutlookBar1->ButtonRect(0).center());
        ASSERT_TRUE(Esperar([&] { return copia->tvConcetos->topLevelItemCount() == 1; })) << "no line chosen";
        // the main window clicked: the copy stays above it all the same
        ClicReal(datos.main->JvgWizardHeader);
        ASSERT_TRUE(Esperar([&] { return Activa() == Id(datos.main.get()); })) << "the main window clicked is not active";
        QTest::qWait(100);
        ASSERT_GT(Lugar(Pila(), Id(copia)), Lugar(Pila(), Id(datos.main.get())));
    }
    void TearDown() override
    {
        TFrmDatosRamos::LiberarCopias();
        delete pantalla;
    }

    // A modal window opened while the copy is up stands above the copy and
    // the main window, both of which it blocks, with the keyboard.
    void EncimaDeTodo(QWidget* modal, const std::string& que)
    {
        EncimaYConElTeclado(modal, copia, que);
        EncimaYConElTeclado(modal, datos.main.get(), que, "the main window");
    }

    // The window has the keyboard back, the copy still above the main window.
    void ConElTecladoDeVuelta(QWidget* w, const char* que)
    {
        EXPECT_TRUE(Esperar([&] { return Activa() == Id(w) && Foco() == Id(w); }, 5000))
            << que << " closed: the window it was opened from has not the keyboard";
        EXPECT_GT(Lugar(Pila(), Id(copia)), Lugar(Pila(), Id(datos.main.get()))) << "the copy under the main window";
    }

    PantallaDatos datos{kFilas};
    TFrmDatosRamos* pantalla = nullptr;
    TFrmDatosRamos* copia = nullptr;
};

} // namespace

TEST_F(EncimaDeLaCopia, ThePreviewAndItsPrintAndPageSetUpDialogsComeAboveTheCopyAndTakeTheKeyboard)
{
    EnModal("the preview", [&] { ClicReal(copia->SpeedButton2); }, [&](QWidget* preview) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr) << preview->metaObject()->className();
        EncimaYConElTeclado(preview, copia, "the preview");
        // its tool bar ends with page set-up and print
        auto* barra = preview->findChild<QToolBar*>();
        ASSERT_NE(barra, nullptr);
        const QList<QAction*> acciones = barra->actions();
        ASSERT_GE(acciones.size(), 2);
        for (QAction* accion : {acciones.at(acciones.size() - 1), acciones.at(acciones.size() - 2)})
            EnModal("a dialog of the preview", [&] { ClicReal(barra->widgetForAction(accion)); }, [&](QWidget* dialogo) {
                EXPECT_TRUE(qobject_cast<QPrintDialog*>(dialogo) || qobject_cast<QPageSetupDialog*>(dialogo))
                    << dialogo->metaObject()->className();
                EncimaYConElTeclado(dialogo, preview, "the preview's dialog");
                EncimaYConElTeclado(dialogo, copia, "the preview's dialog");
            });
    });
}

TEST_F(EncimaDeLaCopia, AMessageAndAChartWindowComeAboveTheCopyAndTakeTheKeyboard)
{
    // an error in the copy's report: its template has gone
    ASSERT_TRUE(QFile::remove(datos.dir.filePath("Reportes/08.rep")));
    EnModal("the error message", [&] { ClicReal(copia->SpeedButton2); }, [&](QWidget* mensaje) {
        EXPECT_NE(qobject_cast<QMessageBox*>(mensaje), nullptr) << mensaje->metaObject()->className();
        EncimaYConElTeclado(mensaje, copia, "the message");
    });

    copia->tvConcetos->setCurrentItem(copia->tvConcetos->topLevelItem(0));
    EnModal("the chart window", [&] { copia->Graficar1->trigger(); },
            [&](QWidget* grafico) { EncimaYConElTeclado(grafico, copia, "the chart window"); });
}

TEST_F(EncimaDeLaCopia, TheHelpBalloonShowsAboveTheCopyAndLeavesItTheKeyboard)
{
    ClicReal(copia);
    ASSERT_TRUE(Esperar([&] { return AlFrente(copia); })) << "the copy clicked is not in front";
    ClicReal(copia->IconoAyuda());
    veq::TBalloon* globo = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<veq::TBalloon*>(w); b && b->isVisible())
                globo = b;
        return globo != nullptr;
    })) << "no balloon";
    QTest::qWait(200);
    // a window of the root of its own, above the copy's frame
    const std::vector<xcb_window_t> raiz = Hijos(Raiz());
    EXPECT_GT(Lugar(raiz, Marco(Id(globo))), Lugar(raiz, Marco(Id(copia))));
    EXPECT_EQ(Activa(), Id(copia));
    EXPECT_EQ(Foco(), Id(copia));
    // a click on it closes it
    QPointer<veq::TBalloon> vigilado(globo);
    ClicReal(globo, globo->TitleLabel()->geometry().center());
    EXPECT_TRUE(Esperar([&] { return vigilado.isNull() || !vigilado->isVisible(); })) << "the balloon clicked stays";
}

TEST_F(EncimaDeLaCopia, TheMainWindowsChartMessageAndPreviewComeAboveTheCopyAndGiveTheMainWindowTheKeyboardBack)
{
    Apartar(copia);
    LineaElegida(pantalla);
    QWidget* principal = datos.main.get();

    EnModal("the main window's chart", [&] { PedirGraficoDeTorta(pantalla); }, [&](QWidget* grafico) {
        EXPECT_EQ(grafico, FrmGrafico) << grafico->metaObject()->className();
        EncimaDeTodo(grafico, "the main window's chart");
    });
    ConElTecladoDeVuelta(principal, "the main window's chart");

    // an error in the main window's report: its template has gone, for a while
    const QString plantilla = datos.dir.filePath("Reportes/08.rep");
    ASSERT_TRUE(QFile::rename(plantilla, plantilla + ".fuera"));
    EnModal("the main window's error message", [&] { ClicReal(pantalla->SpeedButton2); }, [&](QWidget* mensaje) {
        EXPECT_NE(qobject_cast<QMessageBox*>(mensaje), nullptr) << mensaje->metaObject()->className();
        EncimaDeTodo(mensaje, "the main window's message");
    });
    ConElTecladoDeVuelta(principal, "the main window's message");
    ASSERT_TRUE(QFile::rename(plantilla + ".fuera", plantilla));

    EnModal("the main window's preview", [&] { ClicReal(pantalla->SpeedButton2); }, [&](QWidget* preview) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr) << preview->metaObject()->className();
        EncimaDeTodo(preview, "the main window's preview");
        auto* barra = preview->findChild<QToolBar*>();
        ASSERT_NE(barra, nullptr);
        const QList<QAction*> acciones = barra->actions();
        ASSERT_GE(acciones.size(), 2);
        for (QAction* accion : {acciones.at(acciones.size() - 1), acciones.at(acciones.size() - 2)})
            EnModal("a dialog of the main window's preview", [&] { ClicReal(barra->widgetForAction(accion)); },
                    [&](QWidget* dialogo) {
                        EncimaDeTodo(dialogo, "the preview's dialog");
                        EncimaYConElTeclado(dialogo, preview, "the preview's dialog", "the preview");
                    });
    });
    ConElTecladoDeVuelta(principal, "the main window's preview");
}

namespace {

// On a bare server: the program places and focuses its windows itself.
class SinGestorDeVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server (tests/common/ConGestorDeVentanas.sh --sin-gestor)";
        if (!VentanasDe("_NET_SUPPORTING_WM_CHECK").empty())
            GTEST_SKIP() << "a window manager hands the keyboard on itself";
        datos.ElegirCompania(1, QString::fromUtf8("La Previsora"));
        datos.main->show();
        ASSERT_TRUE(Esperar([&] { return Mapeada(datos.main.get()) && EnSuSitio(datos.main.get()); }));
        pantalla = new TFrmDatosRamos(datos.main->PanelAplicacion);
        pantalla->FTitulo = "Ramos";
        pantalla->setGeometry(datos.main->PanelAplicacion->rect());
        pantalla->show();
        pantalla->MostrarDatos(1);
        QTest::qWait(100);
        ClicReal(pantalla->SpeedButton);
        ASSERT_TRUE(Esperar([] { return !TFrmDatosRamos::Copias().empty(); })) << "no copy";
        copia = TFrmDatosRamos::Copias()[0];
        ASSERT_TRUE(Esperar([&] { return Mapeada(copia) && EnSuSitio(copia); })) << "the copy did not come up";
        Apartar(copia);
        LineaElegida(copia);
        LineaElegida(pantalla);
    }
    void TearDown() override
    {
        TFrmDatosRamos::LiberarCopias();
        delete pantalla;
    }

    static bool Mapeada(QWidget* w)
    {
        xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), Id(w)), nullptr);
        const bool mapeada = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        free(r);
        return mapeada;
    }

    // The modal window is above the copy in the server's stack and has the keyboard.
    void EncimaDeLaCopia(QWidget* modal, const std::string& que)
    {
        const std::vector<xcb_window_t> pila = Hijos(Raiz());
        EXPECT_GT(Lugar(pila, Id(modal)), Lugar(pila, Id(copia))) << que << " under the copy";
        EXPECT_EQ(Foco(), Id(modal)) << que << " has not the keyboard";
    }

    // `abrir`, done from `desde` (clicked first, so it has the keyboard),
    // opens a modal window, which a real Escape closes; then `desde` has the
    // keyboard again, not the root window, which hands each key to the
    // window under the pointer.
    void Devuelve(const char* que, QWidget* desde, const std::function<void()>& abrir,
                  const std::function<void(QWidget*)>& adentro = {})
    {
        const std::optional<QPoint> libre = PuntoDescubierto(desde, desde == copia ? std::initializer_list<QWidget*>{}
                                                                                  : std::initializer_list<QWidget*>{copia});
        ASSERT_TRUE(libre.has_value());
        ClicReal(desde, *libre);
        ASSERT_TRUE(Esperar([&] { return Foco() == Id(desde); })) << "the window clicked has not the keyboard";
        EnModal(que, abrir, [&](QWidget* modal) {
            EncimaDeLaCopia(modal, que);
            if (adentro)
                adentro(modal);
        }, ConElTeclado);
        EXPECT_TRUE(Esperar([&] { return Foco() == Id(desde); }, 5000))
            << que << " closed: the keyboard is on window " << Foco() << ", not on the window it was opened from ("
            << Id(desde) << ")";
    }

    PantallaDatos datos{kFilas};
    TFrmDatosRamos* pantalla = nullptr;
    TFrmDatosRamos* copia = nullptr;
};

} // namespace

TEST_F(SinGestorDeVentanas, AfterADialogClosesTheKeyboardIsBackOnTheWindowItWasOpenedFrom)
{
    QWidget* principal = datos.main.get();
    Devuelve("the main window's chart", principal, [&] { PedirGraficoDeTorta(pantalla); });
    Devuelve("the copy's chart", copia, [&] { PedirGraficoDeTorta(copia); });
    Devuelve("the main window's preview", principal, [&] { ClicReal(pantalla->SpeedButton2); }, [&](QWidget* preview) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr) << preview->metaObject()->className();
        // its page set-up dialog closed, the next Escape closes the preview
        auto* barra = preview->findChild<QToolBar*>();
        ASSERT_NE(barra, nullptr);
        QAction* pagina = barra->actions().at(barra->actions().size() - 2);
        EnModal("the preview's page set-up dialog", [&] { ClicReal(barra->widgetForAction(pagina)); },
                [&](QWidget* dialogo) { EncimaDeLaCopia(dialogo, "the preview's page set-up dialog"); }, ConElTeclado);
        EXPECT_TRUE(Esperar([&] { return Foco() == Id(preview); }, 5000))
            << "the page set-up dialog closed: the keyboard is on window " << Foco() << ", not on the preview";
    });
    ASSERT_TRUE(QFile::remove(datos.dir.filePath("Reportes/08.rep")));
    Devuelve("the copy's error message", copia, [&] { ClicReal(copia->SpeedButton2); });
}
