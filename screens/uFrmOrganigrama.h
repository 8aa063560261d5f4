#pragma once
// The organisation chart of the configuration.
#include "screens/uFrmMarco.h"
#include "screens/uVeqStruct.h"

#include <QString>
#include <cstdint>

class QFrame;
class QPlainTextEdit;
class QToolButton;
class QTreeWidgetItem;

namespace veq {
class TCustomImageList;
class TJvOutlookSplitter;
class TTreeView;
}

class TFrmOrganigrama : public TFrmMarco {
    Q_OBJECT
public:
    explicit TFrmOrganigrama(QWidget* parent = nullptr);
    ~TFrmOrganigrama() override;

    QToolButton* sbOrganigramaMas;
    QToolButton* sbOrganigramaMenos;
    veq::TTreeView* jvTVOrganigrama;
    veq::TJvOutlookSplitter* JvOutlookSplitter1;
    QFrame* Panel1;
    QPlainTextEdit* MemoInfoAdicional;
    QToolButton* sbInfoAdicionalMas;
    QToolButton* sbInfoAdicionalMenos;
    veq::TCustomImageList* ImageList;

    // One entry per node, in the order the nodes were added; owned.
    TArchivos* FArchivos = nullptr;

    // Header colours from the configuration's button gradient.
    void SetAspecto(TAspecto Aspecto);
    // Rebuilds the tree from the chart (null: an empty tree), fully expanded.
    // A missing icon raises and leaves the nodes added so far, unexpanded.
    void MostrarOrganigrama(TOrganigramaApp* Primero);
    // The chain from Primero with all its subtrees under Padre (the roots when
    // Raiz). Walks the chart with a stack of its own: a chart of any depth.
    void AgregarNodos(QTreeWidgetItem* Padre, TOrganigramaApp* Primero, bool Raiz);

    void jvTVOrganigramaChange(QTreeWidgetItem* Nodo);
    void sbOrganigramaMasClick();
    void sbOrganigramaMenosClick();
    void sbInfoAdicionalMasClick();
    void sbInfoAdicionalMenosClick();

    // Point sizes as the buttons left them (they go on past zero).
    int TamArbol() const { return FTamArbol; }
    int TamMemo() const { return FTamMemo; }

private:
    void BorrarNodos();
    void AplicarTam(QWidget* control, int tam);

    int FTamArbol = 12;
    int FTamMemo = 12;
};

extern TFrmOrganigrama* FrmOrganigrama;
