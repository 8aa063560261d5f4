#pragma once
// Data by line of business of the selected company: one button per line with
// figures, the line's concept tree, the values of a concept and its direct
// sub-concepts, their charts, the report; and free-floating copies of itself.
#include "screens/uArbolNiveles.h"
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QStatusBar;
class TFrmVentanaGrafico;
class QTreeWidgetItem;

namespace veq {
class TJvOutlookBar;
class TJvOutlookSplitter;
class TListView;
class TTreeView;
class TSQLResultSet;
} // namespace veq

class TFrmDatosRamos : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmDatosRamos(QWidget* parent = nullptr);
    ~TFrmDatosRamos() override;

    QToolButton* SpeedButton;
    veq::TJvOutlookBar* JvOutlookBar1;
    veq::TJvOutlookSplitter* JvOutlookSplitter1;
    QWidget* Panel1;
    QWidget* Panel2;
    QLabel* Label1;
    veq::TTreeView* tvConcetos;
    veq::TJvOutlookSplitter* JvOutlookSplitter2;
    QWidget* Panel3;
    QLabel* Label2;
    veq::TListView* lvValores;
    QMenu* PopupMenu1;
    QAction* Graficar1;
    QAction* N1;
    QAction* Grficodebarras1;
    QStatusBar* StatusBar1;

    int32_t FCiaId = 0;
    int32_t FRamoId = 0;
    QString FRamo;
    QString FTitulo; // the title it was hosted under
    // The name of the company selected when the lines were loaded: its charts
    // and copies name that company, whichever is selected later.
    QString FCompania;

    void MostrarDatos(int32_t CiaId);
    void AjustarColumnas();
    double TotalRamo(int32_t CiaId, int32_t RamoId);
    void RamoClick(QObject* Sender);
    void MostrarRamo(int32_t RamoId);
    void CargarNivel(QTreeWidgetItem* Padre, veq::TSQLResultSet& Filas);
    void LiberarDatos(QTreeWidgetItem* Nodo);
    void MostrarValores();
    void AgregarHijos(const QString& Prefijo, QTreeWidgetItem* Nodo);

    void tvConcetosClick();
    void tvConcetosContextPopup(const QPoint& MousePos);
    void Graficar1Click();
    void Grficodebarras1Click();
    void SpeedButtonClick();
    void SpeedButton2Click() override;

    // The value hung on a node.
    static double Valor(const QTreeWidgetItem* nodo);
    // The detached copies made so far, in order; they live until the program ends.
    static const std::vector<TFrmDatosRamos*>& Copias();
    static void LiberarCopias();

private:
    void Graficar(TFrmVentanaGrafico* ventana);
};

extern TFrmDatosRamos* FrmDatosRamos;
