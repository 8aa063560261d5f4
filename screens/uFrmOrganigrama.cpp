/*
 * Shows the organisation chart as a tree of icons and descriptions, with a read-only memo in a
 * bottom panel below a splitter. MostrarOrganigrama empties the tree, the memo and the image list,
 * then builds the nodes through AgregarNodos and expands them level by level. Each node gets one
 * TArchivos entry, appended to the FArchivos chain and attached to the node as its data.
 * jvTVOrganigramaChange reads that data to fill the memo. The FArchivos chain is freed when a new
 * chart is shown and when the screen is destroyed. The A+ and A- buttons change the font point
 * sizes of the tree and of the memo.
 */
#include "screens/uFrmOrganigrama.h"

#include "platform/ui/ImageList.h"
#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/core/Picture.h"
#include "platform/ui/Anchors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/TreeView.h"
#include "screens/uAnfitrion.h"
#include "screens/uManejoPunteros.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

TFrmOrganigrama* FrmOrganigrama = nullptr;

namespace {

// Each A+ or A- button is a flat 26 by 26 button with bold 11-point text.
QToolButton* nuevoBoton(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoRaise(true);
    b->setFixedSize(26, 26);
    b->setText(texto);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(11);
    b->setFont(f);
    return b;
}

// Levels of the chart shown open (see MostrarOrganigrama).
constexpr int kNivelesAbiertos = 1000;

// Pixel size, not point size, so the text looks the same at any screen resolution.
QFont Verdana16()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(16);
    return f;
}

} // namespace

