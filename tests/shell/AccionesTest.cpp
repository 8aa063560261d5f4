// The dispatch of menu actions on the real main window, its screens and a
// fixture deployment with a real database.
#include "Despliegue.h"
#include "tests/report/PdfText.h"

#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/report/VCLReport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/JvDBLookupCombo.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmCirculares.h"
#include "screens/uFrmDatosGenerales.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmDocWords.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmExportar.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmIndicadores.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uFrmOrganigrama.h"
#include "shell/uDataModule.h"
#include "shell/uFormularios.h"
#include "shell/uFrmBienvenida.h"
#include "shell/uFrmMain.h"
#include "shell/uFrmSeleccionarCompania.h"
#include "tests/common/EscapedExceptions.h"
#include "tests/common/RealMouse.h"
#include "tests/db/DbFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Over the sample's tables: the company screens read their own columns.
const char* kEntidades =
    "insert into factividades values (1, 'Seguros generales');\n"
    "insert into ftipojuridico values (1, 'Sociedad anónima');\n"
    "insert into entidadmemorias (ciaid, entidad, actividad, tipojurid) values (120, 'ACME', 1, 1);\n"
    "insert into entidadmemorias (ciaid, entidad, actividad, tipojurid) values (150, 'Beta Seguros', 1, 1);\n"
    "insert into entidadmemorias (ciaid, entidad, actividad, tipojurid) values (100, 'Alfa', 1, 1);\n"
    "insert into entidadmemorias (ciaid, entidad, actividad, tipojurid) values (199, 'Zeta', 1, 1);\n"
    "insert into entidadmemorias (ciaid, entidad, actividad, tipojurid) values (210, 'Reaseguros Uno', 1, 1);\n"
    "insert into entidadmemorias (ciaid, entidad, actividad, tipojurid) values (99, 'Fuera', 1, 1);\n"
    "insert into DATOSINDICADORES values (1, 'Solvencia');\n"
    "insert into findicadores values (1, 'Indicadores de solvencia', 'Cobertura');\n"
    "insert into indicadores (ciaid, indicadorid, indicador1) values (120, 1, 1.5);\n"
    "insert into balancesgral values (120, 'A1', 1, 1, 'ACTIVO de ACME', 1000);\n"
    "insert into cuentasramos values (120, 'C1', 1, 1, 'Primas de ACME', 2000);\n"
    "insert into framos values (1, 'Incendio');\n"
    "insert into ramos values (120, 1, 1, 1, 'Primas', 5);\n";

// Builds one menu item element with a description and an id, and no icon.
QByteArray Item(const char* descripcion, const char* id) { return QByteArray("<Item Descripcion=\"") + descripcion + "\" Id=\"" + id + "\"/>"; }
// Builds one action entry. IdItem ties it to a menu item, TipoAccion chooses what runs, Categoria
// the company category it requires, and Archivo an optional file name.
QByteArray Accion(const char* id, const char* tipo, const char* categoria, const char* archivo = "")
{
    return QByteArray("<A IdItem=\"") + id + "\" TipoAccion=\"" + tipo + "\" Categoria=\"" + categoria +
           "\" Archivo=\"" + archivo + "\"/>";
}

