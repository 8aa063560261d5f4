#pragma once
// The bar between two controls, painted in the splitter gradient: upright,
// dragging it resizes the control on its left (the navigation pane); lying,
// dragging it resizes the control below it, or above it after SetAlignTop.
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace veq {

class TJvNavPaneStyleManager;

class TJvOutlookSplitter : public QWidget {
    Q_OBJECT
public:
    explicit TJvOutlookSplitter(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    // The control whose width the drag changes.
    void SetControl(QWidget* control) { FControl = control; }
    // A lying bar of the given height whose drag changes the height of the control above it.
    void SetAlignTop(int height);
    void SetColors(const QColor& from, const QColor& to);
    QColor ColorFrom() const { return FColorFrom; }
    QColor ColorTo() const { return FColorTo; }
    // The manager's splitter colours replace the own ones while it is set.
    void SetStyleManager(TJvNavPaneStyleManager* manager);
    int MinSize = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void TakeStyle();

    QPointer<QWidget> FControl;
    QPointer<TJvNavPaneStyleManager> FStyleManager;
    QColor FColorFrom;
    QColor FColorTo;
    Qt::Orientation FOrientation;
    bool FControlAbove = false;
    bool FDragging = false;
    int FStartX = 0;
    int FStartWidth = 0;
};

} // namespace veq
