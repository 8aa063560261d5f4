// Choosing the action of what the user clicked in the navigation pane.
#include "shell/uFrmMain.h"

#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/TreeView.h"

TAccionesMenu* TFrmMain::BuscarAccion(int32_t idItem) const
{
    for (TAccionesMenu* a = FMemorias ? FMemorias->Acciones : nullptr; a; a = a->Siguiente) {
        if (a->IdItem == idItem)
            return a;
    }
    return nullptr;
}

void TFrmMain::NavPanelPageClick(QObject* sender)
{
    auto* pagina = qobject_cast<veq::TJvNavPanelPage*>(sender);
    if (!pagina)
        return;
    EjecutarAccion(pagina->Caption(), BuscarAccion(pagina->Tag));
}

void TFrmMain::TreeViewDblClick(QObject* sender)
{
    auto* arbol = qobject_cast<veq::TTreeView*>(sender);
    QTreeWidgetItem* nodo = arbol ? arbol->Selected() : nullptr;
    if (!nodo)
        return;
    auto* entrada = static_cast<TMenuApp*>(veq::TTreeView::Data(nodo));
    EjecutarAccion(nodo->text(0), entrada ? BuscarAccion(entrada->Id) : nullptr);
}

void TFrmMain::BienvenidaClose()
{
    if (veq::TJvNavPanelPage* pagina = JvNavigationPane->ActivePage())
        NavPanelPageClick(pagina);
}

void TFrmMain::EjecutarAccion(const QString& titulo, TAccionesMenu* accion)
{
    if (!accion)
        return;
    // Closing the screens and hosting by action type come with the dispatch.
}
