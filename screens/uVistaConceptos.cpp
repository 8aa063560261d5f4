/*
 * Builds and drives a concept tree above a values list. CrearVista makes the widgets, the pie and
 * bar popup menu and the handler wiring, so it must run before the tree or the list is touched. A
 * click on a tree node lists that node and its direct children, reading each value through FValor.
 * The popup acts on the selected node, and each screen's own chart handlers pass it to a chart
 * window through GraficarSeleccionado. Node data come from the NuevoDato given to Arbol and are
 * freed through FLiberar when the tree is emptied or the screen is destroyed.
 */
#include "screens/uVistaConceptos.h"

#include "platform/ui/Application.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uAnfitrion.h"
#include "screens/uVentanaGrafico.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// The menu items' picture: a small pie.
QIcon IconoGrafico()
{
    // Qt pie angles are in sixteenths of a degree, and a negative span runs clockwise: 90 to -40,
    // -40 to -180 and -180 to -270, so the three wedges close the full 360 degrees.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    const QRectF r(1.5, 1.5, 13, 13);
    g.setBrush(QColor(0xD6, 0x27, 0x28));
    g.drawPie(r, 90 * 16, -130 * 16);
    g.setBrush(QColor(0x1F, 0x77, 0xB4));
    g.drawPie(r, -40 * 16, -140 * 16);
    g.setBrush(QColor(0xF2, 0xC2, 0x0F));
    g.drawPie(r, -180 * 16, -90 * 16);
    return QIcon(p);
}

// Puts the label above and `lista` below, with `lista` taking all extra height. `lista` is
// reparented to the new panel, and `arriba` is the top margin (8 for the tree, 11 for the values).
QWidget* Panel(QWidget* parent, const char* nombre, const QString& titulo, QLabel*& etiqueta, QWidget* lista,
               int arriba)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(nombre));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, arriba, 8, 8);
    layout->setSpacing(3);
    etiqueta = new QLabel(titulo, panel);
    layout->addWidget(etiqueta);
    lista->setParent(panel);
    layout->addWidget(lista, 1);
    return panel;
}

} // namespace

TPantallaConceptos::TPantallaConceptos(const QString& nombre, const TMarcoPantalla& marco, TValorNodo valor,
                                       std::function<void(void*)> liberar, QWidget* parent)
    : TFrmMarco(nombre, marco, parent), FValor(std::move(valor)), FLiberar(std::move(liberar))
{
}

TPantallaConceptos::~TPantallaConceptos()
{
    // Only the first top-level node is passed, because LiberarDatos follows its sibling chain too
    // and so reaches every top-level node.
    if (tvConcetos->topLevelItemCount() > 0)
        LiberarDatos(tvConcetos->topLevelItem(0));
}

veq::TJvOutlookSplitter* TPantallaConceptos::CrearVista(QWidget* donde, int altoArbol, int altoSplitter,
                                                         const char* nombreSplitter)
{
    Panel1 = new QWidget(donde);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* fill = new QVBoxLayout(donde);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Panel1);

    // Created without a parent; Panel() below reparents it.
    tvConcetos = new veq::TTreeView;
    tvConcetos->setObjectName(QStringLiteral("tvConcetos"));
    tvConcetos->setIndentation(19);
    tvConcetos->setFrameShape(QFrame::StyledPanel);
    tvConcetos->setExpandsOnDoubleClick(true);
    tvConcetos->RightClickSelect = true;
    lvValores = new veq::TListView;
    lvValores->setObjectName(QStringLiteral("lvValores"));
    lvValores->AddColumn(QStringLiteral("Concepto"), 200);
    lvValores->AddColumn(QStringLiteral("Valor"), 120, Qt::AlignRight);

    Panel2 = Panel(Panel1, "Panel2", QStringLiteral("Concepto"), Label1, tvConcetos, 8);
    Panel2->setFixedHeight(altoArbol);
    auto* splitter = new veq::TJvOutlookSplitter(Panel1);
    splitter->setObjectName(QLatin1String(nombreSplitter));
    splitter->SetAlignTop(altoSplitter);
    splitter->SetControl(Panel2);
    splitter->SetStyleManager(Anfitrion().EstiloPanel());
    Panel3 = Panel(Panel1, "Panel3", QStringLiteral("Valores"), Label2, lvValores, 11);

    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    layout->addWidget(splitter);
    // Stretch 1 gives the values panel all the height left after the fixed tree panel and the
    // splitter.
    layout->addWidget(Panel3, 1);

    PopupMenu1 = new QMenu(donde);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QIcon icono = IconoGrafico();
    Graficar1 = PopupMenu1->addAction(icono, QStringLiteral("Gráfico de &torta"));
    Graficar1->setObjectName(QStringLiteral("Graficar1"));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Grficodebarras1 = PopupMenu1->addAction(icono, QStringLiteral("Gráfico de &barras"));
    Grficodebarras1->setObjectName(QStringLiteral("Grficodebarras1"));

    tvConcetos->OnClick = [this](QObject*) { tvConcetosClick(); };
    tvConcetos->OnContextPopup = [this](QObject*, const QPoint& p) { tvConcetosContextPopup(p); };
    // Both chart actions end in the pure virtual handlers that each screen supplies.
    connect(Graficar1, &QAction::triggered, this, [this] { veq::RunGuarded([&] { Graficar1Click(); }); });
    connect(Grficodebarras1, &QAction::triggered, this, [this] { veq::RunGuarded([&] { Grficodebarras1Click(); }); });
    return splitter;
}

