#pragma once
// Financial statements and accounts by line of the selected company: the
// concept tree, the values of a concept and its direct sub-concepts, their
// charts and the matching report.
#include "screens/uArbolNiveles.h"
#include "screens/uVistaConceptos.h"

#include <QString>
#include <cstdint>

class QTreeWidgetItem;

namespace veq {
class TField;
class TSQLResultSet;
} // namespace veq

class TFrmEstadosContables : public TPantallaConceptos {
    Q_OBJECT
public:
    explicit TFrmEstadosContables(QWidget* parent = nullptr);

    veq::TJvOutlookSplitter* JvOutlookSplitter1;

    int32_t FCiaId = 0;
    bool FEsBalance = false; // balances, else accounts by line

    void MostrarDatos(int32_t CiaId, bool EsBalance);
    void CargarNivel(QTreeWidgetItem* Padre, veq::TSQLResultSet& Filas);
    void CargarTotales(QTreeWidgetItem* Nodo);

    void Graficar1Click() override;
    void Grficodebarras1Click() override;
    void SpeedButton2Click() override;

    // The record hung on a node.
    static TNodoConcepto* Nodo(const QTreeWidgetItem* nodo);

protected:
    // Blank for a level-1 concept worth 0.
    QString ValorPrimeraFila(const QTreeWidgetItem* nodo) const override;

private:
    // The tree building's parameters; `cuenta` null: rows are not expanded.
    TArbolNiveles Parametros(veq::TField* cuenta);
};

extern TFrmEstadosContables* FrmEstadosContables;
