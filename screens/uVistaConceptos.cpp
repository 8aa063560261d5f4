#include "screens/uVistaConceptos.h"

#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uArbolNiveles.h"
#include "screens/uAnfitrion.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// The menu items' picture: a small pie.
QIcon IconoGrafico()
{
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

TVistaConceptos CrearVistaConceptos(QWidget* parent, int altoArbol, int altoSplitter, const char* nombreSplitter)
{
    TVistaConceptos v;
    v.Panel1 = new QWidget(parent);
    v.Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* fill = new QVBoxLayout(parent);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(v.Panel1);

    v.tvConcetos = new veq::TTreeView;
    v.tvConcetos->setObjectName(QStringLiteral("tvConcetos"));
    v.tvConcetos->setIndentation(19);
    v.tvConcetos->setFrameShape(QFrame::StyledPanel);
    v.tvConcetos->setExpandsOnDoubleClick(true);
    v.tvConcetos->RightClickSelect = true;
    v.lvValores = new veq::TListView;
    v.lvValores->setObjectName(QStringLiteral("lvValores"));
    v.lvValores->AddColumn(QStringLiteral("Concepto"), 200);
    v.lvValores->AddColumn(QStringLiteral("Valor"), 120, Qt::AlignRight);

    v.Panel2 = Panel(v.Panel1, "Panel2", QStringLiteral("Concepto"), v.Label1, v.tvConcetos, 8);
    v.Panel2->setFixedHeight(altoArbol);
    v.Splitter = new veq::TJvOutlookSplitter(v.Panel1);
    v.Splitter->setObjectName(QLatin1String(nombreSplitter));
    v.Splitter->SetAlignTop(altoSplitter);
    v.Splitter->SetControl(v.Panel2);
    v.Splitter->SetStyleManager(Anfitrion().EstiloPanel());
    v.Panel3 = Panel(v.Panel1, "Panel3", QStringLiteral("Valores"), v.Label2, v.lvValores, 11);

    auto* layout = new QVBoxLayout(v.Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(v.Panel2);
    layout->addWidget(v.Splitter);
    layout->addWidget(v.Panel3, 1);

    v.PopupMenu1 = new QMenu(parent);
    v.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QIcon icono = IconoGrafico();
    v.Graficar1 = v.PopupMenu1->addAction(icono, QStringLiteral("Gráfico de &torta"));
    v.Graficar1->setObjectName(QStringLiteral("Graficar1"));
    v.N1 = v.PopupMenu1->addSeparator();
    v.N1->setObjectName(QStringLiteral("N1"));
    v.Grficodebarras1 = v.PopupMenu1->addAction(icono, QStringLiteral("Gráfico de &barras"));
    v.Grficodebarras1->setObjectName(QStringLiteral("Grficodebarras1"));
    return v;
}

void AjustarColumnasValores(veq::TListView* lista)
{
    lista->setColumnWidth(0, lista->width() - lista->columnWidth(1) - 20);
}

void LlenarValores(veq::TListView* lista, QTreeWidgetItem* nodo, const QString& valorPrimero, const TValorNodo& valor)
{
    lista->BeginUpdate();
    lista->clear();
    lista->AddItem(nodo->text(0), {valorPrimero});
    if (nodo->childCount() > 0)
        AgregarFilasHijos(lista, QString(), nodo->child(0), valor);
    lista->EndUpdate();
}

void AgregarFilasHijos(veq::TListView* lista, QString prefijo, QTreeWidgetItem* nodo, const TValorNodo& valor)
{
    if (!nodo)
        return;
    prefijo += QStringLiteral("- - ");
    QTreeWidgetItem* padre = nodo->parent();
    QTreeWidget* arbol = nodo->treeWidget();
    const int total = padre ? padre->childCount() : arbol->topLevelItemCount();
    for (int i = padre ? padre->indexOfChild(nodo) : arbol->indexOfTopLevelItem(nodo); i < total; ++i) {
        QTreeWidgetItem* n = padre ? padre->child(i) : arbol->topLevelItem(i);
        lista->AddItem(prefijo + n->text(0), {FormatoValor(valor(n))});
    }
}
