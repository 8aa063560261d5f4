// The main window's dispatch of menu actions: the action of a page, node or
// the welcome screen's closing, the company checks, and the hosting of one
// screen in PanelAplicacion.
#include "shell/uFrmMain.h"

#include "platform/core/Paths.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmDatosGenerales.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmDocWords.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmExportar.h"
#include "screens/uFrmIndicadores.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uFrmOrganigrama.h"
#include "screens/uFrmCirculares.h"
#include "shell/uFrmSeleccionarCompania.h"
#include "screens/uVeqStruct.h"

#include <QFileInfo>
#include <QLabel>

TAccionesMenu* TFrmMain::BuscarAccion(int32_t idItem) const
{
    // Walks the list in stored order, so of two actions for one id the earlier wins; without a
    // record it returns null at once.
    for (TAccionesMenu* a = FMemorias ? FMemorias->Acciones : nullptr; a; a = a->Siguiente) {
        if (a->IdItem == idItem)
            return a;
    }
    return nullptr;
}

void TFrmMain::NavPanelPageClick(QObject* sender)
{
    // A sender that is not a navigation page is ignored.
    auto* pagina = qobject_cast<veq::TJvNavPanelPage*>(sender);
    if (!pagina)
        return;
    // The page caption becomes the screen title, and its Tag is the menu id looked up.
    EjecutarAccion(pagina->Caption(), BuscarAccion(pagina->Tag));
}

void TFrmMain::TreeViewDblClick(QObject* sender)
{
    auto* arbol = qobject_cast<veq::TTreeView*>(sender);
    QTreeWidgetItem* nodo = arbol ? arbol->Selected() : nullptr;
    if (!nodo)
        return;
    // The node data is the TMenuApp entry set by CargarSubMenu; its Id, not the node, selects the
    // action.
    auto* entrada = static_cast<TMenuApp*>(veq::TTreeView::Data(nodo));
    EjecutarAccion(nodo->text(0), entrada ? BuscarAccion(entrada->Id) : nullptr);
}

void TFrmMain::BienvenidaClose()
{
    // Closing the welcome window acts as a click on whichever page is active, and does nothing
    // when the pane has none.
    if (veq::TJvNavPanelPage* pagina = JvNavigationPane->ActivePage())
        NavPanelPageClick(pagina);
}

void TFrmMain::EjecutarAccion(const QString& Titulo, TAccionesMenu* Accion)
{
    // An entry without an action leaves the open screens alone; only a found action closes them
    // first.
    if (!Accion)
        return;
    CerrarPantallas();
    // Codes 1 and 11 both open the spreadsheet screen, and 6 and 9 open the statements screen with
    // and without balance; an unknown code only closes the screens.
    switch (Accion->TipoAccion) {
    case 0: AbrirDocWordsInt(Titulo, Accion->Archivo); break;
    case 1: AbrirExcel(Titulo, Accion->Archivo); break;
    case 2: AbrirImagen(Titulo, Accion->Archivo); break;
    case 3: AbrirCirculares(Titulo); break;
    case 4: AbrirSeleccionCompania(Titulo, Accion->Categoria); break;
    case 5: AbrirDatosGenerales(Titulo, Accion->Categoria); break;
    case 6: AbrirEstadosContables(Titulo, Accion->Categoria, true); break;
    case 7: AbrirDatosRamos(Titulo, Accion->Categoria); break;
    case 8: AbrirIndicadores(Titulo, Accion->Categoria); break;
    case 9: AbrirEstadosContables(Titulo, Accion->Categoria, false); break;
    case 10: AbrirExportar(Titulo, Accion->Categoria); break;
    case 11: AbrirExcel(Titulo, Accion->Archivo); break;
    case 12: AbrirDocWords(Titulo, Accion->Archivo); break;
    case 13: AbrirOrganigrama(Titulo); break;
    default: break;
    }
}

