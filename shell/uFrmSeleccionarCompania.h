#pragma once
// The screen on which the user picks the company that the company-bound screens
// show; "&Asignar" writes the choice into the main window.
#include "platform/sql/ClientDataSet.h"
#include "screens/uFrmMarco.h"

#include <cstdint>

struct TCategorias;

namespace veq {
class TJvDBLookupCombo;
}

class TFrmSeleccionarCompania : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmSeleccionarCompania(QWidget* parent = nullptr);

    QLabel* Label1;
    veq::TJvDBLookupCombo* JvDBLookupCombo;
    veq::TdxButton2* dxButton21;
    veq::TSQLQuery SQLQuery;
    veq::TClientDataSet* ClientDataSet;

    // The category the list was last loaded for, as the dispatch passed it.
    int32_t FCategoria = 0;

    // Rereads the companies whose id lies in the category's range; an unknown
    // category keeps the query text of the last load.
    void CargarCompanias(int32_t Categoria);
    // First entry of the configuration's category list with that number, or null.
    TCategorias* BuscarCategoria(int32_t Categoria) const;
    void dxButton21Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colocar();
};

extern TFrmSeleccionarCompania* FrmSeleccionarCompania;
