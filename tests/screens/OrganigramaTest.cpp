// The organisation chart screen over a chart in memory and icons in a fixture
// deployment's Iconos folder.
#include "../shell/Despliegue.h"

#include "platform/ui/ImageList.h"
#include "components/dxButton.h"
#include "platform/core/Exception.h"
#include "platform/core/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmOrganigrama.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"
#include "screens/uManejoPunteros.h"
#include "tests/common/RealMouse.h"
#include "tests/db/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

using namespace veq;

namespace {

// Builds one chart node on the heap from UTF-8 texts. The caller links it through Hijos and
// Siguiente and frees the whole chart with Liberar.
TOrganigramaApp* Entrada(const char* texto, const char* icono, int id, const char* info = "")
{
    auto* e = new TOrganigramaApp;
    e->Descripcion = QString::fromUtf8(texto);
    e->Icono = QString::fromUtf8(icono);
    e->Id = id;
    e->InformacionAdicional = QString::fromUtf8(info);
    return e;
}

// Frees a chart of any depth without recursion.
void Liberar(TOrganigramaApp* raiz)
{
    // Each node's child and sibling are pushed before the node is deleted, so both links are read
    // while the node still exists. Null entries are skipped, so leaves and list ends need no
    // special case.
    std::vector<TOrganigramaApp*> pila{raiz};
    while (!pila.empty()) {
        TOrganigramaApp* e = pila.back();
        pila.pop_back();
        if (!e)
            continue;
        pila.push_back(e->Hijos);
        pila.push_back(e->Siguiente);
        delete e;
    }
}

// The fixture gives each test a temporary folder with Iconos/rojo.ico and verde.ico and the
// program path pointed into it. It also builds a five-node chart, Dirección with children A1 (with
// A11) and A2, followed by B. The screen is shown at 622 by 513.
class Organigrama : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("Iconos");
        // Two plain 16 by 16 icons, one red and one green, so a node's icon file can be told by
        // its centre pixel.
        for (const auto& [nombre, color] : {std::pair{"rojo.ico", Qt::red}, std::pair{"verde.ico", Qt::green}}) {
            QImage i(16, 16, QImage::Format_ARGB32);
            i.fill(color);
            ASSERT_TRUE(i.save(dir.filePath(QString("Iconos/") + nombre), "ICO"));
        }
        // Pointing the program path into the temporary folder makes the screen look for icons in
        // its Iconos folder.
        SetProgramFile(dir.filePath("VeqViewer"));
        // A (A1 (A11), A2), B; the icons' folders play no part
        a = Entrada("Dirección", "C:\\Viejo\\rojo.ico", 1, "Primera línea\r\nSegunda línea");
        a->Hijos = Entrada("A1", "D:/otro/verde.ico", 11, "De A1");
        a->Hijos->Hijos = Entrada("A11", "verde.ico", 111, "Hoja\nde A11");
        a->Hijos->Siguiente = Entrada("A2", "rojo.ico", 12);
        a->Siguiente = Entrada("B", "x:rojo.ico", 2, "De B");
        s.resize(622, 513);
        s.show();
    }
    void TearDown() override
    {
        // TearDown frees the chart that SetUp built and clears the program path, so later tests
        // start without either.
        Liberar(a);
        SetProgramFile(QString());
    }
    QStringList Arbol() const
    {
        // every node with its depth, in display order
        QStringList out;
        QTreeWidgetItemIterator it(s.jvTVOrganigrama);
        for (; *it; ++it) {
            int nivel = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++nivel;
            // An item with children that is collapsed gets " (cerrado)"; a leaf never does. For
            // example A11, two levels down, reads "--A11".
            out << QString(nivel, '-') + (*it)->text(0) + ((*it)->isExpanded() || (*it)->childCount() == 0 ? "" : " (cerrado)");
        }
        return out;
    }
    QStringList Archivos() const
    {
        QStringList out;
        // Follows the screen's FArchivos list, one "id icon" line per node added, so its length
        // counts the nodes that got that far.
        for (TArchivos* e = s.FArchivos; e; e = e->Siguiente)
            out << QString("%1 %2").arg(e->Id).arg(e->Icono);
        return out;
    }

    QTemporaryDir dir;
    TFrmOrganigrama s;
    TOrganigramaApp* a = nullptr;
};

} // namespace

