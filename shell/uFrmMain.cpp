/*
 * Builds the main window and runs its startup. The constructor lays out the header band, the
 * navigation pane with its splitter and the host panel. FormCreate then reads the .Veq record and
 * the ini file, and starts the database connection while the pictures prefetch and the navigation
 * pages are prepared. It applies header, colours and fonts before CrearPaginas moves the prepared
 * pages into the pane. A failed step ends FormCreate, after which the constructor discards pages
 * that never reached the pane and forgets pictures never shown. The window then answers the
 * screens' help, report and connection requests from the shared record, ini file and data module.
 */
#include "shell/uFrmMain.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/core/Picture.h"
#include "platform/core/TextLimits.h"
#include "platform/core/Trim.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/JvgWizardHeader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmMarco.h"
#include "screens/uManejoPunteros.h"
#include "shell/uDataModule.h"
#include "shell/uFrmBienvenida.h"
#include "shell/uLectorVeq.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <exception>
#include <utility>
#include <vector>

// Set by the constructor and cleared by the destructor only while it still points at this window;
// the company selection screen reaches the record and AsignarCompania through it.
TFrmMain* FrmMain = nullptr;

// The pages as step 12 builds them: those that reached the pane, in order, and
// the error that ended the building, if one did.
struct TFrmMain::TPaginasPreparadas {
    // The pages stay here, outside the pane, until CrearPaginas adds them; DescartarPaginas
    // deletes those still listed.
    std::vector<veq::TJvNavPanelPage*> Paginas;
    // Holds the exception that stopped PrepararPaginas, so CrearPaginas can rethrow it after
    // adding the pages built before it, which keeps the failure inside step 12.
    std::exception_ptr Error;
    int PrimeraImagen = 0; // the image list's count before the pages added theirs
    // each icon file read once: the entries naming it share its picture
    veq::TIconCache Iconos;
};

namespace {

QColor Color(TColor c) { return veq::ToQColor(c); }

// Name, then size; a negative size is a height in pixels, as fonts store it.
QFont Fuente(QFont font, const QString& nombre, int32_t tam)
{
    font.setFamily(nombre);
    // A size of zero leaves the font's own size untouched; for example 10 sets 10 points and -13
    // sets 13 pixels.
    if (tam > 0)
        font.setPointSize(tam);
    else if (tam < 0)
        font.setPixelSize(-tam);
    return font;
}

} // namespace