TFrmOrganigrama::TFrmOrganigrama(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmOrganigrama"), TMarcoPantalla(13).ConIcono().ConCierre("dxbtnCerrar"), parent)
{
    JvGradient->setObjectName(QStringLiteral("JvGradient1"));
    setWindowTitle(QStringLiteral("Organigrama"));
    JvgLabel1->setText(QStringLiteral("Organigrama"));
    resize(622, 513);

    // the two tree font buttons sit in the header, left of the help icon
    auto* cabecera = new veq::TAnclas(JvGradient, QSize(622, 41));
    sbOrganigramaMas = nuevoBoton(JvGradient, "sbOrganigramaMas", QStringLiteral("A+"));
    sbOrganigramaMas->setToolTip(QStringLiteral("Aumentar la letra del organigrama"));
    // Positions are given in a 622 by 41 header and anchored top and right. The two buttons
    // therefore stay at the header's right edge as it widens.
    cabecera->Colocar(sbOrganigramaMas, QRect(500, 8, 26, 26), veq::akTop | veq::akRight);
    sbOrganigramaMenos = nuevoBoton(JvGradient, "sbOrganigramaMenos", QStringLiteral("A-"));
    sbOrganigramaMenos->setToolTip(QStringLiteral("Reducir la letra del organigrama"));
    cabecera->Colocar(sbOrganigramaMenos, QRect(534, 8, 26, 26), veq::akTop | veq::akRight);
    // sbOrganigramaMas sits left of sbOrganigramaMenos (x 500 against 534), so the title must end
    // before it.
    TituloAntesDe(sbOrganigramaMas);

    // Holds one 16 by 16 image per node added, in the order AgregarNodos adds them. The tree shows
    // these images by index.
    ImageList = new veq::TCustomImageList(16, 16, this);
    ImageList->setObjectName(QStringLiteral("ImageList"));

    auto* layout = new QVBoxLayout(Cuerpo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    jvTVOrganigrama = new veq::TTreeView(Cuerpo());
    jvTVOrganigrama->setObjectName(QStringLiteral("jvTVOrganigrama"));
    jvTVOrganigrama->setFont(Verdana16());
    jvTVOrganigrama->setIndentation(30);
    // Top-level nodes get no expand decoration either, because every level is opened by code.
    jvTVOrganigrama->setRootIsDecorated(false);
    // no expand buttons at any level
    jvTVOrganigrama->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    jvTVOrganigrama->setFrameShape(QFrame::StyledPanel);
    jvTVOrganigrama->SetImages(ImageList);
    connect(jvTVOrganigrama, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* nodo) { veq::RunGuarded([&] { jvTVOrganigramaChange(nodo); }); });
    // Stretch 1 gives all spare height to the tree, because the panel below it has a fixed height.
    layout->addWidget(jvTVOrganigrama, 1);

    JvOutlookSplitter1 = new veq::TJvOutlookSplitter(Cuerpo(), Qt::Horizontal);
    JvOutlookSplitter1->setObjectName(QStringLiteral("JvOutlookSplitter1"));
    JvOutlookSplitter1->SetColors(veq::ToQColor(13026246), veq::ToQColor(9211532));
    JvOutlookSplitter1->SetStyleManager(Anfitrion().EstiloPanel());
    layout->addWidget(JvOutlookSplitter1);

    Panel1 = new QFrame(Cuerpo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The fixed 110 matches the height of the design size that the panel's anchors below are given
    // in.
    Panel1->setFixedHeight(110);
    JvOutlookSplitter1->SetControl(Panel1);
    layout->addWidget(Panel1);

    auto* panel = new veq::TAnclas(Panel1, QSize(622, 110));
    MemoInfoAdicional = new QPlainTextEdit(Panel1);
    MemoInfoAdicional->setObjectName(QStringLiteral("MemoInfoAdicional"));
    MemoInfoAdicional->setReadOnly(true);
    MemoInfoAdicional->setFrameShape(QFrame::NoFrame);
    MemoInfoAdicional->setFont(Verdana16());
    // the panel's colour shows through
    MemoInfoAdicional->setBackgroundVisible(false);
    MemoInfoAdicional->viewport()->setAutoFillBackground(false);
    MemoInfoAdicional->setAutoFillBackground(false);
    // The memo is anchored on all four sides, so it grows with the panel while the buttons keep to
    // its right.
    panel->Colocar(MemoInfoAdicional, QRect(10, 3, 503, 104), veq::akLeft | veq::akTop | veq::akRight | veq::akBottom);
    sbInfoAdicionalMas = nuevoBoton(Panel1, "sbInfoAdicionalMas", QStringLiteral("A+"));
    sbInfoAdicionalMas->setToolTip(QStringLiteral("Aumentar la letra de la información"));
    panel->Colocar(sbInfoAdicionalMas, QRect(557, 5, 26, 26), veq::akTop | veq::akRight);
    sbInfoAdicionalMenos = nuevoBoton(Panel1, "sbInfoAdicionalMenos", QStringLiteral("A-"));
    sbInfoAdicionalMenos->setToolTip(QStringLiteral("Reducir la letra de la información"));
    panel->Colocar(sbInfoAdicionalMenos, QRect(589, 5, 26, 26), veq::akTop | veq::akRight);

    // the close button lives in the bottom panel, not in the frame's own row
    BotonCerrar->setParent(Panel1);
    // BotonCerrar exists because the frame was built with ConCierre. It is sized and placed in the
    // panel's own coordinates.
    BotonCerrar->setFixedSize(94, 28);
    panel->Colocar(BotonCerrar, QRect(524, 76, 94, 28), veq::akRight | veq::akBottom);
    // Qt hides a widget when it is given a new parent, so it must be shown again.
    BotonCerrar->show();
    // The frame's bottom row is left empty once the button moves, so it is hidden.
    Pie()->hide();

    // Wraps a handler so that each click runs inside veq::RunGuarded.
    const auto guardado = [](auto fn) { return [fn] { veq::RunGuarded(fn); }; };
    connect(sbOrganigramaMas, &QToolButton::clicked, this, guardado([this] { sbOrganigramaMasClick(); }));
    connect(sbOrganigramaMenos, &QToolButton::clicked, this, guardado([this] { sbOrganigramaMenosClick(); }));
    connect(sbInfoAdicionalMas, &QToolButton::clicked, this, guardado([this] { sbInfoAdicionalMasClick(); }));
    connect(sbInfoAdicionalMenos, &QToolButton::clicked, this, guardado([this] { sbInfoAdicionalMenosClick(); }));

    // Tab order: tree, then the close button, then the memo.
    setTabOrder(jvTVOrganigrama, BotonCerrar);
    setTabOrder(BotonCerrar, MemoInfoAdicional);
}

TFrmOrganigrama::~TFrmOrganigrama()
{
    // Nodes go first, because their data points into the FArchivos chain freed next.
    BorrarNodos();
    if (FArchivos)
        LiberarArchivos(FArchivos);
}

void TFrmOrganigrama::SetAspecto(TAspecto Aspecto)
{
    JvGradient->SetStartColor(veq::ToQColor(Aspecto.BotonDesde));
    JvGradient->SetEndColor(veq::ToQColor(Aspecto.BotonHasta));
}

void TFrmOrganigrama::BorrarNodos()
{
    // Items free their children recursively: take the tree off the view in one
    // step, then free every node after its children, each first child first
    // (so that it leaves its parent's list at the front), without recursion.
    std::vector<QTreeWidgetItem*> pila;
    // Example: root A with children B and C. The stack holds A, then B. B has no children and is
    // deleted, which removes it from A. A's first child is now C, which is deleted in turn.
    // Finally A itself is deleted.
    for (QTreeWidgetItem* raiz : jvTVOrganigrama->invisibleRootItem()->takeChildren()) {
        pila.push_back(raiz);
        while (!pila.empty()) {
            QTreeWidgetItem* n = pila.back();
            if (n->childCount() > 0) {
                pila.push_back(n->child(0));
            } else {
                delete n;
                pila.pop_back();
            }
        }
    }
}

void TFrmOrganigrama::MostrarOrganigrama(TOrganigramaApp* Primero)
{
    BorrarNodos();
    // no node is selected any more: neither is its text
    MemoInfoAdicional->clear();
    // These three are cleared even for a null chart, which then leaves an empty tree. The old
    // FArchivos chain stays until the next chart or the destructor.
    ImageList->Clear();
    if (!Primero)
        return;
    if (FArchivos) {
        LiberarArchivos(FArchivos);
        FArchivos = nullptr;
    }
    // Raiz true puts the chain's entries at the top level.
    AgregarNodos(nullptr, Primero, true);
    // top down, each node before its children. The view lays out expanded
    // levels recursively, so levels past kNivelesAbiertos stay closed: no real
    // chart reaches them, and a pathological one cannot exhaust the stack.
    std::vector<std::pair<QTreeWidgetItem*, int>> pendientes;
    // Items are pushed in reverse, so they pop in display order.
    for (int i = jvTVOrganigrama->topLevelItemCount() - 1; i >= 0; --i)
        pendientes.emplace_back(jvTVOrganigrama->topLevelItem(i), 1);
    while (!pendientes.empty()) {
        // The pair is copied, not bound by reference, because pop_back removes it from the vector.
        const auto [n, nivel] = pendientes.back();
        pendientes.pop_back();
        // Leaves have nothing to open. A node at level 1000 is opened, which shows its children at
        // level 1001, but those children are not opened themselves.
        if (nivel > kNivelesAbiertos || n->childCount() == 0)
            continue;
        n->setExpanded(true);
        for (int i = n->childCount() - 1; i >= 0; --i)
            pendientes.emplace_back(n->child(i), nivel + 1);
    }
}

void TFrmOrganigrama::AgregarNodos(QTreeWidgetItem* Padre, TOrganigramaApp* Primero, bool Raiz)
{
    // the chains still to finish, each with the node its entries go under
    std::vector<std::pair<QTreeWidgetItem*, TOrganigramaApp*>> pendientes;
    // With Raiz set, Padre is ignored and nodes go at the top level.
    pendientes.emplace_back(Raiz ? nullptr : Padre, Primero);
    // Starts from the last entry already in FArchivos, so each AgregarArchivo call finds the end
    // at once instead of walking the whole chain.
    TArchivos* ultimo = FArchivos;
    while (ultimo && ultimo->Siguiente)
        ultimo = ultimo->Siguiente;
    while (!pendientes.empty()) {
        auto& [padre, entrada] = pendientes.back();
        if (!entrada) {
            pendientes.pop_back();
            continue;
        }
        TOrganigramaApp* e = entrada;
        QTreeWidgetItem* const arriba = padre;
        entrada = e->Siguiente;

        // The icon is looked for under "Iconos" by file name. If it fails to load, this throws and
        // stops the build part way. The returned index serves as the node's image.
        const int indice =
            ImageList->Add(veq::LoadIconFile(veq::ProgramSubPath(QStringLiteral("Iconos"), e->Icono)));
        if (!FArchivos) {
            // The first entry is made here because AgregarArchivo needs a chain that is not empty.
            // This entry's Anterior stays null.
            FArchivos = new TArchivos{e->Icono, e->Id, e->InformacionAdicional, nullptr, nullptr};
            ultimo = FArchivos;
        } else {
            // The index is passed along but not stored in the entry.
            ultimo = AgregarArchivo(ultimo, e->Icono, e->Id, indice, e->InformacionAdicional);
        }
        // The node's data is the entry just made, which jvTVOrganigramaChange reads later.
        QTreeWidgetItem* nodo = jvTVOrganigrama->AddNode(arriba, e->Descripcion, indice, ultimo);
        // Children are pushed above the rest of their chain, so a whole subtree is added before
        // the next sibling. Example: A (with A1, A2) followed by B is added as A, A1, A2, B.
        // FArchivos ends up in that same order.
        if (e->Hijos)
            pendientes.emplace_back(nodo, e->Hijos); // may move the entry bound above
    }
}

void TFrmOrganigrama::jvTVOrganigramaChange(QTreeWidgetItem* Nodo)
{
    // The current item can be null, for example when the tree has been emptied.
    if (!Nodo)
        return;
    // A node without data leaves the memo's text as it was.
    if (auto* archivo = static_cast<TArchivos*>(veq::TTreeView::Data(Nodo)))
        MemoInfoAdicional->setPlainText(archivo->InformacionAdicional);
}

void TFrmOrganigrama::AplicarTam(QWidget* control, int tam)
{
    // no bound on the size; the font shows the smallest it can at or below zero
    QFont f = control->font();
    // Example: from 12, twelve A- presses set size 1 and a thirteenth gives -1, still shown at 1.
    // Two A+ presses are then needed before the size is 1 again, and a third shows 2.
    f.setPointSize(qMax(1, tam));
    control->setFont(f);
}

// The counters start at 12, whatever the current font is. The first press replaces the 16-pixel
// size with a point size.
void TFrmOrganigrama::sbOrganigramaMasClick() { AplicarTam(jvTVOrganigrama, ++FTamArbol); }
void TFrmOrganigrama::sbOrganigramaMenosClick() { AplicarTam(jvTVOrganigrama, --FTamArbol); }
void TFrmOrganigrama::sbInfoAdicionalMasClick() { AplicarTam(MemoInfoAdicional, ++FTamMemo); }
void TFrmOrganigrama::sbInfoAdicionalMenosClick() { AplicarTam(MemoInfoAdicional, --FTamMemo); }