void TPantallaConceptos::AjustarColumnas()
{
    // For example, a list 400 wide with a Valor column 120 wide gives Concepto 400 - 120 - 20 =
    // 260.
    lvValores->setColumnWidth(0, lvValores->width() - lvValores->columnWidth(1) - 20);
}

TArbolNiveles TPantallaConceptos::Arbol(std::function<void*(int32_t nivel, double valor)> nuevoDato)
{
    TArbolNiveles arbol;
    arbol.Arbol = tvConcetos;
    arbol.NuevoDato = std::move(nuevoDato);
    arbol.AlEmpezarNivel = [this] { AjustarColumnas(); };
    return arbol;
}

void TPantallaConceptos::LiberarDatos(QTreeWidgetItem* Nodo) { LiberarNodos(Nodo, FLiberar); }

void TPantallaConceptos::VaciarArbol()
{
    // The data are freed before clear() because clearing deletes the nodes that lead to them.
    LiberarDatos(tvConcetos->topLevelItemCount() > 0 ? tvConcetos->topLevelItem(0) : nullptr);
    tvConcetos->clear();
}

void TPantallaConceptos::tvConcetosClick()
{
    // With no selection, as after a click on empty space, the list stays as it was.
    if (tvConcetos->Selected())
        MostrarValores();
}

QString TPantallaConceptos::ValorPrimeraFila(const QTreeWidgetItem* nodo) const { return FormatoValor(FValor(nodo)); }

void TPantallaConceptos::MostrarValores()
{
    QTreeWidgetItem* nodo = tvConcetos->Selected();
    lvValores->BeginUpdate();
    lvValores->clear();
    // Only this row uses ValorPrimeraFila, which a screen may override; the child rows always use
    // FormatoValor on FValor.
    lvValores->AddItem(nodo->text(0), {ValorPrimeraFila(nodo)});
    if (nodo->childCount() > 0)
        AgregarHijos(QString(), nodo->child(0));
    lvValores->EndUpdate();
}

void TPantallaConceptos::AgregarHijos(const QString& Prefijo, QTreeWidgetItem* Nodo)
{
    // With the empty prefix from MostrarValores, a child named Ventas shows as "- - Ventas".
    const QString prefijo = Prefijo + QStringLiteral("- - ");
    for (QTreeWidgetItem* n : HermanosDesde(Nodo))
        lvValores->AddItem(prefijo + n->text(0), {FormatoValor(FValor(n))});
}

void TPantallaConceptos::tvConcetosContextPopup(const QPoint& MousePos)
{
    // Without a selected node no menu opens, so the chart actions are offered only for a selected
    // node.
    if (!tvConcetos->Selected())
        return;
    // the Menu key opens it at the selected concept, a click where the pointer is now
    PopupMenu1->popup(tvConcetos->KeyboardPopup() ? tvConcetos->viewport()->mapToGlobal(MousePos) : QCursor::pos());
}

void TPantallaConceptos::GraficarSeleccionado(TFrmVentanaGrafico* ventana, const QString& antes,
                                              const QString& compania)
{
    // The chart header takes this screen's gradient colours. For example, `antes` "Ventas (" and a
    // node named Total give the caption "Ventas (Total)".
    if (QTreeWidgetItem* nodo = tvConcetos->Selected())
        ventana->MostrarConcepto(antes + nodo->text(0) + QLatin1Char(')'), compania, JvGradient, nodo, FValor);
}
