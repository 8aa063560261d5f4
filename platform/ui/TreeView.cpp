#include "platform/ui/TreeView.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/Application.h"

#include <QHeaderView>
#include <QIcon>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolTip>

namespace veq {

namespace {
constexpr int kImageRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
} // namespace

TTreeView::TTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setFrameShape(QFrame::NoFrame);
    setExpandsOnDoubleClick(true);
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { RunGuarded([&] { Activado(index); }); });
}

QTreeWidgetItem* TTreeView::AddNode(QTreeWidgetItem* parent, const QString& text, int imageIndex, void* data)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, kImageRole, imageIndex);
    node->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    if (FImages) {
        // The same picture when selected: no highlighted variant. A node without
        // one keeps the image's place blank, so its text lines up with its siblings'.
        const QImage image = imageIndex >= 0 ? FImages->GetBitmap(imageIndex) : QImage();
        const qint64 key = imageIndex >= 0 ? image.cacheKey() : -1;
        auto it = FIcons.find(key);
        if (it == FIcons.end()) {
            QPixmap p;
            if (imageIndex >= 0) {
                p = QPixmap::fromImage(image);
            } else {
                p = QPixmap(FImages->Width(), FImages->Height());
                p.fill(Qt::transparent);
            }
            QIcon icon;
            icon.addPixmap(p, QIcon::Normal);
            icon.addPixmap(p, QIcon::Selected);
            it = FIcons.insert(key, icon);
        }
        node->setIcon(0, *it);
    }
    return node;
}

QTreeWidgetItem* TTreeView::NewNode(QTreeWidgetItem* parent, const QString& text, void* data)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, kImageRole, -1);
    node->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    return node;
}

int TTreeView::ImageIndex(const QTreeWidgetItem* node) { return node->data(0, kImageRole).toInt(); }

void* TTreeView::Data(const QTreeWidgetItem* node)
{
    return reinterpret_cast<void*>(node->data(0, kDataRole).value<quintptr>());
}

QTreeWidgetItem* TTreeView::Selected() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TTreeView::SetColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

bool TTreeView::viewportEvent(QEvent* event)
{
    return RunGuarded(true, [&] {
        if (event->type() != QEvent::ToolTip)
            return QTreeWidget::viewportEvent(event);
        // A text cut short with an ellipsis shows whole in a tool tip.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect shown = visualRect(index);
        if (index.isValid() && itemDelegateForIndex(index)->sizeHint(option, index).width() > shown.width())
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), shown);
        else
            QToolTip::hideText();
        return true;
    });
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The one place the mouse runs the tree's OnDblClick from; the activation
    // the double click also makes runs nothing.
    RunGuarded([&] {
        QTreeWidget::mouseDoubleClickEvent(event);
        if (OnDblClick)
            OnDblClick(this);
    });
}

void TTreeView::mousePressEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        if (event->button() == Qt::RightButton) {
            if (RightClickSelect)
                if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
                    setCurrentItem(node);
            event->accept();
            return;
        }
        // Beside the nodes the view would clear the selection at the release,
        // and the double click that follows would find nothing to run.
        FPulsadoFuera = event->button() == Qt::LeftButton && !itemAt(event->position().toPoint());
        if (FPulsadoFuera) {
            event->accept();
            return;
        }
        QTreeWidget::mousePressEvent(event);
    });
}

void TTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        if (FPulsadoFuera && event->button() == Qt::LeftButton) {
            FPulsadoFuera = false;
            event->accept();
            if (OnClick)
                OnClick(this);
            return;
        }
        QTreeWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && OnClick)
            OnClick(this);
    });
}

void TTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    RunGuarded([&] {
        if (!OnContextPopup) {
            QTreeWidget::contextMenuEvent(event);
            return;
        }
        event->accept();
        QPoint donde = viewport()->mapFromGlobal(event->globalPos());
        const bool teclado = event->reason() == QContextMenuEvent::Keyboard;
        if (teclado) {
            // at the selected node, over its icon, wherever the pointer is
            if (QTreeWidgetItem* nodo = Selected()) {
                const QRect r = visualItemRect(nodo);
                donde = QPoint(r.left() + qMin(r.width(), r.height()), r.center().y());
            }
        }
        const QScopedValueRollback<bool> marca(FMenuDelTeclado, teclado);
        OnContextPopup(this, donde);
    });
}

void TTreeView::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        const QScopedValueRollback<bool> marca(FTeclado, true);
        QTreeWidget::keyPressEvent(event);
    });
}

void TTreeView::Activado(const QModelIndex& index)
{
    // A double click, and a single one where the style says so, activate too:
    // only the keyboard's activation runs the handlers here.
    if (!FTeclado || !index.isValid())
        return;
    // Focus alone makes a node current without selecting it: the handlers read the selection.
    if (QTreeWidgetItem* nodo = itemFromIndex(index); nodo && !nodo->isSelected())
        setCurrentItem(nodo);
    if (OnClick)
        OnClick(this);
    if (OnDblClick)
        OnDblClick(this);
}

} // namespace veq