TFrmMain::TFrmMain(QWidget* parent) : QWidget(parent)
{
    // Assigned before FormCreate runs, so anything built during startup can already reach this
    // window through FrmMain.
    FrmMain = this;
    FijarAnfitrion(this); // the screens built in FormCreate ask it for their help
    setObjectName(QStringLiteral("FrmMain"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Maximised; the size of the work area too, for desktops without a window manager.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);

    JvgWizardHeader = new veq::TJvgWizardHeader(this);
    {
        QFont caption(QStringLiteral("MS Sans Serif"), 8);
        caption.setBold(true);
        JvgWizardHeader->SetCaptionFont(caption);
        JvgWizardHeader->SetCommentFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    }
    ImageHeader = new veq::TImage(this);
    ImageHeader->SetStretch(true);
    // 69 pixels until step 8 sets the band to its picture's height; without a header picture step
    // 6 hides the band.
    ImageHeader->setFixedHeight(69);

    // One 16x16 list shared by the pages and their trees; page and node icons are appended in
    // building order, so every index is a position in this list.
    ImageList = new veq::TCustomImageList(16, 16, this);
    JvNavPaneStyleManager = new veq::TJvNavPaneStyleManager(this);
    JvNavigationPane = new veq::TJvNavigationPane(this);
    JvNavigationPane->setFixedWidth(225);
    JvNavigationPane->SetImages(ImageList);
    JvNavigationPane->SetStyleManager(JvNavPaneStyleManager);
    JvOutlookSplitter1 = new veq::TJvOutlookSplitter(this);
    // The splitter is bound to the pane and takes its colours from the same style manager that
    // step 10 fills.
    JvOutlookSplitter1->SetControl(JvNavigationPane);
    JvOutlookSplitter1->SetStyleManager(JvNavPaneStyleManager);
    PanelAplicacion = new veq::TPanel(this);
    PanelAplicacion->setObjectName(QStringLiteral("PanelAplicacion"));
    // A child of the host panel, the same parent that Alojar gives each screen.
    ImageFondo = new veq::TImage(PanelAplicacion);
    ImageFondo->SetStretch(true);

    // Header and header picture on top, one of them hidden by step 6; below them a row of pane,
    // splitter and host panel, where only the panel (stretch 1) takes extra width.
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(JvgWizardHeader);
    columna->addWidget(ImageHeader);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    fila->addWidget(JvNavigationPane);
    fila->addWidget(JvOutlookSplitter1);
    fila->addWidget(PanelAplicacion, 1);
    columna->addLayout(fila, 1);

    // After a failure the window still exists, with the steps before the failing one applied.
    veq::RunGuarded([this] { FormCreate(); });
    // Does nothing when step 12 ran, since CrearPaginas empties FPaginas.
    DescartarPaginas(); // built while the engine attached, for a step not reached
    veq::ForgetPrefetchedPictures(); // those of steps that did not run
}

TFrmMain::~TFrmMain()
{
    // Releases the data module, welcome window, pane and record before the QWidget base deletes
    // the remaining children.
    FormDestroy();
    if (FrmMain == this)
        FrmMain = nullptr;
    // The host is cleared only while it is still this window, so a host set elsewhere later is
    // kept.
    if (&Anfitrion() == this)
        FijarAnfitrion(nullptr);
}

void TFrmMain::FormCreate()
{
    // 1
    FIniFile = new veq::TMemIniFile(veq::ChangeFileExt(veq::ProgramFile(), QStringLiteral(".ini")));
    // No screen is active until Alojar or AbrirOrganigrama sets one; FormClose closes only that
    // one.
    FFormActivo = nullptr;
    // 2
    FMemorias = new TMemoriasVeq;
    // 3
    CargarConfiguracion();
    // 4: while the engine attaches on its worker thread, the pictures of the
    // steps below decode on others and the navigation pages are built here,
    // out of sight until step 12. The screens wait for the first paint: one
    // begun here would hold the steps after the attach.
    PrepararImagenes();
    PrepararPaginas();
    // With no data module, no connection is tried and no message shown, and Conexion later returns
    // null. A failed Conectar only warns, so the steps after it still run.
    if (DataModuleVeq && !DataModuleVeq->Conectar(veq::ProgramFolder() + QStringLiteral("Datos")))
        veq::MessageDlg(QStringLiteral("La conexión con la base de datos no pudo ser realizado. La aplicación no "
                                       "puede funcionar en su totalidad."),
                        veq::TMsgDlgType::mtInformation, veq::mbOK);
    // 5
    if (!veq::Trim(FMemorias->Directorios.ImagenInicio).isEmpty())
        MostrarBienvenida();
    // 6
    const bool imagenCabecera = !veq::Trim(FMemorias->Directorios.ImagenCabecera).isEmpty();
    // With a header picture only the picture band shows; without one only the drawn header shows.
    JvgWizardHeader->setVisible(!imagenCabecera);
    ImageHeader->setVisible(imagenCabecera);
    // 7
    // the document's title stays whole in the record; the window system takes a bounded one
    setWindowTitle(veq::WindowTitle(FMemorias->DatosApp.TituloAplicacion));
    // The base title: AsignarCompania appends the company name to it and ReiniciarCompania
    // restores it.
    FTituloOriginal = windowTitle();
    // 0 means no company chosen yet, which CompaniaValida warns about; ReiniciarCompania uses -1
    // instead.
    FCiaId = 0;
    // 8
    const TDatosApp& datos = FMemorias->DatosApp;
    const TAspecto& aspecto = FMemorias->Aspecto;
    const QString imagenes = QStringLiteral("Imagenes");
    if (imagenCabecera) {
        ImageHeader->LoadFromFile(veq::ProgramSubPath(imagenes, FMemorias->Directorios.ImagenCabecera));
        // The band takes the picture's height.
        ImageHeader->setFixedHeight(ImageHeader->Picture().height());
    } else {
        JvgWizardHeader->AddCaption(datos.TituloPrincipal);
        JvgWizardHeader->SetCaptionFont(Fuente(JvgWizardHeader->CaptionFont(), datos.FuentePrincipal, datos.TamFuentePrincipal));
        JvgWizardHeader->AddComment(datos.TituloSecundario);
        JvgWizardHeader->SetCommentFont(
            Fuente(JvgWizardHeader->CommentFont(), datos.FuenteSecundaria, datos.TamFuenteSecundaria));
        veq::TWizardGradient gradiente = JvgWizardHeader->Gradient();
        // From takes BotonHasta and To takes BotonDesde, the reverse of the pane buttons in step
        // 10.
        gradiente.FromColor = Color(aspecto.BotonHasta);
        gradiente.ToColor = Color(aspecto.BotonDesde);
        JvgWizardHeader->SetGradient(gradiente);
        // PrepararImagenes queued this same path, since it takes the icon whenever no header
        // picture is set.
        JvgWizardHeader->SetGlyph(QPixmap::fromImage(veq::LoadPictureFile(veq::ProgramSubPath(imagenes, datos.Icono))));
    }
    // 9
    ImageFondo->SetPicture(QPixmap::fromImage(veq::LoadPictureFile(veq::ProgramSubPath(imagenes, FMemorias->Directorios.ImagenFondo))));
    // 10: both header pairs of the document address the pane header; the second shows.
    veq::TNavPaneColors colores = JvNavPaneStyleManager->Colors();
    colores.ButtonColorFrom = Color(aspecto.BotonDesde);
    colores.ButtonColorTo = Color(aspecto.BotonHasta);
    colores.ButtonHotColorFrom = Color(aspecto.BotonHotTrackDesde);
    colores.ButtonHotColorTo = Color(aspecto.BotonHotTrackHasta);
    colores.ButtonSelectedColorFrom = Color(aspecto.BotonSeleccionadoDesde);
    colores.ButtonSelectedColorTo = Color(aspecto.BotonSeleccionadoHasta);
    colores.HeaderColorFrom = Color(aspecto.CabeceraDesde);
    colores.HeaderColorTo = Color(aspecto.CabeceraHasta);
    colores.SplitterColorFrom = Color(aspecto.SplitterDesde);
    colores.SplitterColorTo = Color(aspecto.SplitterHasta);
    colores.HeaderColorFrom = Color(aspecto.CabeceraPanelDesde);
    colores.HeaderColorTo = Color(aspecto.CabeceraPanelHasta);
    colores.ButtonSeparatorColor = Color(aspecto.SeparadorBotones);
    colores.FrameColor = Color(aspecto.Frame);
    // The colours are read, changed and written back as a whole, so fields not listed keep the
    // manager's current values.
    JvNavPaneStyleManager->SetColors(colores);
    // 11
    veq::TNavPaneFonts fuentes = JvNavPaneStyleManager->Fonts();
    // Only these three fonts change; a size of zero in the record keeps each font's current size.
    fuentes.NavPanelFont.Font =
        Fuente(fuentes.NavPanelFont.Font, aspecto.FuentePanelNormal.Fuente, aspecto.FuentePanelNormal.Size);
    fuentes.NavPanelHotTrackFont.Font =
        Fuente(fuentes.NavPanelHotTrackFont.Font, aspecto.FuentePanelHotTrack.Fuente, aspecto.FuentePanelHotTrack.Size);
    fuentes.HeaderFont.Font = Fuente(fuentes.HeaderFont.Font, aspecto.FuenteCabecera.Fuente, aspecto.FuenteCabecera.Size);
    JvNavPaneStyleManager->SetFonts(fuentes);
    // 12
    CrearPaginas();
}

void TFrmMain::PrepararImagenes()
{
    const TArchivosApp& dirs = FMemorias->Directorios;
    const QString imagenes = QStringLiteral("Imagenes");
    // The list follows steps 5, 8 and 9: the welcome picture only when set, then the header
    // picture or the header icon (never both), then the background in every case, even with a
    // blank name.
    QStringList rutas;
    if (!veq::Trim(dirs.ImagenInicio).isEmpty())
        rutas << veq::ProgramSubPath(imagenes, dirs.ImagenInicio);
    if (!veq::Trim(dirs.ImagenCabecera).isEmpty())
        rutas << veq::ProgramSubPath(imagenes, dirs.ImagenCabecera);
    else
        rutas << veq::ProgramSubPath(imagenes, FMemorias->DatosApp.Icono);
    rutas << veq::ProgramSubPath(imagenes, dirs.ImagenFondo);
    veq::PrefetchPictures(rutas);
}

void TFrmMain::CargarConfiguracion()
{
    // A failed read only shows the error; FormCreate goes on with the record as the read left it.
    if (!LeerDocumentoVeq(veq::ChangeFileExt(veq::ProgramFile(), QStringLiteral(".Veq")), *FMemorias))
        veq::MessageBox(QStringLiteral("El archivo seleccionado no es un documento Veq válido"), QString(),
                        veq::TMsgDlgType::mtError, veq::mbOK);
}

TMenuApp* TFrmMain::CargarMenu(const veq::TXmlElem& elemento, TMenuApp* lista) { return LeerMenu(elemento, lista); }

TOrganigramaApp* TFrmMain::CargarOrganigrama(const veq::TXmlElem& elemento, TOrganigramaApp* lista)
{
    return LeerOrganigrama(elemento, lista);
}

void TFrmMain::MostrarBienvenida()
{
    // The welcome window is a child of this one; FormDestroy deletes it before the record it is
    // given.
    FrmBienvenida = new TFrmBienvenida(this);
    // Closing it runs BienvenidaClose, which performs the action of the pane's active page.
    FrmBienvenida->OnClose = [this] { BienvenidaClose(); };
    FrmBienvenida->SetMemorias(FMemorias);
    FrmBienvenida->MostrarImagen(FMemorias->Directorios.ImagenInicio);
    FrmBienvenida->show();
    // repaint draws it at once instead of waiting for the event loop, so it shows while the rest
    // of startup runs.
    FrmBienvenida->repaint();
}

void TFrmMain::PrepararPaginas()
{
    // Only the first call builds: step 4 builds the pages, and step 12 calls again only to reuse
    // them.
    if (FPaginas)
        return;
    FPaginas = std::make_unique<TPaginasPreparadas>();
    // For example, a list already holding 3 images gives 3; everything appended later, page and
    // node icons alike, is what DescartarPaginas removes.
    FPaginas->PrimeraImagen = ImageList->Count();
    // The colour and font that steps 10 and 11 give the pane, from the same record.
    const QColor botonDesde = Color(FMemorias->Aspecto.BotonDesde);
    const TFuenteApp& fuente = FMemorias->Aspecto.FuentePanelNormal;
    try {
        // One page per top-level menu entry, in list order; the entry's children go into that
        // page's tree.
        for (TMenuApp* e = FMemorias->Menu; e; e = e->Siguiente) {
            // kept only once its icon is read
            std::unique_ptr<veq::TJvNavPanelPage> nueva(new veq::TJvNavPanelPage(this));
            veq::TJvNavPanelPage* pagina = nueva.get();
            pagina->SetCaption(e->Descripcion);
            // a screen's loading may fail: the error dialog shows it
            pagina->OnClick = [this](QObject* sender) { veq::RunGuarded([&] { NavPanelPageClick(sender); }); };
            // The Tag holds the menu entry id that NavPanelPageClick looks up in the action list.
            pagina->Tag = e->Id;
            // A page icon is loaded without an existence check: a missing one ends the step.
            pagina->ImageIndex = ImageList->Add(FPaginas->Iconos.Load(veq::ProgramSubPath(QStringLiteral("Iconos"), e->Icono)));
            // From here the list holds the page, so a later throw while building its tree still
            // leaves the page to CrearPaginas or DescartarPaginas.
            FPaginas->Paginas.push_back(nueva.release());

            // The tree is a child of the page and goes with it.
            auto* arbol = new veq::TTreeView(pagina);
            pagina->layout()->addWidget(arbol);
            arbol->SetImages(ImageList);
            arbol->OnDblClick = [this](QObject* sender) { veq::RunGuarded([&] { TreeViewDblClick(sender); }); };
            arbol->setFont(Fuente(arbol->font(), fuente.Fuente, fuente.Size));
            // The nodes point at TMenuApp entries of the record; FormDestroy deletes the pane, and
            // with it these trees, before releasing the record.
            CargarSubMenu(arbol, nullptr, e->Hijos);
            // Only an empty tree takes the colour; a tree with nodes keeps its own.
            if (arbol->topLevelItemCount() == 0)
                arbol->SetColor(botonDesde);
        }
    } catch (...) {
        // The pages already listed are kept. The error waits to be rethrown in step 12 rather than
        // ending step 4.
        FPaginas->Error = std::current_exception();
    }
}

void TFrmMain::CrearPaginas()
{
    // Normally does nothing and reuses step 4's pages; it builds them only when FPaginas is empty.
    PrepararPaginas();
    // Moving the pages out empties FPaginas. The constructor's DescartarPaginas then finds
    // nothing, and later CargarSubMenu calls use their own icon cache.
    const std::unique_ptr<TPaginasPreparadas> preparadas = std::move(FPaginas);
    for (veq::TJvNavPanelPage* pagina : preparadas->Paginas)
        JvNavigationPane->AddPage(pagina);
    // The error is raised only after the built pages are added; a bad icon on the fourth entry
    // still leaves the first three in the pane.
    if (preparadas->Error)
        std::rethrow_exception(preparadas->Error);
}

void TFrmMain::DescartarPaginas()
{
    if (!FPaginas)
        return;
    // Deletes the pages, with their trees, that never joined the pane.
    qDeleteAll(FPaginas->Paginas);
    // Images are removed from the end, so the indexes below PrimeraImagen stay valid; with count
    // 10 and PrimeraImagen 3, indexes 9 down to 3 go.
    while (ImageList->Count() > FPaginas->PrimeraImagen)
        ImageList->Delete(ImageList->Count() - 1);
    FPaginas.reset();
}

void TFrmMain::CargarSubMenu(veq::TTreeView* arbol, QTreeWidgetItem* padre, TMenuApp* primero)
{
    veq::TIconCache propios; // called by itself, outside the page-building step
    // During step 4 the page cache is shared, so an icon file used by both a page and a node is
    // read once.
    veq::TIconCache& iconos = FPaginas ? FPaginas->Iconos : propios;
    for (TMenuApp* e = primero; e; e = e->Siguiente) {
        const QString icono = veq::ProgramSubPath(QStringLiteral("Iconos"), e->Icono);
        // one image per entry all the same: the indexes are the entries' own
        const int indice = iconos.Exists(icono) ? ImageList->Add(iconos.Load(icono)) : -1;
        QTreeWidgetItem* nodo = arbol->AddNode(padre, e->Descripcion, indice, e);
        if (e->Hijos)
            CargarSubMenu(arbol, nodo, e->Hijos);
    }
}

void TFrmMain::ObtenerAyuda(int32_t numero, QString& texto)
{
    // Without the ini file every number gets the default text. Number 4 reads key "5" of [Ayuda];
    // int64_t keeps numero + 1 from overflowing at INT32_MAX.
    texto = FIniFile ? FIniFile->ReadString(QStringLiteral("Ayuda"), QString::number(int64_t(numero) + 1),
                                            QStringLiteral("No hay ayuda disponible"))
                     : QStringLiteral("No hay ayuda disponible");
    texto.replace(QStringLiteral("##"), QStringLiteral("\r\n"));
}

void TFrmMain::ImprimirReporte(const TPedidoReporte& pedido)
{
    // The last two digits of numero + 100: every number from 0 to 99 gives two.
    const QString digitos = QString::number(int64_t(pedido.Numero) + 100).right(2);
    VCLReport.SetFilename(veq::ProgramSubPath(QStringLiteral("Reportes"), digitos + QStringLiteral(".rep")));
    veq::TSQLConnection* conexion = Conexion();
    // The template is already named when this throws, but no parameter is set and nothing runs.
    if (!conexion)
        throw veq::EReportError(QStringLiteral("No hay conexión con la base de datos para el informe"));
    VCLReport.DatabaseInfo().Items(0).SQLConnection = conexion;
    // Explicit parameters take precedence. Otherwise each report but number 4 gets the selected
    // company id as its one parameter, and number 4 gets none.
    const std::vector<int32_t> parametros =
        pedido.Parametros ? *pedido.Parametros
                          : (pedido.Numero != 4 ? std::vector<int32_t>{FCiaId} : std::vector<int32_t>{});
    // Template parameter i takes value i, in order.
    for (size_t i = 0; i < parametros.size(); ++i)
        VCLReport.Params().Items(int(i)).Value = parametros[i];
    VCLReport.Execute(pedido.Desde ? pedido.Desde : this);
}

void TFrmMain::AsignarCompania(int32_t ciaId, int32_t categoria, const QString& nombre)
{
    // The title is rebuilt from the original each time, so choosing twice does not append two
    // names.
    setWindowTitle(FTituloOriginal + TituloCompania(nombre));
    FCiaCategoria = categoria;
    FCiaId = ciaId;
    FCiaNombre = nombre;
}

veq::TSQLConnection* TFrmMain::Conexion() { return DataModuleVeq ? &DataModuleVeq->SQLConnection : nullptr; }

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // The active screen is closed before the window accepts its own close.
    veq::RunGuarded([&] {
        FormClose();
        event->accept();
    });
}