TEST_F(Organigrama, ShowsTheChartExpandedWithOneIconAndOneEntryPerNode)
{
    // Showing the same chart twice checks that a second call replaces the tree, the entries and
    // the images instead of adding to them: all stay at five.
    for (int vez = 0; vez < 2; ++vez) {
        s.MostrarOrganigrama(a);
        EXPECT_EQ(Arbol(), QStringList({"Dirección", "-A1", "--A11", "-A2", "B"}));
        // Entries keep each icon path exactly as the chart gives it, in display order.
        EXPECT_EQ(Archivos(), QStringList({"1 C:\\Viejo\\rojo.ico", "11 D:/otro/verde.ico", "111 verde.ico",
                                           "12 rojo.ico", "2 x:rojo.ico"}));
        EXPECT_EQ(s.ImageList->Count(), 5);
    }
    // each node shows its own file's icon, from Iconos whatever the folder
    const auto color = [&](int i) { return s.ImageList->GetBitmap(i).pixelColor(8, 8); };
    EXPECT_EQ(color(0), QColor(Qt::red));
    EXPECT_EQ(color(1), QColor(Qt::green));
    EXPECT_EQ(color(4), QColor(Qt::red));
    QTreeWidgetItem* a1 = s.jvTVOrganigrama->topLevelItem(0)->child(0);
    // A1 is second in display order, so its image index is 1 in the image list.
    EXPECT_EQ(TTreeView::ImageIndex(a1), 1);
    EXPECT_FALSE(a1->icon(0).isNull());

    // no chart: an empty tree
    s.MostrarOrganigrama(nullptr);
    EXPECT_EQ(s.jvTVOrganigrama->topLevelItemCount(), 0);
    EXPECT_EQ(s.ImageList->Count(), 0);
}