// Builds the deployment document the tests rely on. Items 20 and 4 have no action, 21 and 24 carry
// types 14 and −1, and item 3 has two actions. Category 2 is defined twice and category 9 not at
// all, while category 4 (100 to 130) lies inside category 2's range. `inicio` becomes the welcome
// picture.
QByteArray Documento(const QByteArray& inicio)
{
    return "<VeqBuilder><Aplicacion><DatosAplicacion TituloAplicacion=\"Visor\">"
           "<Cabecera TituloPrincipal=\"Super\" TituloSecundario=\"Info\" Icono=\"glifo.png\"/>"
           "<DirectoriosArchivos ImagenInicio=\"" + inicio + "\" ImagenInicio2=\"inicio2.png\" ImagenFondo=\"fondo.png\"/>"
           "<MenuDeAplicacion>"
           "<Item Descripcion=\"Compa\xf1\xed" "as\" Id=\"1\" Icono=\"pagina.ico\"><SubMenu>" +
           Item("Elegir aseguradora", "11") + Item("Elegir reaseguradora", "12") + Item("Elegir chicas", "22") +
           Item("Elegir sin categor\xed" "a", "23") + Item("Balance", "13") + Item("Balance reaseguros", "14") +
           Item("Datos generales", "15") + Item("Ramos", "16") + Item("Indicadores", "17") +
           Item("Cuentas por ramo", "18") + Item("Exportar", "19") + Item("Sin acci\xf3n", "20") +
           Item("Desconocida", "21") + Item("Negativa", "24") +
           "</SubMenu></Item>"
           "<Item Descripcion=\"Documentos\" Id=\"2\" Icono=\"pagina.ico\"><SubMenu>" +
           Item("Informe", "31") + Item("Planilla", "32") + Item("Planilla vieja", "33") + Item("Foto", "34") +
           Item("Sin archivo", "35") + Item("Organigrama", "36") +
           "</SubMenu></Item>"
           "<Item Descripcion=\"Circulares\" Id=\"3\" Icono=\"pagina.ico\"/>"
           "<Item Descripcion=\"Nada\" Id=\"4\" Icono=\"pagina.ico\"/>"
           "</MenuDeAplicacion>"
           "<Aspecto><Boton Desde=\"$FFEEDD\" Hasta=\"$884422\"/></Aspecto>"
           "<AccionesMenu>" +
           Accion("1", "2", "0", "C:\\Fotos\\foto.bmp") + Accion("11", "4", "2") + Accion("12", "4", "3") +
           Accion("22", "4", "4") + Accion("23", "4", "9") + Accion("13", "6", "2") + Accion("14", "6", "3") +
           Accion("15", "5", "2") + Accion("16", "7", "2") + Accion("17", "8", "2") + Accion("18", "9", "2") +
           Accion("19", "10", "2") + Accion("21", "14", "2") + Accion("24", "-1", "2") +
           Accion("31", "0", "0", "C:\\Otros\\Informe.doc") + Accion("32", "1", "0", "falta.xls") +
           Accion("33", "11", "0", "falta.xls") + Accion("34", "2", "0", "foto.bmp") + Accion("35", "12", "0") +
           Accion("36", "13", "0") + Accion("3", "3", "0") + Accion("3", "13", "0") +
           "</AccionesMenu>"
           "<Categorias><C ID=\"2\" Descripcion=\"Aseguradoras\" CodigoDesde=\"100\" CodigoHasta=\"199\"/>"
           "<C ID=\"3\" Descripcion=\"Reaseguradoras\" CodigoDesde=\"200\" CodigoHasta=\"299\"/>"
           "<C ID=\"4\" Descripcion=\"Chicas\" CodigoDesde=\"100\" CodigoHasta=\"130\"/>"
           "<C ID=\"2\" Descripcion=\"Otra\" CodigoDesde=\"1\" CodigoHasta=\"999\"/></Categorias>"
           "</DatosAplicacion></Aplicacion></VeqBuilder>";
}

// The three warnings: one before any company was ever chosen, one after the choice was cleared,
// and one when the chosen company's category differs from the one the action requires.
const QString kAviso1 = QString::fromUtf8("Antes de ejecutar esta opción debe seleccionar una compañía");
const QString kAviso2 = QString::fromUtf8("No seleccionó ninguna compañía.");
const QString kAviso3 = QString::fromUtf8(
    "La compañía que se encuentra seleccionada es de una categoría distinta a la necesaria para ejecutar esta "
    "opción del menú");