void TFrmMain::CerrarPantallas()
{
    // every one, hidden or not, so that each screen's own closing runs
    for (TFrmMarco* pantalla : {static_cast<TFrmMarco*>(FrmSeleccionarCompania), static_cast<TFrmMarco*>(FrmOrganigrama),
                                static_cast<TFrmMarco*>(FrmIndicadores), static_cast<TFrmMarco*>(FrmMostrarImagen),
                                static_cast<TFrmMarco*>(FrmEstadosContables), static_cast<TFrmMarco*>(FrmDatosRamos),
                                static_cast<TFrmMarco*>(FrmDatosGenerales), static_cast<TFrmMarco*>(FrmExcel),
                                static_cast<TFrmMarco*>(FrmDocWords), static_cast<TFrmMarco*>(FrmDocWordsInt),
                                static_cast<TFrmMarco*>(FrmExportar), static_cast<TFrmMarco*>(FrmCirculares)})
        if (pantalla)
            pantalla->Close();
}

void TFrmMain::ReiniciarCompania()
{
    setWindowTitle(FTituloOriginal);
    // Both fields become -1, unlike the 0 set at startup, so CompaniaValida gives the "none
    // selected" warning rather than the "must select" one.
    FCiaId = -1;
    FCiaCategoria = -1;
    FCiaNombre.clear();
}

bool TFrmMain::CompaniaValida(int32_t Categoria)
{
    QString aviso;
    // The checks run in order: id 0 (never chosen), category -1 (cleared), then a category
    // mismatch. A company chosen under category 2 for an action needing 3 gets the third warning;
    // an empty warning means all passed.
    if (FCiaId == 0)
        aviso = QStringLiteral("Antes de ejecutar esta opción debe seleccionar una compañía");
    else if (FCiaCategoria == -1)
        aviso = QStringLiteral("No seleccionó ninguna compañía.");
    else if (Categoria != FCiaCategoria)
        aviso = QStringLiteral("La compañía que se encuentra seleccionada es de una categoría distinta a la "
                               "necesaria para ejecutar esta opción del menú");
    if (aviso.isEmpty())
        return true;
    veq::MessageDlg(aviso, veq::TMsgDlgType::mtWarning, veq::mbOK);
    return false;
}

QString TFrmMain::MostrarDocumento(TFrmMarco* Pantalla, const QString& Titulo, const QString& Archivo)
{
    // Document screens clear the company first, so company actions after them need a new
    // selection.
    ReiniciarCompania();
    // The screen is shown even when the file is missing; callers check the path only to decide
    // whether to load.
    const QString ruta = veq::ProgramSubPath(QStringLiteral("Docs"), Archivo);
    Alojar(Pantalla, Titulo);
    Pantalla->Show();
    return ruta;
}

bool TFrmMain::ExisteDocumento(const QString& Ruta) const
{
    // isFile is false for a directory as well as for a missing path.
    if (QFileInfo(Ruta).isFile())
        return true;
    veq::ShowMessage(QStringLiteral("El archivo ") + Ruta + QStringLiteral(" no existe"));
    return false;
}

void TFrmMain::Alojar(TFrmMarco* Pantalla, const QString& Titulo, const std::function<void()>& AntesDelPanel)
{
    // Recorded so that FormClose closes this screen when the window closes.
    FFormActivo = Pantalla;
    Pantalla->JvGradient->SetStartColor(veq::ToQColor(FMemorias->Aspecto.BotonDesde));
    Pantalla->JvGradient->SetEndColor(veq::ToQColor(FMemorias->Aspecto.BotonHasta));
    Pantalla->JvgLabel1->setText(Titulo);
    // The hook runs after the title is set and before reparenting, so it can read the new title.
    if (AntesDelPanel)
        AntesDelPanel();
    // Reparenting places the screen in the host area, where F1 finds it among the panel's
    // children.
    Pantalla->setParent(PanelAplicacion);
}

void TFrmMain::AbrirDocWordsInt(const QString& Titulo, const QString& Archivo)
{
    const QString ruta = MostrarDocumento(FrmDocWordsInt, Titulo, Archivo);
    if (ExisteDocumento(ruta))
        FrmDocWordsInt->CargarDocumento(ruta, true);
}

