#pragma once
// A read-only list in report view: columns with captions, one row per item,
// whole rows selected, column headers that cannot be clicked.
#include <QTreeWidget>

namespace veq {

class TListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TListView(QWidget* parent = nullptr);

    void AddColumn(const QString& caption, int width, Qt::Alignment alignment = Qt::AlignLeft);
    // A row: the caption in column 0, then the sub-item texts.
    QTreeWidgetItem* AddItem(const QString& caption, const QStringList& subItems = {});
    int ItemCount() const { return topLevelItemCount(); }
    QString ItemText(int row, int column) const;

    // Changes between the two redraw once, at the end.
    void BeginUpdate();
    void EndUpdate();

private:
    int FUpdating = 0;
};

} // namespace veq
