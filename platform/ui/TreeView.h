#pragma once
// A read-only tree of texts with icons from an image list; a double click
// anywhere in it reaches OnDblClick, which reads the selected node itself, and
// a click beside the nodes leaves the selection as it was. Activating a node
// from the keyboard (Enter, Return) selects it and runs what a double click
// runs: OnClick, then OnDblClick.
// A text too long for the tree ends in "…" and shows whole as a tool tip.
#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <functional>

namespace veq {

class TCustomImageList;

class TTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeView(QWidget* parent = nullptr);

    void SetImages(const TCustomImageList* images)
    {
        FImages = images;
        FIcons.clear();
    }
    const TCustomImageList* Images() const { return FImages; }
    // A node at the end of `parent`'s children (of the roots when null).
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int imageIndex, void* data);
    // A node without icon under `parent`, or in no tree when `parent` is null
    // (to be added as a root later: building off the view is much faster).
    static QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text, void* data);
    static int ImageIndex(const QTreeWidgetItem* node);
    static void* Data(const QTreeWidgetItem* node);
    // The selected node, or null. Not the current item: focus makes a node
    // current without selecting it.
    QTreeWidgetItem* Selected() const;
    void SetColor(const QColor& color);

    std::function<void(QObject* sender)> OnDblClick;
    // A left click anywhere in the tree, after it has moved the selection, and
    // a node activated from the keyboard; moving the selection with the arrow
    // keys does not reach it.
    std::function<void(QObject* sender)> OnClick;
    // The context menu was asked for (right click, menu key); `mousePos` is in
    // the tree's coordinates: the pointer's for a click, the selected node's
    // place when asked from the keyboard.
    std::function<void(QObject* sender, const QPoint& mousePos)> OnContextPopup;
    // While OnContextPopup runs: the menu was asked for from the keyboard.
    bool KeyboardPopup() const { return FMenuDelTeclado; }
    // A right click selects the node under the pointer first.
    bool RightClickSelect = false;

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activado(const QModelIndex& index);

    const TCustomImageList* FImages = nullptr;
    // The nodes' icons by their picture (QImage::cacheKey; -1 none): the
    // nodes of one picture share one icon.
    QHash<qint64, QIcon> FIcons;
    // The left button went down beside the nodes: that click keeps the selection.
    bool FPulsadoFuera = false;
    // Inside keyPressEvent: an activation then comes from the keyboard, not
    // from the double click that also activates.
    bool FTeclado = false;
    bool FMenuDelTeclado = false;
};

} // namespace veq