// Crear is called by each test rather than from SetUp, so a test can choose its welcome picture.
// TearDown frees the forms it built.
class Acciones : public ::testing::Test {
protected:
    void Crear(const QByteArray& inicio = "")
    {
        // The Docs folder holds informe.DOC, whose content is no Word document, and foto.bmp. The
        // Imagenes folder gets both welcome pictures.
        QDir(d.Ruta("")).mkpath("Docs");
        d.Escribir("Docs/informe.DOC", "documento");
        QImage imagen(20, 10, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        imagen.save(d.Ruta("Docs/foto.bmp"), "BMP");
        imagen.save(d.Ruta("Imagenes/inicio1.png"), "PNG");
        imagen.save(d.Ruta("Imagenes/inicio2.png"), "PNG");
        d.Escribir("VeqViewer.Veq", Documento(inicio));
        QFile::link(veq::test::DeployFolder() + "/libDalvinex.so", d.Ruta("libDalvinex.so"));
        // The real schema plus the kEntidades rows. Company 99 lies outside every category range
        // except the second category 2.
        veq::test::BuildDatabase(d.Ruta("Datos/Data.fdb"),
                                 {veq::test::SourceText("sample/db/schema.sql"), kEntidades});
        QDir(d.Ruta("")).mkpath("Reportes");
        // Only these four templates are copied, so a report needing any other would find none.
        for (const char* plantilla : {"04.rep", "06.rep", "07.rep", "10.rep"})
            QFile::copy(veq::test::DeployFolder() + "/Reportes/" + plantilla, d.Ruta(QString("Reportes/") + plantilla));
        // Builds the main window and every screen from the document, then shows the main window.
        CrearFormularios();
        FrmMain->show();
    }
    void TearDown() override { LiberarFormularios(); }

    // Searches the trees of all pages in order for the first node with this text. It returns the
    // node and, through `arbol`, its tree, or null if no page has it.
    QTreeWidgetItem* Nodo(const QString& texto, veq::TTreeView** arbol)
    {
        for (int p = 0; p < FrmMain->JvNavigationPane->PageCount(); ++p) {
            auto* t = FrmMain->JvNavigationPane->Page(p)->findChild<veq::TTreeView*>();
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                if ((*it)->text(0) == texto) {
                    *arbol = t;
                    return *it;
                }
        }
        return nullptr;
    }
    // Selects the node, then double-clicks the tree well below its nodes as a
    // real mouse does.
    void Doble(const QString& texto)
    {
        veq::TTreeView* arbol = nullptr;
        QTreeWidgetItem* nodo = Nodo(texto, &arbol);
        ASSERT_NE(nodo, nullptr) << texto.toStdString();
        // The node's page is made active first so its tree is visible and receives the double
        // click.
        FrmMain->JvNavigationPane->SetActivePage(static_cast<veq::TJvNavPanelPage*>(arbol->parentWidget()));
        arbol->setCurrentItem(nodo);
        // The point 5 pixels in and 3 above the viewport's bottom lies below the nodes, so the
        // action comes from the current item, not from a node under the pointer.
        veq::test::DoubleClick(arbol->viewport(), QPoint(5, arbol->viewport()->height() - 3));
    }
    // Clicks the navigation pane's button for that page, which runs the page's own action.
    void Pagina(int indice) { QTest::mouseClick(FrmMain->JvNavigationPane->Button(indice), Qt::LeftButton); }
    // Sets the combo's key, then presses the accept button, as a user choosing a company would.
    void Elegir(const char* ciaId)
    {
        FrmSeleccionarCompania->JvDBLookupCombo->SetKeyValue(ciaId);
        QTest::mouseClick(FrmSeleccionarCompania->dxButton21, Qt::LeftButton);
    }
    // The screens shown in the panel.
    std::vector<QString> Visibles() const
    {
        std::vector<QString> out;
        // Only direct children of PanelAplicacion count, and only the visible ones, by object
        // name.
        for (QWidget* w : FrmMain->PanelAplicacion->findChildren<TFrmMarco*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                out.push_back(w->objectName());
        return out;
    }
    // The combo's display texts in their listed order.
    QStringList Listadas() const
    {
        QStringList out;
        for (int i = 0; i < FrmSeleccionarCompania->JvDBLookupCombo->count(); ++i)
            out << FrmSeleccionarCompania->JvDBLookupCombo->itemText(i);
        return out;
    }

    Despliegue d;
    // Records every message dialog raised during the test.
    veq::MessageRecorder r;
};

using Lista = std::vector<QString>;

} // namespace

TEST_F(Acciones, ChoosingACompanyAndOpeningItsStatements)
{
    Crear();
    // The streamed text is built only when the assertion fails, that is when at least one message
    // exists, so reading the first is in range.
    ASSERT_TRUE(r.messages.empty()) << r.messages[0].text.toStdString();

    Doble("Elegir aseguradora");
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});
    EXPECT_EQ(FrmMain->FFormActivo, FrmSeleccionarCompania);
    EXPECT_EQ(FrmSeleccionarCompania->JvgLabel1->text(), "Elegir aseguradora");
    // The document's $FFEEDD and $884422 are read with their bytes in reverse order: $FFEEDD gives
    // red DD, green EE and blue FF.
    EXPECT_EQ(FrmSeleccionarCompania->JvGradient->StartColor(), QColor(0xDD, 0xEE, 0xFF));
    EXPECT_EQ(FrmSeleccionarCompania->JvGradient->EndColor(), QColor(0x22, 0x44, 0x88));
    // The selection screen fills the contents area of the application panel.
    EXPECT_EQ(FrmSeleccionarCompania->geometry(), FrmMain->PanelAplicacion->contentsRect());
    // the first category numbered 2 gives the range, both bounds included
    EXPECT_EQ(FrmSeleccionarCompania->SQLQuery.SQL,
              QStringList{"select ciaid, entidad from entidadmemorias where ciaid >= 100 and ciaid <= 199 order by entidad"});
    // Ordered by name. Company 99 and company 210 fall outside 100 to 199 and are not listed.
    EXPECT_EQ(Listadas(), QStringList({"ACME", "Alfa", "Beta Seguros", "Zeta"}));

    Elegir("120");
    // The title is the application title, " - Compañía activa " and the chosen company's name.
    EXPECT_EQ(FrmMain->windowTitle(), QString::fromUtf8("Visor - Compañía activa ACME"));
    EXPECT_EQ(FrmMain->FCiaId, 120);
    // The category recorded is the one of the action that opened the selection, here 2.
    EXPECT_EQ(FrmMain->FCiaCategoria, 2);
    EXPECT_TRUE(Visibles().empty());

    Doble("Balance");
    EXPECT_EQ(Visibles(), Lista{"FrmEstadosContables"});
    EXPECT_EQ(FrmEstadosContables->JvgLabel1->text(), "Balance");
    Doble("Ramos");
    EXPECT_EQ(Visibles(), Lista{"FrmDatosRamos"});
    EXPECT_EQ(FrmDatosRamos->FTitulo, "Ramos");
    Doble("Exportar");
    EXPECT_EQ(Visibles(), Lista{"FrmExportar"});
    EXPECT_EQ(FrmExportar->FCiaId, 120);
    // Each of these must leave exactly one screen shown, with no warning.
    for (const char* entrada : {"Datos generales", "Indicadores", "Cuentas por ramo"}) {
        Doble(entrada);
        EXPECT_EQ(Visibles().size(), 1u) << entrada;
    }
    EXPECT_TRUE(r.messages.empty());

    // another category: the third warning, and the panel is left empty
    Doble("Balance reaseguros");
    EXPECT_EQ(r.texts(), Lista{kAviso3});
    // A warning with an OK button only.
    EXPECT_EQ(r.messages[0].kind, veq::TMsgDlgType::mtWarning);
    EXPECT_EQ(r.messages[0].buttons, unsigned(veq::mbOK));
    EXPECT_TRUE(Visibles().empty());

    // a document ends the selection
    r.clear();
    Doble("Informe");
    r.clear(); // the fixture's document is no Word file: its error is not the point here
    EXPECT_EQ(FrmMain->windowTitle(), "Visor");
    // Opening a document sets the id and category to −1 and restores the plain title, so the next
    // company action gets the second warning.
    EXPECT_EQ(FrmMain->FCiaId, -1);
    EXPECT_EQ(FrmMain->FCiaCategoria, -1);
    Doble("Balance");
    EXPECT_EQ(r.texts(), Lista{kAviso2});
    EXPECT_TRUE(Visibles().empty());
}

