#pragma once
// The concept tree above the values list, with the splitter between them and
// the chart menu of the concepts, as the statements and the data-by-line
// screens both lay them out; and the filling of the values list.
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTreeWidgetItem;
class QWidget;

namespace veq {
class TJvOutlookSplitter;
class TListView;
class TTreeView;
} // namespace veq

using TValorNodo = std::function<double(const QTreeWidgetItem*)>;

struct TVistaConceptos {
    QWidget* Panel1;   // holds the three below, top to bottom
    QWidget* Panel2;   // "Concepto" and the tree
    QLabel* Label1;
    veq::TTreeView* tvConcetos;
    veq::TJvOutlookSplitter* Splitter;
    QWidget* Panel3;   // "Valores" and the list
    QLabel* Label2;
    veq::TListView* lvValores;
    QMenu* PopupMenu1;
    QAction* Graficar1;
    QAction* N1;
    QAction* Grficodebarras1;
};

// In `parent` (which it fills); the tree panel `altoArbol` high, the splitter
// `altoSplitter` high and named `nombreSplitter`.
TVistaConceptos CrearVistaConceptos(QWidget* parent, int altoArbol, int altoSplitter, const char* nombreSplitter);

// Column "Concepto" := the list's width - the width of "Valor" - 20.
void AjustarColumnasValores(veq::TListView* lista);

// The list's rows for a node: its own row with `valorPrimero` as value text,
// then one row per direct child, "- - " before the text, inside one update.
void LlenarValores(veq::TListView* lista, QTreeWidgetItem* nodo, const QString& valorPrimero, const TValorNodo& valor);
// One row per node of the sibling chain from `nodo`, captions `prefijo` + "- - " + text.
void AgregarFilasHijos(veq::TListView* lista, QString prefijo, QTreeWidgetItem* nodo, const TValorNodo& valor);
