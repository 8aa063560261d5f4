#pragma once
// Data by line of business of the selected company: one button per line with
// figures, the line's concept tree, the values of a concept and its direct
// sub-concepts, their charts, the report; and free-floating copies of itself.
#include "screens/uVistaConceptos.h"

#include <QString>
#include <cstdint>
#include <vector>

class QStatusBar;
class TFrmVentanaGrafico;
class QTreeWidgetItem;

namespace veq {
class TJvOutlookBar;
class TJvOutlookSplitter;
class TSQLResultSet;
} // namespace veq

class TFrmDatosRamos : public TPantallaConceptos {
    Q_OBJECT
public:
    explicit TFrmDatosRamos(QWidget* parent = nullptr);

    QToolButton* SpeedButton;
    veq::TJvOutlookBar* JvOutlookBar1;
    veq::TJvOutlookSplitter* JvOutlookSplitter1;
    veq::TJvOutlookSplitter* JvOutlookSplitter2;
    QStatusBar* StatusBar1;

    int32_t FCiaId = 0;
    int32_t FRamoId = 0;
    QString FRamo;
    QString FTitulo; // the title it was hosted under
    // The name of the company selected when the lines were loaded: its charts
    // and copies name that company, whichever is selected later.
    QString FCompania;

    void MostrarDatos(int32_t CiaId);
    double TotalRamo(int32_t CiaId, int32_t RamoId);
    void RamoClick(QObject* Sender);
    void MostrarRamo(int32_t RamoId);
    void CargarNivel(QTreeWidgetItem* Padre, veq::TSQLResultSet& Filas);

    void Graficar1Click() override;
    void Grficodebarras1Click() override;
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