TEST_F(Acciones, BeforeAnyChoiceTheFirstWarningAfterAClearTheSecond)
{
    Crear();
    Doble("Elegir aseguradora");
    // With the selection still open and nothing chosen, the id is 0, which gives the first
    // warning. A cleared choice is −1, which gives the second.
    Doble("Datos generales");
    EXPECT_EQ(r.texts(), Lista{kAviso1});
    EXPECT_TRUE(Visibles().empty()); // closed before the check
    EXPECT_EQ(FrmMain->FCiaId, 0);

    r.clear();
    // Switching to page 2 runs the Circulares action.
    Pagina(2);
    EXPECT_EQ(Visibles(), Lista{"FrmCirculares"}); // the first of the page's two actions
    EXPECT_EQ(FrmCirculares->JvgLabel1->text(), "Circulares");
    // After the Circulares action the choice counts as cleared, so the second warning follows.
    Doble("Datos generales");
    EXPECT_EQ(r.texts(), Lista{kAviso2});
}

TEST_F(Acciones, NoActionChangesNothingAndAnUnknownTypeOnlyCloses)
{
    Crear();
    Doble("Elegir aseguradora");
    // An item without an action, or a page whose item has none, leaves the selection screen shown.
    Doble("Sin acci\xc3\xb3n");
    Pagina(3); // a page without an action
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});
    // Types 14 and −1 open no screen, yet every screen is still closed, so the panel ends up
    // empty.
    for (const char* entrada : {"Desconocida", "Negativa"}) {
        Doble("Elegir aseguradora");
        Doble(entrada);
        EXPECT_TRUE(Visibles().empty()) << entrada;
    }
    // a tree without a selected node does nothing
    Doble("Elegir aseguradora");
    auto* arbol = FrmMain->JvNavigationPane->Page(0)->findChild<veq::TTreeView*>();
    // With no current item, a double click below the nodes runs nothing and records no message.
    arbol->setCurrentItem(nullptr);
    veq::test::DoubleClick(arbol->viewport(), QPoint(5, arbol->viewport()->height() - 3));
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});
    EXPECT_TRUE(r.messages.empty());
}

