// Texts of the configuration document of any length start the viewer: each is
// kept as read and cut only where it is shown, with "…" where it is cut. The
// same program runs on the offscreen platform and, through
// tests/common/ConGestorDeVentanas.sh, on an X server with a window manager,
// where the window system itself is asked for the main window's title.
#include "Despliegue.h"

#include "platform/core/TextLimits.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmOrganigrama.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"
#include "tests/common/RealMouse.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

QByteArray Repetido(const QByteArray& frase, int largo)
{
    QByteArray b;
    while (b.size() < largo)
        b += frase;
    return b.left(largo);
}

const QByteArray kTitulo = Repetido("Organigrama de la Superintendencia y de sus gerencias ", 10000);
const QByteArray kNota = Repetido("La Gerencia de Supervisi\xf3n controla la solvencia de las entidades. ", 10000);

// The fixture's document with a title, one page under `titulo` whose only
// entry opens the organisation chart under the same, and a chart of one entry
// holding `nota`.
QByteArray Documento(const QByteArray& tituloAplicacion, const QByteArray& titulo, const QByteArray& nota)
{
    const QByteArray menu = "<MenuDeAplicacion><Item Descripcion=\"" + titulo + "\" Id=\"1\" Icono=\"pagina.ico\"><SubMenu>"
                            "<Item Descripcion=\"" + titulo + "\" Id=\"5\" Icono=\"nodo.ico\"/>"
                            "</SubMenu></Item></MenuDeAplicacion>";
    return QByteArray(Despliegue::Veq(Despliegue::Directorios(), menu))
        .replace("TituloAplicacion=\"Visor Veq\"", "TituloAplicacion=\"" + tituloAplicacion + "\"")
        .replace("<AccionesMenu>", "<AccionesMenu><A IdItem=\"5\" TipoAccion=\"13\" Categoria=\"0\"/>")
        .replace("</AccionesMenu>", "</AccionesMenu><Organigrama><E Descripcion=\"Directorio\" Icono=\"nodo.ico\" "
                                    "InformacionAdicional=\"" + nota + "\"/></Organigrama>");
}

class TextosLargos : public ::testing::Test {
protected:
    // Starts the viewer on the document, with a real database, as the main routine does.
    void Arrancar(const QByteArray& veq)
    {
        d.Escribir("VeqViewer.Veq", veq);
        QFile::link(veq::test::DeployFolder() + "/libDalvinex.so", d.Ruta("libDalvinex.so"));
        veq::test::BuildDatabase(d.Ruta("Datos/Data.fdb"), {veq::test::SourceText("sample/db/schema.sql")});
        CrearFormularios();
        FrmMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FrmMain));
    }
    void TearDown() override { LiberarFormularios(); }

    Despliegue d;
    veq::MessageRecorder r;
};

// The title the X server holds for the window, as the window manager reads it.
QByteArray TituloEnX(QWidget* ventana)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const char nombre[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nombre - 1, nombre), nullptr);
    const char utf8[] = "UTF8_STRING";
    xcb_intern_atom_reply_t* tipo = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof utf8 - 1, utf8), nullptr);
    QByteArray titulo;
    if (atomo && tipo) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(ventana->winId()), atomo->atom, tipo->atom, 0, 1 << 20), nullptr);
        if (p)
            titulo = QByteArray(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
        free(p);
    }
    free(atomo);
    free(tipo);
    return titulo;
}

} // namespace

TEST_F(TextosLargos, ALongMenuCaptionAndChartNoteStartTheViewerAndShowWhereTheyFit)
{
    const QString titulo = QString::fromLatin1(kTitulo);
    const QString nota = QString::fromLatin1(kNota);
    Arrancar(Documento("Visor Veq", kTitulo, kNota));
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
    EXPECT_EQ(FrmMain->windowTitle(), "Visor Veq");

    // the page keeps its caption whole; its button's tip holds what a tip of a few lines shows
    veq::TJvNavPanelPage* pagina = FrmMain->JvNavigationPane->Page(0);
    EXPECT_EQ(pagina->Caption(), titulo);
    const QString tip = FrmMain->JvNavigationPane->Button(0)->toolTip();
    EXPECT_EQ(tip, titulo.left(300) + QChar(0x2026));

    // the entry opens the chart under its whole caption
    veq::TTreeView* arbol = pagina->findChild<veq::TTreeView*>();
    ASSERT_TRUE(arbol && arbol->topLevelItemCount() == 1);
    QTreeWidgetItem* entrada = arbol->topLevelItem(0);
    EXPECT_EQ(entrada->text(0), titulo);
    arbol->setCurrentItem(entrada);
    veq::test::DoubleClick(arbol->viewport(), QPoint(5, arbol->viewport()->height() - 3));
    ASSERT_TRUE(FrmOrganigrama->isVisible());
    EXPECT_EQ(FrmOrganigrama->JvgLabel1->text(), titulo);

    // The heading shows what fits before the header's buttons, ending in "…",
    // at every width the window takes, smaller and larger again.
    int antes = 0;
    for (const int ancho : {1100, 700, 1200}) {
        SCOPED_TRACE(ancho);
        FrmMain->showNormal();
        FrmMain->resize(ancho, 600);
        QTest::qWait(50);
        veq::TJvgLabel* cabecera = FrmOrganigrama->JvgLabel1;
        const QString visto = cabecera->ShownText();
        ASSERT_TRUE(visto.endsWith(QChar(0x2026))) << visto.right(20).toStdString();
        EXPECT_TRUE(titulo.startsWith(visto.chopped(1)));
        EXPECT_LE(cabecera->fontMetrics().horizontalAdvance(visto), cabecera->width());
        EXPECT_GT(visto.size(), 10);
        EXPECT_LT(cabecera->geometry().right(), FrmOrganigrama->sbOrganigramaMas->x());
        if (antes)
            EXPECT_EQ(visto.size() > antes, ancho > 700) << visto.size() << " after " << antes;
        antes = int(visto.size());
    }

    // the note shows whole in its box: every line wrapped to it, all of it there to scroll to
    QTreeWidgetItem* directorio = FrmOrganigrama->jvTVOrganigrama->topLevelItem(0);
    ASSERT_NE(directorio, nullptr);
    QWidget* vista = FrmOrganigrama->jvTVOrganigrama->viewport();
    veq::test::Click(vista, FrmOrganigrama->jvTVOrganigrama->visualItemRect(directorio).center());
    QPlainTextEdit* memo = FrmOrganigrama->MemoInfoAdicional;
    EXPECT_EQ(memo->toPlainText(), nota);
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
}

TEST_F(TextosLargos, ATwentyMegabyteTitleStartsTheViewerUnderItsStart)
{
    const QByteArray titulo(20 << 20, 'V');
    Arrancar(Documento(titulo, "Organigrama", "Nota"));
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
    const QString visto = FrmMain->windowTitle();
    EXPECT_EQ(visto, QString(veq::kMaxWindowTitle, QLatin1Char('V')) + QChar(0x2026));
    EXPECT_EQ(FrmMain->FTituloOriginal, visto);
    // the record keeps the document's text whole
    EXPECT_EQ(FrmMain->FMemorias->DatosApp.TituloAplicacion.size(), titulo.size());
    ASSERT_EQ(FrmMain->JvNavigationPane->PageCount(), 1);

    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // the window system holds the window's title
    QTest::qWaitFor([&] { return TituloEnX(FrmMain) == visto.toUtf8(); }, 5000);
    EXPECT_EQ(TituloEnX(FrmMain), visto.toUtf8());
    EXPECT_TRUE(FrmMain->isVisible());
}
