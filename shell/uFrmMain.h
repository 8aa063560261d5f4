#pragma once
// The main window: header band, navigation pane, splitter and the host panel
// with the background image. It owns the configuration record and keeps the
// state the screens share (help texts, last screen shown, selected company);
// it is the screens' host from its creation on.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/report/VCLReport.h"
#include "screens/uAnfitrion.h"
#include "screens/uVeqStruct.h"

class QKeyEvent;
class QTreeWidgetItem;
class TFrmMarco;

namespace veq {
class TCustomImageList;
class TImage;
class TJvgWizardHeader;
class TJvNavigationPane;
class TJvNavPaneStyleManager;
class TJvOutlookSplitter;
class TMemIniFile;
class TPanel;
class TTreeView;
class TXmlElem;
} // namespace veq

class TFrmMain : public QWidget, public TAnfitrion {
    Q_OBJECT
public:
    // Runs FormCreate; a step that fails is shown in the error dialog and ends it.
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    veq::TJvgWizardHeader* JvgWizardHeader;
    veq::TImage* ImageHeader;
    veq::TJvNavigationPane* JvNavigationPane;
    veq::TJvOutlookSplitter* JvOutlookSplitter1;
    veq::TPanel* PanelAplicacion;
    veq::TImage* ImageFondo;
    veq::TCustomImageList* ImageList;
    veq::TJvNavPaneStyleManager* JvNavPaneStyleManager;

    veq::TMemIniFile* FIniFile = nullptr;
    QPointer<QWidget> FFormActivo;
    TMemoriasVeq* FMemorias = nullptr;
    QString FTituloOriginal;
    int32_t FCiaId = 0;
    int32_t FCiaCategoria = 0;
    QString FCiaNombre;

    veq::TVCLReport VCLReport{QStringLiteral("Reportes Veq")};

    void CargarConfiguracion();
    TMenuApp* CargarMenu(const veq::TXmlElem& elemento, TMenuApp* lista);
    TOrganigramaApp* CargarOrganigrama(const veq::TXmlElem& elemento, TOrganigramaApp* lista);
    void CargarSubMenu(veq::TTreeView* arbol, QTreeWidgetItem* padre, TMenuApp* primero);

    // Help text number `numero` (ini key numero + 1), "##" as line breaks.
    void ObtenerAyuda(int32_t numero, QString& texto) override;
    // Runs the template in VCLReport over the data module's connection, its
    // preview over the asking screen's window (this one when none asks).
    void ImprimirReporte(const TPedidoReporte& pedido) override;
    veq::TJvNavPaneStyleManager* EstiloPanel() override { return JvNavPaneStyleManager; }
    QString NombreCompania() const override { return FCiaNombre; }
    // The company chosen in the selection screen: its id, the category it was
    // chosen under and its name, which the caption shows after the title.
    void AsignarCompania(int32_t ciaId, int32_t categoria, const QString& nombre);
    // The data module's connection.
    veq::TSQLConnection* Conexion() override;

    // Navigation: page click, tree double click, welcome window closed.
    void NavPanelPageClick(QObject* sender);
    void TreeViewDblClick(QObject* sender);
    void BienvenidaClose();
    void EjecutarAccion(const QString& titulo, TAccionesMenu* accion);
    // The first action bound to a menu-entry id, or null.
    TAccionesMenu* BuscarAccion(int32_t idItem) const;

    // Dispatch (uFrmMainAcciones.cpp): every screen is asked to close, in a
    // fixed order; the clear leaves no company selected (-1).
    void CerrarPantallas();
    void ReiniciarCompania();
    void AbrirDocWordsInt(const QString& Titulo, const QString& Archivo);
    void AbrirExcel(const QString& Titulo, const QString& Archivo);
    void AbrirImagen(const QString& Titulo, const QString& Archivo);
    void AbrirCirculares(const QString& Titulo);
    void AbrirSeleccionCompania(const QString& Titulo, int32_t Categoria);
    void AbrirDatosGenerales(const QString& Titulo, int32_t Categoria);
    void AbrirEstadosContables(const QString& Titulo, int32_t Categoria, bool EsBalance);
    void AbrirDatosRamos(const QString& Titulo, int32_t Categoria);
    void AbrirIndicadores(const QString& Titulo, int32_t Categoria);
    void AbrirExportar(const QString& Titulo, int32_t Categoria);
    void AbrirDocWords(const QString& Titulo, const QString& Archivo);
    void AbrirOrganigrama(const QString& Titulo);

protected:
    void closeEvent(QCloseEvent* event) override;
    // F1 outside the screens (in the navigation pane): the help of the screen
    // shown on top in the panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The three company checks; false after showing the warning that applies.
    bool CompaniaValida(int32_t Categoria);
    // Clears the company and shows the screen; returns the document's path.
    QString MostrarDocumento(TFrmMarco* Pantalla, const QString& Titulo, const QString& Archivo);
    bool ExisteDocumento(const QString& Ruta) const;
    // Header colours, title and parent of a screen about to be shown.
    void Alojar(TFrmMarco* Pantalla, const QString& Titulo, const std::function<void()>& AntesDelPanel = {});

    void FormCreate();
    void FormClose();
    void FormDestroy();
    void MostrarBienvenida();
    void CrearPaginas();
    // Builds the pages, hidden and outside the pane, while the engine attaches;
    // CrearPaginas adds them, or they go with the start's failure.
    void PrepararPaginas();
    void DescartarPaginas();

    // Starts decoding the pictures of the steps after the connection (welcome,
    // header, background); each error is raised where its picture is shown.
    void PrepararImagenes();
    struct TPaginasPreparadas;
    std::unique_ptr<TPaginasPreparadas> FPaginas;
};

extern TFrmMain* FrmMain;
