/*
 * AddColumn builds the columns one at a time before rows are added, and AddItem copies each
 * column's header alignment onto the row's sub-items. BeginUpdate and EndUpdate nest through a
 * counter, so only the outermost pair turns painting off and back on.
 */
#include "platform/ui/ListView.h"

#include <QHeaderView>

namespace veq {

TListView::TListView(QWidget* parent) : QTreeWidget(parent)
{
    // There are no columns until AddColumn adds them; the current column count is each new
    // column's index.
    setColumnCount(0);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
}

void TListView::AddColumn(const QString& caption, int width, Qt::Alignment alignment)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    headerItem()->setTextAlignment(column, alignment | Qt::AlignVCenter);
    setColumnWidth(column, width);
}

QTreeWidgetItem* TListView::AddItem(const QString& caption, const QStringList& subItems)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, caption);
    for (int i = 0; i < subItems.size(); ++i) {
        item->setText(i + 1, subItems[i]);
        // Sub-item i goes in column i + 1, aligned like that column's header.
        item->setTextAlignment(i + 1, Qt::Alignment(headerItem()->textAlignment(i + 1)));
    }
    addTopLevelItem(item);
    return item;
}

QString TListView::ItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row out of range gives an empty string.
    return item ? item->text(column) : QString();
}

void TListView::BeginUpdate()
{
    if (FUpdating++ == 0)
        setUpdatesEnabled(false);
}

void TListView::EndUpdate()
{
    // An EndUpdate with no open BeginUpdate leaves the counter at zero.
    if (FUpdating > 0 && --FUpdating == 0)
        setUpdatesEnabled(true);
}

} // namespace veq
