#pragma once
// The concept trees of the statements and data-by-line screens. Rows arrive in
// reading order with their depth (NIVEL); a deeper row opens a level under the
// node just added, a shallower one ends the level. One routine serves both
// screens: what is hung on a node and what follows its creation are parameters.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QTreeWidgetItem;

namespace veq {
class TSQLResultSet;
class TTreeView;
} // namespace veq

// What the statements tree hangs on every node.
struct TNodoConcepto {
    int32_t Nivel; // level of the building call that created the node
    double Valor;  // the row's value, rounded to whole units
};

// To the nearest whole number, an exact half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RedondearValor(double valor);
// "#,##0.00" with the separators of the user's locale.
QString FormatoValor(double valor);

struct TArbolNiveles {
    veq::TTreeView* Arbol = nullptr;
    // The data of a new node, from the call's level and the rounded value.
    std::function<void*(int32_t nivel, double valor)> NuevoDato;
    // After a node is added, on its row (the statements' totals expansion); may be empty.
    std::function<void(QTreeWidgetItem* nodo, veq::TSQLResultSet& filas)> AlAgregar;
    // At the start of every level (the screens adjust their list's columns).
    std::function<void()> AlEmpezarNivel;
};

// Builds one level under `padre` (the roots when null) from the current row on,
// recursing for deeper rows; returns at a row above the level or past the last.
void CargarNivel(const TArbolNiveles& arbol, QTreeWidgetItem* padre, veq::TSQLResultSet& filas);

// `nodo` and its following siblings, in tree order; none for null.
std::vector<QTreeWidgetItem*> HermanosDesde(QTreeWidgetItem* nodo);

// Frees, with `liberar`, the data of `nodo`, of its subtree and of its following
// siblings with theirs; nothing for null.
void LiberarNodos(QTreeWidgetItem* nodo, const std::function<void(void*)>& liberar);