void TFrmMain::keyPressEvent(QKeyEvent* event)
{
    veq::RunGuarded([&] {
        if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        const QObjectList hijos = PanelAplicacion->children();
        // Walks the panel's children from last to first, so the most recently added visible screen
        // answers; the cast skips the background image and other widgets.
        for (auto i = hijos.crbegin(); i != hijos.crend(); ++i) {
            auto* pantalla = qobject_cast<TFrmMarco*>(*i);
            if (pantalla && pantalla->isVisible()) {
                pantalla->AyudaPorTeclado();
                return;
            }
        }
    });
}

void TFrmMain::FormClose()
{
    // The QPointer is null if that screen was deleted, so only a live screen is closed.
    if (FFormActivo)
        FFormActivo->close();
}

void TFrmMain::FormDestroy()
{
    // Each member is set to null after deletion, so a second call deletes nothing twice.
    delete DataModuleVeq;
    DataModuleVeq = nullptr;
    // The welcome window keeps the record and every node of the pages' trees
    // an entry of its menu: both go before the record.
    if (FrmBienvenida && FrmBienvenida->parent() == this) {
        // Deleted here only while it is still parented to this window; otherwise it is left to its
        // current parent.
        delete FrmBienvenida;
        FrmBienvenida = nullptr;
    }
    // The pane goes with its pages and trees before the record their nodes point into.
    delete JvNavigationPane;
    JvNavigationPane = nullptr;
    if (FMemorias) {
        // LiberarMemorias frees the lists the record holds before the record itself is deleted.
        LiberarMemorias(*FMemorias);
        delete FMemorias;
        FMemorias = nullptr;
    }
    delete FIniFile;
    FIniFile = nullptr;
}