TEST_F(Acciones, ADoubleClickBesideTheNodesOfATreeWithoutSelectionRunsNothing)
{
    Crear();
    FrmMain->activateWindow();
    // The window must be active so that real mouse clicks and focus changes reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrmMain));
    // The user picks a node of the first page with the mouse, then changes pages:
    // the focus passes to the next page's tree, which selects none of its nodes.
    veq::TTreeView* primero = nullptr;
    QTreeWidgetItem* nodo = Nodo("Elegir aseguradora", &primero);
    ASSERT_NE(nodo, nullptr);
    const QPoint enNodo = primero->visualItemRect(nodo).center();
    veq::test::Click(primero->viewport(), enNodo);
    // A click and then a double click on the node itself runs its action, as a user would.
    veq::test::DoubleClick(primero->viewport(), enNodo);
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});
    Pagina(1);
    auto* segundo = FrmMain->JvNavigationPane->Page(1)->findChild<veq::TTreeView*>();
    ASSERT_TRUE(segundo->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), segundo);
    EXPECT_TRUE(segundo->selectedItems().isEmpty());
    // With focus on the new tree and nothing selected, a double click beside the nodes must run
    // nothing and must not select a node.
    veq::test::DoubleClick(segundo->viewport(), QPoint(5, segundo->viewport()->height() - 3));
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});
    EXPECT_EQ(segundo->Selected(), nullptr);
    EXPECT_TRUE(r.messages.empty());

    // Once a node is chosen a double click anywhere in the tree runs its
    // action; a single click beside the nodes keeps it chosen.
    QTreeWidgetItem* foto = Nodo("Foto", &segundo);
    veq::test::Click(segundo->viewport(), segundo->visualItemRect(foto).center());
    // A single click below the nodes keeps Foto selected and runs nothing.
    veq::test::Click(segundo->viewport(), QPoint(5, segundo->viewport()->height() - 3));
    EXPECT_EQ(segundo->Selected(), foto);
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});
    // Now the double click beside the nodes runs Foto's action.
    veq::test::DoubleClick(segundo->viewport(), QPoint(5, segundo->viewport()->height() - 3));
    EXPECT_EQ(Visibles(), Lista{"FrmMostrarImagen"});
}

TEST_F(Acciones, EveryScreenIsAskedToCloseInOrderOnEveryAction)
{
    Crear();
    // Records the object name of every widget that receives a Close event, in arrival order, and
    // never stops the event.
    struct Registro : QObject {
        std::vector<QString> cerradas;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                cerradas.push_back(o->objectName());
            return false;
        }
    } registro;
    // The filter watches all twelve screens.
    for (QWidget* w : std::initializer_list<QWidget*>{FrmDocWordsInt, FrmExcel, FrmMostrarImagen, FrmCirculares,
                                                      FrmSeleccionarCompania, FrmDatosGenerales, FrmEstadosContables,
                                                      FrmDatosRamos, FrmIndicadores, FrmExportar, FrmDocWords,
                                                      FrmOrganigrama})
        w->installEventFilter(&registro);
    // The expected order differs from the order of installation, so it reflects the order in which
    // the dispatcher closes the screens.
    const Lista orden{"FrmSeleccionarCompania", "FrmOrganigrama", "FrmIndicadores", "FrmMostrarImagen",
                      "FrmEstadosContables", "FrmDatosRamos", "FrmDatosGenerales", "FrmExcel",
                      "FrmDocWords", "FrmDocWordsInt", "FrmExportar", "FrmCirculares"};
    Doble("Datos generales"); // refused, yet everything was asked first
    EXPECT_EQ(registro.cerradas, orden);
    registro.cerradas.clear();
    // An unknown type still asks every screen to close, in the same order.
    Doble("Desconocida");
    EXPECT_EQ(registro.cerradas, orden);
}

TEST_F(Acciones, DocumentsComeFromTheDocsFolderByTheirFileName)
{
    Crear();
    // The expected paths join the program folder directly to "Docs/", so ProgramFolder ends with a
    // separator.
    const QString docs = veq::ProgramFolder() + "Docs/";
    const struct {
        const char* entrada;
        const char* pantalla;
        QString mensaje;
    } cases[] = {
        // C:\Otros\Informe.doc, found whatever its letter case, and loaded: its text is no Word document
        {"Informe", "FrmDocWordsInt", QString::fromUtf8("El archivo \"") + docs + QString::fromUtf8("informe.DOC\" no es un documento de Word válido.")},
        {"Planilla", "FrmExcel", "El archivo " + docs + "falta.xls no existe"},
        {"Planilla vieja", "FrmExcel", "El archivo " + docs + "falta.xls no existe"},
        {"Sin archivo", "FrmDocWords", "El archivo " + docs + " no existe"},
        {"Foto", "FrmMostrarImagen", ""}, // loaded without the check
        {"Organigrama", "FrmOrganigrama", ""},
    };
    // Company 150 is chosen each round, so the −1 afterwards shows that every document action
    // clears the choice.
    for (const auto& c : cases) {
        r.clear();
        Doble("Elegir aseguradora");
        Elegir("150");
        Doble(c.entrada);
        EXPECT_EQ(Visibles(), Lista{c.pantalla}) << c.entrada;
        EXPECT_EQ(r.texts(), c.mensaje.isEmpty() ? Lista{} : Lista{c.mensaje}) << c.entrada;
        EXPECT_EQ(FrmMain->FCiaId, -1) << c.entrada;
        EXPECT_EQ(FrmMain->windowTitle(), "Visor") << c.entrada;
        // a failed load keeps the loading title
        EXPECT_EQ(FrmMain->FFormActivo->findChild<QLabel*>("JvgLabel1")->text(),
                  c.entrada == QLatin1String("Informe") ? QStringLiteral("Cargando documento...") : QString(c.entrada));
    }
    // The organisation chart exposes a gradient named JvGradient1, and it takes the document's
    // button colours like the other screens.
    EXPECT_EQ(FrmOrganigrama->JvGradient->objectName(), "JvGradient1");
    EXPECT_EQ(FrmOrganigrama->JvGradient->StartColor(), QColor(0xDD, 0xEE, 0xFF));
}