TEST_F(Organigrama, TheMemoShowsTheSelectedEntrysTextAndTheFontButtonsHaveNoBounds)
{
    s.MostrarOrganigrama(a);
    const auto clic = [&](QTreeWidgetItem* n) {
        // Clicks the centre of the item's rectangle in the viewport, as a user selecting that node
        // would.
        QTest::mouseClick(s.jvTVOrganigrama->viewport(), Qt::LeftButton, {}, s.jvTVOrganigrama->visualItemRect(n).center());
    };
    QTreeWidgetItem* raiz = s.jvTVOrganigrama->topLevelItem(0);
    clic(raiz->child(0)->child(0));
    EXPECT_EQ(s.MemoInfoAdicional->toPlainText(), "Hoja\nde A11");
    clic(raiz);
    // The root's text uses a CRLF break, which the memo must show as two lines.
    EXPECT_EQ(s.MemoInfoAdicional->document()->blockCount(), 2);
    clic(raiz->child(1)); // A2 has no text
    EXPECT_EQ(s.MemoInfoAdicional->toPlainText(), "");

    // The expected values fit steps of one from 12: 12 − 15 = −3 for the tree, then −3 + 20 = 17.
    // For the memo, 12 + 2 − 1 = 13. No bound stops the counter, yet the font's point size stays
    // positive.
    for (int i = 0; i < 15; ++i)
        QTest::mouseClick(s.sbOrganigramaMenos, Qt::LeftButton);
    EXPECT_EQ(s.TamArbol(), -3);
    EXPECT_GT(s.jvTVOrganigrama->font().pointSize(), 0);
    // Grabbing forces a paint while the counter is negative.
    s.jvTVOrganigrama->grab(); // draws at the smallest size
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(s.sbOrganigramaMas, Qt::LeftButton);
    EXPECT_EQ(s.TamArbol(), 17);
    EXPECT_EQ(s.jvTVOrganigrama->font().pointSize(), 17);
    QTest::mouseClick(s.sbInfoAdicionalMas, Qt::LeftButton);
    QTest::mouseClick(s.sbInfoAdicionalMas, Qt::LeftButton);
    QTest::mouseClick(s.sbInfoAdicionalMenos, Qt::LeftButton);
    EXPECT_EQ(s.TamMemo(), 13);
    EXPECT_EQ(s.MemoInfoAdicional->font().pointSize(), 13);
    // they keep their sizes when the chart is shown again; the entry chosen
    // before is no longer selected and its text goes with it
    clic(raiz->child(0)->child(0));
    ASSERT_EQ(s.MemoInfoAdicional->toPlainText(), "Hoja\nde A11");
    s.hide();
    // The chart is shown again while the screen is hidden. The font sizes stay, no item remains
    // selected and the memo empties.
    s.MostrarOrganigrama(a);
    s.show();
    EXPECT_EQ(s.jvTVOrganigrama->font().pointSize(), 17);
    EXPECT_TRUE(s.jvTVOrganigrama->selectedItems().isEmpty());
    EXPECT_EQ(s.MemoInfoAdicional->toPlainText(), "");
    clic(s.jvTVOrganigrama->topLevelItem(1));
    EXPECT_EQ(s.MemoInfoAdicional->toPlainText(), "De B");
    // A null chart empties the memo too.
    s.MostrarOrganigrama(nullptr);
    EXPECT_EQ(s.MemoInfoAdicional->toPlainText(), "");

    QTest::mouseClick(s.BotonCerrar, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(Organigrama, AMissingIconStopsTheBuildingWithTheNodesAddedSoFar)
{
    // A2 is fourth in display order. Its missing file throws EFOpenError after Dirección, A1 and
    // A11 were added, and the nodes with children are left collapsed.
    a->Hijos->Siguiente->Icono = "C:\\Iconos\\falta.ico"; // A2
    EXPECT_THROW(s.MostrarOrganigrama(a), EFOpenError);
    EXPECT_EQ(Arbol(), QStringList({"Dirección (cerrado)", "-A1 (cerrado)", "--A11"}));
    EXPECT_EQ(Archivos().size(), 3);

    // An empty name leaves the Iconos folder itself as the path, which also fails to open. Three
    // entries again remain.
    a->Hijos->Siguiente->Icono = ""; // the folder itself
    EXPECT_THROW(s.MostrarOrganigrama(a), EFOpenError);
    EXPECT_EQ(Archivos().size(), 3);
}

// Past a thousand levels the nodes stay closed: the view lays out open
// levels recursively.
TEST_F(Organigrama, AChartFiftyThousandLevelsDeepIsBuiltShownAndFreed)
{
    // Each new node becomes the only child of the one before, making a single chain 50,000 deep.
    const int kNiveles = 50000;
    TOrganigramaApp* hondo = Entrada("Nivel 0", "rojo.ico", 0, "texto");
    TOrganigramaApp* e = hondo;
    for (int i = 1; i < kNiveles; ++i)
        e = e->Hijos = Entrada("Nivel", "verde.ico", i, "texto");
    s.MostrarOrganigrama(hondo);
    EXPECT_EQ(Archivos().size(), kNiveles);
    EXPECT_EQ(s.ImageList->Count(), kNiveles);
    QTreeWidgetItem* n = s.jvTVOrganigrama->topLevelItem(0);
    int nivel = 1, abiertos = 0;
    // Walks down the single-child chain, counting levels and open nodes. It stops at the leaf,
    // which must be level 50,000.
    while (n->childCount() == 1) {
        abiertos += n->isExpanded();
        // Only the first thousand levels may be expanded.
        EXPECT_EQ(n->isExpanded(), nivel <= 1000);
        n = n->child(0);
        ++nivel;
    }
    EXPECT_EQ(nivel, kNiveles);
    EXPECT_EQ(abiertos, 1000);
    // The whole screen is painted once with the deep tree in it.
    s.grab();
    // The five-node chart replaces the deep one before the deep one is freed, and the entry list
    // drops back to five.
    s.MostrarOrganigrama(a);
    EXPECT_EQ(Archivos().size(), 5);
    Liberar(hondo);
}

// Through the main window: the chart's action with an icon missing.
TEST(OrganigramaAccion, AMissingIconShowsTheErrorAndLeavesTheScreenHidden)
{
    // The document holds one menu item, Estructura, with action type 13, and a chart whose second
    // node names falta.ico, which the deployment does not contain.
    Despliegue d;
    d.Escribir("VeqViewer.Veq",
               "<VeqBuilder><Aplicacion><DatosAplicacion TituloAplicacion=\"Visor\">"
               "<Cabecera TituloPrincipal=\"Super\" TituloSecundario=\"Info\" Icono=\"glifo.png\"/>"
               "<DirectoriosArchivos ImagenFondo=\"fondo.png\"/>"
               "<MenuDeAplicacion><Item Descripcion=\"Organismo\" Id=\"5\" Icono=\"pagina.ico\"><SubMenu>"
               "<Item Descripcion=\"Estructura\" Id=\"51\" Icono=\"nodo.ico\"/></SubMenu></Item></MenuDeAplicacion>"
               "<AccionesMenu><A IdItem=\"51\" TipoAccion=\"13\" Categoria=\"0\" Archivo=\"\"/></AccionesMenu>"
               "<Organigrama><Nodo Descripcion=\"Directorio\" Icono=\"C:\\Veq\\nodo.ico\" Id=\"1\" ImageIndex=\"0\" "
               "InformacionAdicional=\"Conduce\"><SubMenu><Nodo Descripcion=\"Gerencia\" Icono=\"falta.ico\" Id=\"2\" "
               "ImageIndex=\"0\" InformacionAdicional=\"\"/></SubMenu></Nodo></Organigrama>"
               "</DatosAplicacion></Aplicacion></VeqBuilder>");
    // The database driver library is linked in beside the program.
    QFile::link(test::DeployFolder() + "/libDalvinex.so", d.Ruta("libDalvinex.so"));
    // A database with one table is enough for the main window to start.
    test::BuildDatabase(d.Ruta("Datos/Data.fdb"), {"create table t (n integer);"});
    MessageRecorder said;
    CrearFormularios();
    FrmMain->show();
    // Start-up must record no message. The streamed text is built only when this fails, so the
    // first entry exists whenever it is read.
    ASSERT_TRUE(said.texts().empty()) << said.texts()[0].toStdString();
    auto* arbol = FrmMain->JvNavigationPane->Page(0)->findChild<TTreeView*>();
    arbol->setCurrentItem(arbol->topLevelItem(0));
    // A double click below the nodes runs the action of the current item, the first top node.
    test::DoubleClick(arbol->viewport(), QPoint(5, arbol->viewport()->height() - 3));

    // Exactly one error dialog must name the missing icon. The screen is still the active form but
    // stays hidden, keeping the one node added before the failure and the menu item's text as
    // caption.
    ASSERT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(said.messages[0].kind, TMsgDlgType::mtError);
    EXPECT_TRUE(said.texts()[0].contains("falta.ico"));
    EXPECT_EQ(FrmMain->FFormActivo, FrmOrganigrama);
    EXPECT_FALSE(FrmOrganigrama->isVisible());
    EXPECT_EQ(FrmOrganigrama->jvTVOrganigrama->topLevelItemCount(), 1);
    EXPECT_EQ(FrmOrganigrama->JvgLabel1->text(), "Estructura");
    // Frees every form that CrearFormularios built.
    LiberarFormularios();
}
