/*
 * Turns a result set, read in order with each row's depth, into tree nodes. Nivel makes the nodes
 * of one level, recursing under the node just made when the next row is deeper, and returning when
 * a row is shallower or the rows run out. Top-level nodes gather in TRaices and join the view in
 * one step. Values are rounded and formatted here, and node data is freed by walking siblings.
 */
#include "screens/uArbolNiveles.h"

#include "platform/core/Trim.h"
#include "platform/report/ReportFormat.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/TreeView.h"

#include <QTreeWidgetItem>
#include <cmath>

double RedondearValor(double valor)
{
    if (!std::isfinite(valor))
        return valor;
    double entero = std::floor(valor);
    const double resto = valor - entero;
    // Ties go to the even neighbour: 3.5 has floor 3, remainder 0.5 and an odd floor, so it
    // becomes 4; -2.5 has floor -3, which is odd, so it becomes -2; 2.5 stays 2.
    if (resto > 0.5 || (resto == 0.5 && std::fmod(entero, 2.0) != 0))
        entero += 1;
    return entero == 0 ? 0.0 : entero; // no "-0"
}

QString FormatoValor(double valor) { return veq::FormatNumber(valor, QStringLiteral("#,##0.00")); }

namespace {

// Roots are built off the view and added to it in one step when the top level
// ends, also when a statement fails half-way: what was built stays shown.
struct TRaices {
    veq::TTreeView* Arbol;
    QList<QTreeWidgetItem*> Nodos;
    ~TRaices() { Arbol->addTopLevelItems(Nodos); }
};

void Nivel(const TArbolNiveles& arbol, QTreeWidgetItem* padre, veq::TSQLResultSet& filas, TRaices* raices)
{
    veq::TField& nivel = filas.FieldByName(QStringLiteral("NIVEL"));
    veq::TField& concepto = filas.FieldByName(QStringLiteral("CONCEPTO"));
    veq::TField& valor = filas.FieldByName(QStringLiteral("VALOR"));
    // Every node this call makes gets the level of its first row, whatever level the later rows
    // carry.
    const int32_t L = nivel.AsInteger();
    if (arbol.AlEmpezarNivel)
        arbol.AlEmpezarNivel();
    while (!filas.Eof()) {
        void* dato = arbol.NuevoDato(L, RedondearValor(valor.AsFloat()));
        QTreeWidgetItem* nodo = raices ? veq::TTreeView::NewNode(nullptr, veq::Trim(concepto.AsString()), dato)
                                       : veq::TTreeView::NewNode(padre, veq::Trim(concepto.AsString()), dato);
        if (raices)
            raices->Nodos.append(nodo);
        if (arbol.AlAgregar)
            arbol.AlAgregar(nodo, filas);
        filas.Next();
        if (filas.Eof())
            return;
        // Example: levels 1,2,2,1 make A; then B and C under A in the recursive call, which
        // returns at the last row; then D beside A.
        if (nivel.AsInteger() > L) {
            Nivel(arbol, nodo, filas, nullptr);
            if (filas.Eof())
                return;
        }
        if (nivel.AsInteger() < L)
            return;
    }
}

} // namespace

void CargarNivel(const TArbolNiveles& arbol, QTreeWidgetItem* padre, veq::TSQLResultSet& filas)
{
    if (padre) {
        Nivel(arbol, padre, filas, nullptr);
        return;
    }
    TRaices raices{arbol.Arbol, {}};
    Nivel(arbol, nullptr, filas, &raices);
}

std::vector<QTreeWidgetItem*> HermanosDesde(QTreeWidgetItem* nodo)
{
    std::vector<QTreeWidgetItem*> hermanos;
    if (!nodo)
        return hermanos;
    QTreeWidgetItem* padre = nodo->parent();
    QTreeWidget* arbol = nodo->treeWidget();
    // A top-level node has no parent, so its siblings come from the tree widget's top-level list.
    const int total = padre ? padre->childCount() : arbol->topLevelItemCount();
    for (int i = padre ? padre->indexOfChild(nodo) : arbol->indexOfTopLevelItem(nodo); i < total; ++i)
        hermanos.push_back(padre ? padre->child(i) : arbol->topLevelItem(i));
    return hermanos;
}

void LiberarNodos(QTreeWidgetItem* nodo, const std::function<void(void*)>& liberar)
{
    // along the siblings by position: a long flat level must not recurse
    for (QTreeWidgetItem* n : HermanosDesde(nodo)) {
        liberar(veq::TTreeView::Data(n));
        if (n->childCount() > 0)
            LiberarNodos(n->child(0), liberar);
    }
}