TEST_F(Acciones, TheSelectionKeepsAChosenCompanyThatIsStillListed)
{
    Crear();
    // nothing chosen: the conversion error, and nothing changes
    Doble("Elegir aseguradora");
    // With nothing chosen, the empty key fails integer conversion and is shown as an error. The
    // id, category and title keep their starting values.
    QTest::mouseClick(FrmSeleccionarCompania->dxButton21, Qt::LeftButton);
    EXPECT_EQ(r.texts(), Lista{"'' is not a valid integer value"});
    EXPECT_EQ(r.messages[0].kind, veq::TMsgDlgType::mtError);
    EXPECT_EQ(FrmMain->windowTitle(), "Visor");
    EXPECT_EQ(FrmMain->FCiaId, 0);
    EXPECT_EQ(FrmMain->FCiaCategoria, 0);
    EXPECT_EQ(Visibles(), Lista{"FrmSeleccionarCompania"});

    Elegir("120");
    Doble("Elegir chicas"); // 100 to 130 still lists ACME
    EXPECT_EQ(Listadas(), QStringList({"ACME", "Alfa"}));
    // ACME is still listed, so the combo keeps showing it, and accepting records category 4.
    EXPECT_EQ(FrmSeleccionarCompania->JvDBLookupCombo->DisplayValue(), "ACME");
    QTest::mouseClick(FrmSeleccionarCompania->dxButton21, Qt::LeftButton);
    EXPECT_EQ(FrmMain->FCiaCategoria, 4);
    EXPECT_EQ(FrmMain->FCiaId, 120);

    // an unknown category keeps the last range and records its own number
    Doble("Elegir sin categor\xc3\xad" "a");
    EXPECT_EQ(Listadas(), QStringList({"ACME", "Alfa"}));
    QTest::mouseClick(FrmSeleccionarCompania->dxButton21, Qt::LeftButton);
    // Category 9 is recorded even though no such category exists.
    EXPECT_EQ(FrmMain->FCiaCategoria, 9);

    Doble("Elegir reaseguradora"); // 200 to 299: ACME is gone
    EXPECT_EQ(Listadas(), QStringList({"Reaseguros Uno"}));
    // ACME is outside 200 to 299, so the combo's key is cleared.
    EXPECT_EQ(FrmSeleccionarCompania->JvDBLookupCombo->KeyValue(), "");
    Elegir("210");
    EXPECT_EQ(FrmMain->windowTitle(), QString::fromUtf8("Visor - Compañía activa Reaseguros Uno"));
    Doble("Balance");
    // Balance requires category 2, but Reaseguros Uno was chosen under category 3.
    EXPECT_EQ(r.texts().back(), kAviso3);
}

TEST_F(Acciones, ClosingTheWelcomeScreenRunsTheActivePagesAction)
{
    // The welcome picture is given with a folder, yet Imagenes/inicio1.png is what exists.
    Crear("C:\\Veq\\inicio1.png");
    ASSERT_NE(FrmBienvenida, nullptr);
    EXPECT_TRUE(FrmBienvenida->isVisible());
    EXPECT_TRUE(Visibles().empty());
    QTest::mouseClick(FrmBienvenida->Image, Qt::LeftButton);
    // The first click keeps the welcome screen up. The failing test below shows it then loads the
    // second picture.
    EXPECT_TRUE(FrmBienvenida->isVisible());
    QTest::mouseClick(FrmBienvenida->Image, Qt::LeftButton);
    EXPECT_FALSE(FrmBienvenida->isVisible());
    // Closing the welcome screen runs page 0's action, item 1's picture, with the item's text as
    // caption.
    EXPECT_EQ(Visibles(), Lista{"FrmMostrarImagen"});
    EXPECT_EQ(FrmMostrarImagen->JvgLabel1->text(), QString::fromUtf8("Compañías"));
    EXPECT_TRUE(r.messages.empty());
}