void TFrmMain::AbrirExcel(const QString& Titulo, const QString& Archivo)
{
    const QString ruta = MostrarDocumento(FrmExcel, Titulo, Archivo);
    if (ExisteDocumento(ruta))
        FrmExcel->CargarDocumento(ruta);
}

void TFrmMain::AbrirImagen(const QString& Titulo, const QString& Archivo)
{
    // no existence check: a missing picture fails in the loading
    FrmMostrarImagen->CargarImagen(MostrarDocumento(FrmMostrarImagen, Titulo, Archivo));
}

void TFrmMain::AbrirCirculares(const QString& Titulo)
{
    ReiniciarCompania();
    Alojar(FrmCirculares, Titulo);
    FrmCirculares->Show();
}

void TFrmMain::AbrirSeleccionCompania(const QString& Titulo, int32_t Categoria)
{
    // Unlike the document screens, this one does not clear the company; the previous choice stands
    // until Asignar assigns a new one.
    Alojar(FrmSeleccionarCompania, Titulo);
    // Loaded before Show, so the combo has its list when it appears.
    FrmSeleccionarCompania->CargarCompanias(Categoria);
    FrmSeleccionarCompania->Show();
}

void TFrmMain::AbrirDatosGenerales(const QString& Titulo, int32_t Categoria)
{
    if (!CompaniaValida(Categoria))
        return;
    Alojar(FrmDatosGenerales, Titulo);
    // it shows itself when it finds the company's data
    FrmDatosGenerales->MostrarDatos(FCiaId);
}

void TFrmMain::AbrirEstadosContables(const QString& Titulo, int32_t Categoria, bool EsBalance)
{
    if (!CompaniaValida(Categoria))
        return;
    Alojar(FrmEstadosContables, Titulo);
    // shown first, so that a refusal of the loading closes it for good
    FrmEstadosContables->Show();
    FrmEstadosContables->MostrarDatos(FCiaId, EsBalance);
}

void TFrmMain::AbrirDatosRamos(const QString& Titulo, int32_t Categoria)
{
    if (!CompaniaValida(Categoria))
        return;
    // The hook copies the title that Alojar just set into FTitulo.
    Alojar(FrmDatosRamos, Titulo, [] { FrmDatosRamos->FTitulo = FrmDatosRamos->JvgLabel1->text(); });
    FrmDatosRamos->Show();
    FrmDatosRamos->MostrarDatos(FCiaId);
    // The columns are fitted only after the data is loaded.
    FrmDatosRamos->AjustarColumnas();
}

void TFrmMain::AbrirIndicadores(const QString& Titulo, int32_t Categoria)
{
    if (!CompaniaValida(Categoria))
        return;
    Alojar(FrmIndicadores, Titulo);
    // The id is given before Show, and the first indicator is loaded after it.
    FrmIndicadores->SetCiaId(FCiaId);
    FrmIndicadores->Show();
    FrmIndicadores->MostrarIndicador(1);
}

void TFrmMain::AbrirExportar(const QString& Titulo, int32_t Categoria)
{
    if (!CompaniaValida(Categoria))
        return;
    Alojar(FrmExportar, Titulo);
    FrmExportar->FCiaId = FCiaId;
    FrmExportar->Show();
}

void TFrmMain::AbrirDocWords(const QString& Titulo, const QString& Archivo)
{
    const QString ruta = MostrarDocumento(FrmDocWords, Titulo, Archivo);
    if (ExisteDocumento(ruta))
        FrmDocWords->CargarDocumento(ruta, true);
}

void TFrmMain::AbrirOrganigrama(const QString& Titulo)
{
    ReiniciarCompania();
    // Hosted without Alojar: no gradient colours are set and the look comes through SetAspecto,
    // while FFormActivo and the parent are set as Alojar would set them.
    FFormActivo = FrmOrganigrama;
    FrmOrganigrama->SetAspecto(FMemorias->Aspecto);
    FrmOrganigrama->JvgLabel1->setText(Titulo);
    FrmOrganigrama->MostrarOrganigrama(FMemorias->Organigrama);
    FrmOrganigrama->setParent(PanelAplicacion);
    FrmOrganigrama->Show();
}
