#pragma once
// Financial statements and accounts by line of the selected company: the
// concept tree, the values of a concept and its direct sub-concepts, their
// charts and the matching report.
#include "screens/uArbolNiveles.h"
#include "screens/uFrmMarco.h"
#include "screens/uVistaConceptos.h"

#include <QString>
#include <cstdint>

class QTreeWidgetItem;

namespace veq {
class TField;
class TSQLResultSet;
} // namespace veq

class TFrmEstadosContables : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmEstadosContables(QWidget* parent = nullptr);
    ~TFrmEstadosContables() override;

    QWidget* Panel1;
    QWidget* Panel2;
    QLabel* Label1;
    veq::TTreeView* tvConcetos;
    veq::TJvOutlookSplitter* JvOutlookSplitter1;
    QWidget* Panel3;
    QLabel* Label2;
    veq::TListView* lvValores;
    QMenu* PopupMenu1;
    QAction* Graficar1;
    QAction* N1;
    QAction* Grficodebarras1;

    int32_t FCiaId = 0;
    bool FEsBalance = false; // balances, else accounts by line

    void MostrarDatos(int32_t CiaId, bool EsBalance);
    void CargarNivel(QTreeWidgetItem* Padre, veq::TSQLResultSet& Filas);
    void CargarTotales(QTreeWidgetItem* Nodo);
    void LiberarDatos(QTreeWidgetItem* Nodo);
    void MostrarValores();
    void AgregarHijos(const QString& Prefijo, QTreeWidgetItem* Nodo);

    void tvConcetosClick();
    void tvConcetosContextPopup(const QPoint& MousePos);
    void Graficar1Click();
    void Grficodebarras1Click();
    void SpeedButton2Click() override;

    // The record hung on a node.
    static TNodoConcepto* Nodo(const QTreeWidgetItem* nodo);

private:
    void AjustarColumnas();
    // The tree building's parameters; `cuenta` null: rows are not expanded.
    TArbolNiveles Parametros(veq::TField* cuenta);
};

extern TFrmEstadosContables* FrmEstadosContables;