// A detached copy of the data by line keeps showing the company it was made
// for; its charts name that company, not the one selected since.
TEST_F(Acciones, ADetachedCopysChartNamesItsOwnCompanyAfterAnotherIsSelected)
{
    Crear();
    // Clicks the centre of the outlook bar button with that caption. Nothing happens if no button
    // has it.
    const auto ramo = [](TFrmDatosRamos* p, const QString& nombre) {
        const veq::TJvOutlookBarButtons& b = p->JvOutlookBar1->Page(0)->Buttons();
        for (int i = 0; i < b.Count(); ++i)
            if (b[i]->Caption() == nombre)
                QTest::mouseClick(p->JvOutlookBar1, Qt::LeftButton, {}, p->JvOutlookBar1->ButtonRect(i).center());
    };
    // the header of the pie chart of the copy's first concept
    const auto cabecera = [](TFrmDatosRamos* p) -> std::string {
        veq::TTreeView* t = p->tvConcetos;
        if (t->topLevelItemCount() == 0)
            return "no concepts";
        // Selects the first concept, then queues a timer that reads the chart's caption, or
        // another modal window's name, and closes it with Esc. Triggering Graficar1 then runs that
        // modal window. The result stays "no chart" if none comes up.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->topLevelItem(0)).center());
        QString texto = "no chart";
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                texto = modal == FrmGrafico ? FrmGrafico->JvgLabel1->text() : modal->objectName();
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        p->Graficar1->trigger();
        return texto.toStdString();
    };

    Doble("Elegir aseguradora");
    Elegir("120");
    Doble("Ramos");
    ASSERT_EQ(Visibles(), Lista{"FrmDatosRamos"});
    ramo(FrmDatosRamos, "Incendio");
    EXPECT_EQ(cabecera(FrmDatosRamos), "ACME");
    // SpeedButton makes a detached copy, which Copias() lists.
    QTest::mouseClick(FrmDatosRamos->SpeedButton, Qt::LeftButton);
    ASSERT_EQ(TFrmDatosRamos::Copias().size(), 1u);
    TFrmDatosRamos* copia = TFrmDatosRamos::Copias()[0];

    Doble("Elegir aseguradora");
    // Beta Seguros becomes the chosen company while the copy stays open.
    Elegir("150");
    ASSERT_EQ(FrmMain->windowTitle(), QString::fromUtf8("Visor - Compañía activa Beta Seguros"));
    ASSERT_TRUE(copia->isVisible());
    ramo(copia, "Incendio");
    EXPECT_EQ(cabecera(copia), "ACME");
    // The copy's own title still names ACME after the switch.
    EXPECT_EQ(copia->windowTitle(), QString::fromUtf8("Datos por Ramo - Compañía activa ACME"));
    // a copy of the copy, made after the switch, is ACME's too
    QTest::mouseClick(copia->SpeedButton, Qt::LeftButton);
    ASSERT_EQ(TFrmDatosRamos::Copias().size(), 2u);
    TFrmDatosRamos* segunda = TFrmDatosRamos::Copias()[1];
    EXPECT_EQ(segunda->windowTitle(), QString::fromUtf8("Datos por Ramo - Compañía activa ACME"));
    ramo(segunda, "Incendio");
    EXPECT_EQ(cabecera(segunda), "ACME");
    // The first message is read only when the list is not empty.
    EXPECT_TRUE(r.messages.empty()) << r.messages[0].text.toStdString();
}

