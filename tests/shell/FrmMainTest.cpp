/*
 * Drives the main window against small deployments from Despliegue and, last, against the sample
 * deployment in the build folder. Each test writes or removes files, creates TFrmMain while a
 * message recorder is in place, and inspects what the constructor built: header, background,
 * navigation pages and trees, style colours, help texts and menu actions. Start-up is a chain of
 * steps where a failing one shows a message and stops the rest. Tests therefore check both the
 * messages and what earlier steps left. The global FrmMain is set while a window lives and cleared
 * when it goes.
 */
#include "Despliegue.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/JvgWizardHeader.h"
#include "platform/ui/TreeView.h"
#include "shell/uDataModule.h"
#include "shell/uFrmBienvenida.h"
#include "shell/uFrmMain.h"
#include "shell/uLectorVeq.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tree a navigation page hosts, or null if it has none; findChild searches all descendants of
// the page.
veq::TTreeView* Arbol(TFrmMain& f, int pagina)
{
    return f.JvNavigationPane->Page(pagina)->findChild<veq::TTreeView*>();
}

// The texts of the recorded messages, in the order they were shown.
std::vector<QString> Textos(const veq::MessageRecorder& r) { return r.texts(); }

} // namespace

TEST(FrmMain, StartUpBuildsHeaderBackgroundAndPages)
{
    Despliegue d;
    // Created twice in one process: nothing of the first run stays behind.
    for (int vez = 0; vez < 2; ++vez) {
        // A new recorder each round, so each window's messages are counted apart.
        veq::MessageRecorder r;
        auto f = std::make_unique<TFrmMain>();
        // The first message is printed to explain a failure, or nothing when there is none.
        EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
        EXPECT_EQ(FrmMain, f.get());
        EXPECT_EQ(f->windowTitle(), "Visor Veq");
        EXPECT_EQ(f->FTituloOriginal, "Visor Veq");
        EXPECT_EQ(f->FCiaId, 0);
        EXPECT_EQ(f->FCiaCategoria, 0);
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(FrmBienvenida, nullptr); // a start image of blanks: no welcome window

        // Gradient header: titles, fonts, glyph, and the gradient from BotonHasta to BotonDesde.
        EXPECT_FALSE(f->JvgWizardHeader->isHidden());
        // With a blank header value the picture header stays hidden and the gradient header shows.
        EXPECT_TRUE(f->ImageHeader->isHidden());
        EXPECT_EQ(f->JvgWizardHeader->Captions(), QStringList{"Superintendencia"});
        EXPECT_EQ(f->JvgWizardHeader->Comments(), QStringList{QString::fromUtf8("Información pública")});
        EXPECT_EQ(f->JvgWizardHeader->CaptionFont().family(), "Verdana");
        EXPECT_EQ(f->JvgWizardHeader->CaptionFont().pointSize(), 14);
        EXPECT_EQ(f->JvgWizardHeader->CommentFont().family(), "Tahoma");
        EXPECT_EQ(f->JvgWizardHeader->CommentFont().pointSize(), 9);
        // Boton Hasta $884422 with its bytes reversed gives 22,44,88 as FromColor, and Desde
        // $FFEEDD gives DD,EE,FF as ToColor.
        EXPECT_EQ(f->JvgWizardHeader->Gradient().FromColor, QColor(0x22, 0x44, 0x88));
        EXPECT_EQ(f->JvgWizardHeader->Gradient().ToColor, QColor(0xDD, 0xEE, 0xFF));
        // The glyph is the 32 by 32 picture from Imagenes, though the document names it as
        // ..\glifo.png.
        EXPECT_EQ(f->JvgWizardHeader->Glyph().size(), QSize(32, 32));
        // The folders of the configured value play no part.
        EXPECT_EQ(f->ImageFondo->Picture().size(), QSize(64, 48));

        const veq::TNavPaneColors& c = f->JvNavPaneStyleManager->Colors();
        EXPECT_EQ(c.ButtonColorFrom, QColor(0xDD, 0xEE, 0xFF));
        // BotonHotTrack Hasta $0088FF reversed is FF,88,00.
        EXPECT_EQ(c.ButtonHotColorTo, QColor(0xFF, 0x88, 0x00));
        EXPECT_EQ(c.ButtonSelectedColorFrom, QColor(0xFF, 0xAA, 0x00));
        EXPECT_EQ(c.HeaderColorFrom, QColor(0x00, 0x33, 0x66)); // CabeceraPanel wins over Cabecera
        EXPECT_EQ(c.HeaderColorTo, QColor(0x33, 0x66, 0x99));
        EXPECT_EQ(c.SplitterColorTo, QColor(0x66, 0x66, 0x66));
        // The splitter widget takes Splitter Desde, while the style manager keeps its Hasta.
        EXPECT_EQ(f->JvOutlookSplitter1->ColorFrom(), QColor(0xCC, 0xCC, 0xCC));
        EXPECT_EQ(c.ButtonSeparatorColor, QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(c.FrameColor, QColor(0x40, 0x40, 0x40));
        const veq::TNavPaneFonts& fonts = f->JvNavPaneStyleManager->Fonts();
        EXPECT_EQ(fonts.NavPanelFont.Font.family(), "Tahoma");
        EXPECT_EQ(fonts.NavPanelHotTrackFont.Font.pointSize(), 10);
        EXPECT_EQ(fonts.HeaderFont.Font.family(), "Verdana");

        // Pages: icon of the page, then its nodes depth first, then the next page.
        ASSERT_EQ(f->JvNavigationPane->PageCount(), 2);
        veq::TJvNavPanelPage* p0 = f->JvNavigationPane->Page(0);
        EXPECT_EQ(p0->Caption(), QString::fromUtf8("Compañías"));
        // Tag holds the menu entry's Id, 1 for the first page.
        EXPECT_EQ(p0->Tag, 1);
        EXPECT_EQ(p0->ImageIndex, 0);
        EXPECT_EQ(f->JvNavigationPane->ActivePage(), p0);
        // Indices are handed out in reading order: page 0's icon gets 0, Aseguradoras 1, and Vida
        // none since its file is missing. Reaseguradoras gets 2 and page 1 gets 3.
        EXPECT_EQ(f->JvNavigationPane->Page(1)->ImageIndex, 3);
        // Four entries, because the missing icon takes no slot.
        EXPECT_EQ(f->ImageList->Count(), 4);

        veq::TTreeView* t0 = Arbol(*f, 0);
        ASSERT_NE(t0, nullptr);
        EXPECT_EQ(t0->font().family(), "Tahoma");
        ASSERT_EQ(t0->topLevelItemCount(), 2);
        QTreeWidgetItem* aseg = t0->topLevelItem(0);
        EXPECT_EQ(aseg->text(0), "Aseguradoras");
        EXPECT_EQ(veq::TTreeView::ImageIndex(aseg), 1);
        // Each node's data points at its own menu entry, here the first child of page 0's entry.
        EXPECT_EQ(static_cast<TMenuApp*>(veq::TTreeView::Data(aseg)), f->FMemorias->Menu->Hijos);
        ASSERT_EQ(aseg->childCount(), 1);
        EXPECT_EQ(veq::TTreeView::ImageIndex(aseg->child(0)), -1); // missing node icon
        {
            // a blank image in its place, so its text lines up with its siblings'
            const QImage blank = aseg->child(0)->icon(0).pixmap(16, 16).toImage();
            EXPECT_EQ(blank.size(), QSize(16, 16));
            // The blank image is fully transparent at its centre.
            EXPECT_EQ(blank.pixelColor(8, 8).alpha(), 0);
        }
        EXPECT_EQ(veq::TTreeView::ImageIndex(t0->topLevelItem(1)), 2); // same file again: its own image
        // ... and the picture read the first time: each file is read once, and
        // the nodes of one picture show one icon
        EXPECT_EQ(f->ImageList->GetBitmap(2).cacheKey(), f->ImageList->GetBitmap(1).cacheKey());
        // Page icons share a picture too: page 1's bare pagina.ico reuses the one page 0 named
        // with a full path, while nodo.ico differs from it.
        EXPECT_EQ(f->ImageList->GetBitmap(3).cacheKey(), f->ImageList->GetBitmap(0).cacheKey());
        EXPECT_NE(f->ImageList->GetBitmap(1).cacheKey(), f->ImageList->GetBitmap(0).cacheKey());
        // The tree items themselves carry icons with the same cache key.
        EXPECT_EQ(t0->topLevelItem(1)->icon(0).cacheKey(), aseg->icon(0).cacheKey());

        // A page without children has an empty tree in BotonDesde.
        veq::TTreeView* t1 = Arbol(*f, 1);
        ASSERT_NE(t1, nullptr);
        EXPECT_EQ(t1->topLevelItemCount(), 0);
        EXPECT_EQ(t1->palette().color(QPalette::Base), QColor(0xDD, 0xEE, 0xFF));
    }
    // Each unique_ptr destroyed its window at the end of its round, and destruction cleared
    // FrmMain.
    EXPECT_EQ(FrmMain, nullptr);
}

TEST(FrmMain, HeaderImageReplacesTheGradientHeader)
{
    Despliegue d;
    // A header value that names a picture replaces the gradient. Another folder and lower case
    // still load Imagenes/Cabecera.PNG, 50 pixels high.
    d.Escribir("VeqViewer.Veq", Despliegue::Veq(Despliegue::Directorios("fondo.png", "D:\\otra\\cabecera.png")));
    veq::MessageRecorder r;
    TFrmMain f;
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(f.JvgWizardHeader->isHidden());
    EXPECT_FALSE(f.ImageHeader->isHidden());
    EXPECT_EQ(f.ImageHeader->height(), 50);
    // The hidden gradient header is left without titles or glyph.
    EXPECT_TRUE(f.JvgWizardHeader->Captions().isEmpty());
    EXPECT_TRUE(f.JvgWizardHeader->Glyph().isNull());
    EXPECT_EQ(f.JvNavigationPane->PageCount(), 2);
}

// A failing step ends the creation there; the window keeps what came before.
TEST(FrmMain, FailingStepsShowTheirErrorAndStop)
{
    // Page Dos names a missing icon: page Uno is built before it, so one page remains when the
    // step stops.
    const QByteArray menuSinIcono = "<MenuDeAplicacion><P Descripcion=\"Uno\" Icono=\"pagina.ico\"/>"
                                    "<P Descripcion=\"Dos\" Icono=\"no-esta.ico\"><SubMenu><N Descripcion=\"x\"/>"
                                    "</SubMenu></P><P Descripcion=\"Tres\" Icono=\"pagina.ico\"/></MenuDeAplicacion>";
    // falso.ico holds PNG bytes, so the first page's icon fails and no page remains.
    const QByteArray menuIconoFalso = "<MenuDeAplicacion><P Descripcion=\"Uno\" Icono=\"falso.ico\"/></MenuDeAplicacion>";
    // Here the page is built and only its node's icon fails, which leaves one page.
    const QByteArray menuNodoFalso = "<MenuDeAplicacion><P Descripcion=\"Uno\" Icono=\"pagina.ico\"><SubMenu>"
                                     "<N Descripcion=\"x\" Icono=\"falso.ico\"/></SubMenu></P></MenuDeAplicacion>";
    const QString noVeq = "El archivo seleccionado no es un documento Veq válido";
    // The title column tells how far start-up got. Background and icon failures keep Visor Veq,
    // while documents that fail to read leave it empty. Colours are applied only in the icon
    // cases, so the style step comes after the background and before the pages.
    const struct {
        const char* caso;
        QByteArray veq; // empty: no file at all
        std::vector<QString> mensajes; // substrings, in order
        QString titulo;
        int paginas;
        bool colores; // the style manager took the document's colours
    } casos[] = {
        {"fondo en blanco", Despliegue::Veq(Despliegue::Directorios("   ")), {"Imagenes/"}, "Visor Veq", 0, false},
        {"fondo fuera de Imagenes", Despliegue::Veq(Despliegue::Directorios("..\\..\\secreto.png")),
         {"Imagenes/secreto.png"}, "Visor Veq", 0, false},
        {"fondo que es la carpeta de arriba", Despliegue::Veq(Despliegue::Directorios("..")), {"Imagenes/.."},
         "Visor Veq", 0, false},
        {"icono de página que falta", Despliegue::Veq(Despliegue::Directorios(), menuSinIcono),
         {"Iconos/no-esta.ico"}, "Visor Veq", 1, true},
        {"icono de página que no es icono", Despliegue::Veq(Despliegue::Directorios(), menuIconoFalso),
         {"falso.ico"}, "Visor Veq", 0, true},
        {"icono de nodo que no es icono", Despliegue::Veq(Despliegue::Directorios(), menuNodoFalso),
         {"falso.ico"}, "Visor Veq", 1, true},
        {"documento mal formado", "<VeqBuilder><Aplicacion></VeqBuilder>", {"XML"}, "", 0, false},
        {"documento con BOM", "\xEF\xBB\xBF" + Despliegue::Veq(), {"XML"}, "", 0, false},
        {"texto tras la raíz", Despliegue::Veq() + "fin", {"tras el elemento raíz"}, "", 0, false},
        {"menú de 50.000 niveles", Despliegue::Veq(Despliegue::Directorios(), Despliegue::Anidado("MenuDeAplicacion", 50000)),
         {QString::fromUtf8("El menú del documento Veq tiene más de 100 niveles anidados")}, "", 0, false},
        {"sin documento", QByteArray(), {"VeqViewer.Veq"}, "", 0, false},
        // Not a Veq document: the box, then the empty record reaches the glyph step.
        {"raíz en otra letra", "<veqbuilder/>", {noVeq, "Imagenes/"}, "", 0, false},
        {"documento vacío", "", {noVeq, "Imagenes/"}, "", 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Despliegue d;
        // isNull rather than isEmpty: the empty-document case writes an empty file, while a null
        // array removes the file.
        if (c.veq.isNull())
            d.Borrar("VeqViewer.Veq");
        else
            d.Escribir("VeqViewer.Veq", c.veq);
        veq::MessageRecorder r;
        TFrmMain f;
        const std::vector<QString> textos = Textos(r);
        // The count must match exactly. A non-Veq root gives two messages.
        ASSERT_EQ(textos.size(), c.mensajes.size());
        for (size_t i = 0; i < textos.size(); ++i)
            EXPECT_TRUE(textos[i].contains(c.mensajes[i])) << textos[i].toStdString();
        EXPECT_EQ(f.windowTitle(), c.titulo);
        EXPECT_EQ(f.FTituloOriginal, c.titulo);
        EXPECT_EQ(f.JvNavigationPane->PageCount(), c.paginas);
        // Comparing with Boton Desde of the standard document shows whether the style step ran.
        EXPECT_EQ(f.JvNavPaneStyleManager->Colors().ButtonColorFrom == QColor(0xDD, 0xEE, 0xFF), c.colores);
    }
}

// A connection that fails ends the creation at its step, while the attach ran
// beside the start-up: the background decoded meanwhile never shows its error,
// and the pages built meanwhile neither show nor raise theirs.
TEST(FrmMain, FailedConnectionEndsTheCreationBeforeTheBackgroundsError)
{
    const struct {
        const char* caso;
        QByteArray veq;
    } casos[] = {
        {"fondo que es la carpeta de arriba", Despliegue::Veq(Despliegue::Directorios(".."))},
        {"icono de página que no es icono",
         Despliegue::Veq(Despliegue::Directorios(),
                         "<MenuDeAplicacion><P Descripcion=\"Uno\" Icono=\"pagina.ico\"/>"
                         "<P Descripcion=\"Dos\" Icono=\"falso.ico\"/></MenuDeAplicacion>")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Despliegue d; // the driver, but no database in Datos
        // Only the driver library is linked in; Datos holds no database, so opening fails.
        ASSERT_TRUE(QFile::link(QStringLiteral(VEQ_BINARY_DIR "/deploy/libDalvinex.so"), d.Ruta("libDalvinex.so")));
        d.Escribir("VeqViewer.Veq", c.veq);
        veq::MessageRecorder r;
        // Created by hand and opened ahead of the window; the window's destruction frees it and
        // clears the global, as checked below.
        DataModuleVeq = new TDataModuleVeq;
        DataModuleVeq->SQLConnection.StartOpen();
        {
            TFrmMain f;
            const std::vector<QString> textos = Textos(r);
            // One message only, the connection's, though the document also holds a bad background
            // or a bad page icon.
            ASSERT_EQ(textos.size(), 1u);
            EXPECT_TRUE(textos[0].contains("Datos/Data.fdb")) << textos[0].toStdString();
            EXPECT_EQ(f.FTituloOriginal, ""); // the title's step never ran
            // No background picture was put in place.
            EXPECT_TRUE(f.ImageFondo->Picture().isNull());
            EXPECT_EQ(f.JvNavigationPane->PageCount(), 0);
            EXPECT_TRUE(f.findChildren<veq::TJvNavPanelPage*>().isEmpty());
            EXPECT_TRUE(f.findChildren<veq::TTreeView*>().isEmpty());
            EXPECT_EQ(f.ImageList->Count(), 0);
            // Showing the window and running pending events must not let late page work add a
            // page.
            f.show(); // what the steps before built, and no page over it
            QCoreApplication::processEvents();
            EXPECT_EQ(f.JvNavigationPane->PageCount(), 0);
        }
        EXPECT_EQ(DataModuleVeq, nullptr);
    }
}

// The deepest menu the reader takes builds its pane and goes with the window.
TEST(FrmMain, DeepestMenuBuildsItsPage)
{
    Despliegue d;
    // Exactly the reader's limit of nesting, which it still accepts.
    d.Escribir("VeqViewer.Veq",
               Despliegue::Veq(Despliegue::Directorios(), Despliegue::Anidado("MenuDeAplicacion", NivelesMaximosVeq)));
    veq::MessageRecorder r;
    auto f = std::make_unique<TFrmMain>();
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(f->JvNavigationPane->PageCount(), 1);
    EXPECT_EQ(f->JvNavigationPane->Page(0)->Tag, 1);
    // The page entry is no node: 99 levels of nodes below it, one per level.
    int niveles = 0;
    // Follows the first child down each level. The first node reads N2 because entry N1 became the
    // page.
    for (QTreeWidgetItem* n = Arbol(*f, 0)->topLevelItem(0); n; n = n->childCount() ? n->child(0) : nullptr) {
        ++niveles;
        EXPECT_EQ(n->text(0), QStringLiteral("N%1").arg(niveles + 1));
    }
    EXPECT_EQ(niveles, NivelesMaximosVeq - 1);
}

TEST(FrmMain, HelpTextsComeFromTheIniFile)
{
    Despliegue d;
    TFrmMain f;
    // The key read is numero plus one: 0 reads key 1 and 12 reads key 13. Key 6 exists but is
    // empty, so 5 gives an empty text rather than the default. Absent keys, negative numbers and
    // INT32_MAX give the default.
    const struct {
        int32_t numero;
        QString texto;
    } casos[] = {
        {0, "Visor\r\nde documentos"},
        {12, "Documentos OLE"},        // key 13, not 12
        {10, "Exportar\r\n\r\ntablas"}, // two in a row
        {13, "Organigrama # uno"},
        {5, ""},
        {1, "No hay ayuda disponible"},
        {-1, "No hay ayuda disponible"},
        {INT32_MAX, "No hay ayuda disponible"},
    };
    for (const auto& c : casos) {
        // Starts non-empty, so each case shows the text is replaced rather than kept.
        QString texto = "previo";
        f.ObtenerAyuda(c.numero, texto);
        EXPECT_EQ(texto, c.texto) << c.numero;
    }

    // A window created after the ini is gone falls back to the default text.
    d.Borrar("VeqViewer.ini");
    TFrmMain sinIni;
    QString texto;
    sinIni.ObtenerAyuda(0, texto);
    EXPECT_EQ(texto, "No hay ayuda disponible");
}

TEST(FrmMain, ClosingClosesTheScreenShownLast)
{
    Despliegue d;
    TFrmMain f;
    QWidget pantalla;
    pantalla.show();
    QCloseEvent sinPantalla;
    // With no screen recorded, the close is accepted and other widgets are left alone.
    QCoreApplication::sendEvent(&f, &sinPantalla);
    EXPECT_TRUE(sinPantalla.isAccepted());
    EXPECT_TRUE(pantalla.isVisible());

    // FFormActivo names the screen shown last; closing the window must hide it.
    f.FFormActivo = &pantalla;
    QCloseEvent cierre;
    QCoreApplication::sendEvent(&f, &cierre);
    EXPECT_TRUE(cierre.isAccepted());
    EXPECT_FALSE(pantalla.isVisible());
}

// Every node of a page's tree points at its menu entry: the trees must be gone
// before the window frees the menu.
TEST(FrmMain, PagesTreesGoBeforeTheMenuTheyPointInto)
{
    Despliegue d;
    auto f = std::make_unique<TFrmMain>();
    ASSERT_EQ(f->JvNavigationPane->PageCount(), 2);
    // Each tree's destroyed signal records whether the menu still exists at that moment. Two trues
    // mean both trees went first.
    std::vector<bool> menuVivo;
    for (int i = 0; i < f->JvNavigationPane->PageCount(); ++i)
        QObject::connect(Arbol(*f, i), &QObject::destroyed, [&menuVivo] {
            menuVivo.push_back(FrmMain && FrmMain->FMemorias && FrmMain->FMemorias->Menu);
        });
    f.reset();
    EXPECT_EQ(menuVivo, std::vector<bool>({true, true}));
}

TEST(FrmMain, PageClickAndTreeDoubleClickFindTheFirstMatchingAction)
{
    Despliegue d;
    d.Escribir("VeqViewer.Veq",
               QByteArray(Despliegue::Veq()).replace("<AccionesMenu>", "<AccionesMenu><A IdItem=\"11\" TipoAccion=\"4\" "
                                                                       "Categoria=\"1\"/><A IdItem=\"11\" TipoAccion=\"5\"/>"));
    TFrmMain f;
    EXPECT_EQ(f.BuscarAccion(11)->TipoAccion, 4);
    EXPECT_EQ(f.BuscarAccion(2)->TipoAccion, 3);
    EXPECT_EQ(f.BuscarAccion(1), nullptr);
}

#include "platform/core/Paths.h"
#include "shell/uFrmBienvenida.h"

namespace {

// Counts this node and its descendants whose image index is negative, meaning no icon was found
// for them.
int NodosSinIcono(QTreeWidgetItem* nodo)
{
    int n = veq::TTreeView::ImageIndex(nodo) < 0 ? 1 : 0;
    for (int i = 0; i < nodo->childCount(); ++i)
        n += NodosSinIcono(nodo->child(i));
    return n;
}

} // namespace

// The assembled sample deployment: real database, document, ini, pictures and icons.
TEST(FrmMain, SampleDeploymentStartsWithoutAMessage)
{
    // Points the program at the assembled deployment in the build folder rather than a temporary
    // one.
    veq::SetProgramFile(QStringLiteral(VEQ_BINARY_DIR "/deploy/VeqViewer"));
    veq::MessageRecorder r;
    DataModuleVeq = new TDataModuleVeq;
    {
        TFrmMain f;
        EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
        EXPECT_TRUE(DataModuleVeq->Conectado());
        ASSERT_NE(FrmBienvenida, nullptr);
        EXPECT_FALSE(FrmBienvenida->isHidden());
        ASSERT_EQ(f.JvNavigationPane->PageCount(), 6);
        for (int i = 0; i < 6; ++i) {
            veq::TTreeView* t = Arbol(f, i);
            ASSERT_GT(t->topLevelItemCount(), 0);
            for (int j = 0; j < t->topLevelItemCount(); ++j)
                EXPECT_EQ(NodosSinIcono(t->topLevelItem(j)), 0) << i;
        }
        // One flag per action type 0 to 13; each type must appear at least once in the sample
        // document.
        bool tipos[14] = {};
        for (TAccionesMenu* a = f.FMemorias->Acciones; a; a = a->Siguiente) {
            ASSERT_TRUE(a->TipoAccion >= 0 && a->TipoAccion <= 13);
            tipos[a->TipoAccion] = true;
        }
        for (bool usado : tipos)
            EXPECT_TRUE(usado);
        QString ayuda;
        // Help numbers of the sample's screens, each of which must find text in the ini.
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13}) {
            f.ObtenerAyuda(n, ayuda);
            EXPECT_NE(ayuda, "No hay ayuda disponible") << n;
        }
    }
    EXPECT_EQ(DataModuleVeq, nullptr);
    // Cleared so later tests do not read the sample deployment.
    veq::SetProgramFile(QString());
}
