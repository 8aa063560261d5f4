#pragma once
// The screens of a concept tree above a values list (the statements and the
// data by line): the tree and the list with the splitter between them, the
// chart menu of the concepts, and their handlers, which both screens share.
#include "screens/uArbolNiveles.h"
#include "screens/uFrmMarco.h"

#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTreeWidgetItem;
class TFrmVentanaGrafico;

namespace veq {
class TJvOutlookSplitter;
class TListView;
class TTreeView;
} // namespace veq

using TValorNodo = std::function<double(const QTreeWidgetItem*)>;

class TPantallaConceptos : public TFrmMarco {
    Q_OBJECT
public:
    // `valor` reads a node's value from its data, `liberar` frees that data.
    TPantallaConceptos(const QString& nombre, const TMarcoPantalla& marco, TValorNodo valor,
                       std::function<void(void*)> liberar, QWidget* parent);
    ~TPantallaConceptos() override;

    QWidget* Panel1;   // holds the three below, top to bottom
    QWidget* Panel2;   // "Concepto" and the tree
    QLabel* Label1;
    veq::TTreeView* tvConcetos;
    QWidget* Panel3;   // "Valores" and the list
    QLabel* Label2;
    veq::TListView* lvValores;
    QMenu* PopupMenu1;
    QAction* Graficar1;
    QAction* N1;
    QAction* Grficodebarras1;

    // Column "Concepto" := the list's width - the width of "Valor" - 20.
    void AjustarColumnas();
    // Frees the data of a node, of its subtree and of its following siblings with theirs.
    void LiberarDatos(QTreeWidgetItem* Nodo);
    // The selected node's own row, then one row per direct child, in one update.
    void MostrarValores();
    // One row per node of the sibling chain from `Nodo`, captions `Prefijo` + "- - " + text.
    void AgregarHijos(const QString& Prefijo, QTreeWidgetItem* Nodo);

    void tvConcetosClick();
    void tvConcetosContextPopup(const QPoint& MousePos);
    virtual void Graficar1Click() = 0;
    virtual void Grficodebarras1Click() = 0;

protected:
    // The tree panel `altoArbol` high and the splitter under it `altoSplitter`
    // high, named `nombreSplitter`, filling `donde`; returns the splitter.
    veq::TJvOutlookSplitter* CrearVista(QWidget* donde, int altoArbol, int altoSplitter, const char* nombreSplitter);
    // The value text of the selected node's own row.
    virtual QString ValorPrimeraFila(const QTreeWidgetItem* nodo) const;
    // The tree building's parameters on this screen's tree; `nuevoDato` makes a node's data.
    TArbolNiveles Arbol(std::function<void*(int32_t nivel, double valor)> nuevoDato);
    // Frees every node's data and empties the tree.
    void VaciarArbol();
    // The selected node in `ventana`, captioned `antes` + its text + ")".
    void GraficarSeleccionado(TFrmVentanaGrafico* ventana, const QString& antes, const QString& compania);

    const TValorNodo FValor;

private:
    const std::function<void(void*)> FLiberar;
};