TEST_F(Acciones, PrintButtonsShowTheirReportForTheSelectedCompany)
{
    Crear();
    Doble("Elegir aseguradora");
    Elegir("120");
    const struct {
        const char* entrada;
        TFrmMarco* pantalla;
        const char* plantilla;
        const char* titulo;
        const char* dato; // of company 120 only
    } cases[] = {
        {"Balance", FrmEstadosContables, "07.rep", "Estados contables - Balance general", "ACTIVO de ACME"},
        {"Cuentas por ramo", FrmEstadosContables, "10.rep", "Cuentas por ramo", "Primas de ACME"},
        {"Datos generales", FrmDatosGenerales, "06.rep", "Datos generales de la compa\xc3\xb1\xc3\xad" "a", "ACME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entrada);
        Doble(c.entrada);
        // The recorder collects the preview runs started while it exists. Creating it per case
        // leaves exactly this case's run.
        veq::ReportPreviewRecorder preview;
        QTest::mouseClick(c.pantalla->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(preview.runs.size(), 1u);
        const veq::TReportRun& run = preview.runs[0];
        EXPECT_EQ(run.Title, "Reportes Veq");
        EXPECT_EQ(run.Filename, veq::ProgramFolder() + "Reportes/" + c.plantilla);
        // The only report parameter is the chosen company, 120.
        EXPECT_EQ(run.Params, std::vector<int32_t>{120});
        // The PDF's text must contain the report title and a value belonging to company 120 alone.
        const QString texto = PdfPages(run.Pdf).join('\n');
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dato))) << texto.toStdString();
    }
    Pagina(2);
    veq::ReportPreviewRecorder preview;
    QTest::mouseClick(FrmCirculares->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(preview.runs.size(), 1u);
    EXPECT_EQ(preview.runs[0].Filename, veq::ProgramFolder() + "Reportes/04.rep");
    // The Circulares report takes no company parameter.
    EXPECT_TRUE(preview.runs[0].Params.empty());
    EXPECT_TRUE(PdfPages(preview.runs[0].Pdf).join('\n').contains("Circulares"));
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
}

TEST_F(Acciones, AListThatCannotBeReadLeavesTheSelectionUnshown)
{
    Crear();
    // Pointing the connection at a file that does not exist makes the company list fail to load.
    DataModuleVeq->SQLConnection.Close();
    DataModuleVeq->SQLConnection.SetParamValue("Database", d.Ruta("Datos/no-esta.fdb"));
    Doble("Elegir aseguradora");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].kind, veq::TMsgDlgType::mtError);
    EXPECT_TRUE(Visibles().empty());
    // The selection screen is still recorded as the active form, though it is not shown.
    EXPECT_EQ(FrmMain->FFormActivo, FrmSeleccionarCompania);
}

TEST_F(Acciones, AFailingActionShowsTheErrorDialogWithoutTheErrorCrossingQt)
{
    // The user's own clicks on the four handlers that fail on a bad deployment:
    // each error is shown by the handler's guard; none reaches the event loop.
    Crear("inicio1.png");
    // Removing the second welcome picture and the Circulares template makes two of the handlers
    // fail.
    d.Borrar("Imagenes/inicio2.png");
    d.Borrar("Reportes/04.rep");
    veq::ReportPreviewRecorder preview; // a report that did run shows no dialog
    const QString reportes = veq::ProgramFolder() + "Reportes/";
    // The count of exceptions that reached the application's notify is compared after each case
    // and must not grow.
    const int antes = veq::test::ExceptionsThroughNotify();
    const struct {
        const char* paso;
        std::function<void()> hacer;
        QString mensaje; // empty: the engine's own text, naming the file
    } cases[] = {
        {"welcome picture", [] { QTest::mouseClick(FrmBienvenida->Image, Qt::LeftButton); },
         "No se puede abrir el archivo \"" + d.Ruta("Imagenes/inicio2.png") + "\". El archivo no existe."},
        {"assign without a company",
         [this] {
             QTest::mouseClick(FrmBienvenida->Image, Qt::LeftButton); // closes it
             Doble("Elegir aseguradora");
             QTest::mouseClick(FrmSeleccionarCompania->dxButton21, Qt::LeftButton);
         },
         "'' is not a valid integer value"},
        {"print without its template",
         [this] {
             Pagina(2);
             QTest::mouseClick(FrmCirculares->SpeedButton2, Qt::LeftButton);
         },
         "No se encuentra la plantilla de informe \"" + reportes + "04.rep\""},
        {"company list without its database",
         [this] {
             DataModuleVeq->SQLConnection.Close();
             DataModuleVeq->SQLConnection.SetParamValue("Database", d.Ruta("Datos/no-esta.fdb"));
             // The connection is broken only in this last case, so the cases before it still reach
             // the database.
             Doble("Elegir aseguradora");
         },
         ""},
    };
    for (const auto& c : cases) {
        r.clear();
        c.hacer();
        // Each case must end in exactly one error dialog titled with the application's name.
        ASSERT_EQ(r.messages.size(), 1u) << c.paso;
        EXPECT_EQ(r.messages[0].kind, veq::TMsgDlgType::mtError) << c.paso;
        EXPECT_EQ(r.messages[0].title, QCoreApplication::applicationName()) << c.paso;
        // For the database failure the text comes from the database engine, so only the file name
        // is checked.
        if (c.mensaje.isEmpty())
            EXPECT_TRUE(r.messages[0].text.contains("no-esta.fdb")) << r.messages[0].text.toStdString();
        else
            EXPECT_EQ(r.messages[0].text, c.mensaje) << c.paso;
        EXPECT_EQ(veq::test::ExceptionsThroughNotify(), antes) << c.paso;
    }
}
