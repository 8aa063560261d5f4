/*
 * Declares the indicators screen: its widgets, the company and group shown, and the loading chain
 * from SetCiaId through the button click to MostrarIndicador.
 */
#pragma once
// Indicators of the selected company, one group at a time.
#include "screens/uFrmMarco.h"

#include <QString>
#include <cstdint>

class QLabel;
class QTreeWidget;
namespace veq {
class TJvOutlookBar;
class TJvOutlookSplitter;
}

class TFrmIndicadores : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmIndicadores(QWidget* parent = nullptr);

    veq::TJvOutlookBar* JvOutlookBar1;
    veq::TJvOutlookSplitter* JvOutlookSplitter1;
    QWidget* Panel1;
    QLabel* lblIndicador;
    QTreeWidget* lvIndicadores;

    // Set by SetCiaId; used by the values query and the report.
    int32_t FCiaId = 0;
    // The group last passed to MostrarIndicador, 0 before that; printed with the report.
    int32_t FIndicadorId = 0;

    void SetCiaId(int32_t CiaId);
    void CargarIndicadores();
    void MostrarIndicador(int32_t Id);
    void OutLookBarButtonClick(QObject* Sender);
    void SpeedButton2Click() override;
};

extern TFrmIndicadores* FrmIndicadores;
