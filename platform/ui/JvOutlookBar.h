#pragma once
// A vertical outlook bar: pages stacked as caption buttons, the active page
// showing its buttons one under the other. Buttons are plain items painted by
// the bar; a click on one calls its OnClick with the button as sender. From the
// keyboard the bar is one Tab stop: the arrow keys move the focus over the
// page captions and buttons in the order they stand, and Space or Enter does
// what a click on the focused one does.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace veq {

class TJvOutlookBar;
class TJvOutlookBarPage;

enum TJvBarButtonSize { olbsLarge, olbsSmall };

class TJvOutlookBarButton : public QObject {
    Q_OBJECT
public:
    explicit TJvOutlookBarButton(TJvOutlookBarPage* page);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    int Tag = 0;
    std::function<void(QObject* sender)> OnClick;
    TJvOutlookBarPage* Page() const { return FPage; }

private:
    TJvOutlookBarPage* FPage;
    QString FCaption;
};

// The buttons of one page, in the order they were added.
class TJvOutlookBarButtons {
public:
    explicit TJvOutlookBarButtons(TJvOutlookBarPage* page) : FPage(page) {}
    TJvOutlookBarButton* Add();
    void Clear();
    int Count() const { return int(FItems.size()); }
    TJvOutlookBarButton* Item(int index) const { return FItems[size_t(index)].get(); }
    TJvOutlookBarButton* operator[](int index) const { return Item(index); }

private:
    TJvOutlookBarPage* FPage;
    std::vector<std::unique_ptr<TJvOutlookBarButton>> FItems;
};

class TJvOutlookBarPage : public QObject {
    Q_OBJECT
public:
    explicit TJvOutlookBarPage(TJvOutlookBar* bar);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TJvOutlookBarButtons& Buttons() { return FButtons; }
    const TJvOutlookBarButtons& Buttons() const { return FButtons; }
    // Font and colour of the button captions, and the page's background.
    QFont Font() const { return FFont; }
    QColor FontColor() const { return FFontColor; }
    void SetFont(const QFont& font, const QColor& color);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    TJvOutlookBar* Bar() const { return FBar; }
    void Changed();

private:
    TJvOutlookBar* FBar;
    QString FCaption;
    TJvOutlookBarButtons FButtons;
    QFont FFont;
    QColor FFontColor;
    QColor FColor;
};

class TJvOutlookBar : public QWidget {
    Q_OBJECT
public:
    explicit TJvOutlookBar(QWidget* parent = nullptr);
    ~TJvOutlookBar() override;

    TJvOutlookBarPage* AddPage();
    int PageCount() const { return int(FPages.size()); }
    TJvOutlookBarPage* Page(int index) const { return FPages[size_t(index)].get(); }
    TJvOutlookBarPage* ActivePage() const;
    int ActivePageIndex() const { return FActivePage; }
    void SetActivePageIndex(int index);

    TJvBarButtonSize ButtonSize() const { return FButtonSize; }
    void SetButtonSize(TJvBarButtonSize size);
    bool ThemedBackground = false;

    // Where a button of the active page stands now (empty when scrolled out).
    QRect ButtonRect(int index) const;
    // Where the caption button of a page stands.
    QRect PageButtonRect(int index) const;
    // The first button of the active page shown at the top of its area.
    int TopButton() const { return FTopButton; }
    // Where the item with the keyboard's focus stands (empty when it has none).
    QRect FocusRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TJvOutlookBarPage;
    enum THit { hitNone, hitButton, hitPage, hitUp, hitDown };
    struct TDonde {
        THit Que = hitNone;
        int Indice = -1;
        bool operator==(const TDonde& o) const { return Que == o.Que && Indice == o.Indice; }
    };

    void PageChanged();
    QRect ButtonArea() const;
    int ButtonHeight(const TJvOutlookBarPage* page, int index) const;
    int PageButtonHeight() const;
    bool CanScrollUp() const;
    bool CanScrollDown() const;
    QRect UpArrowRect() const;
    QRect DownArrowRect() const;
    TDonde HitTest(const QPoint& pos) const;
    void Scroll(int delta);
    // The page captions and buttons top to bottom, as the arrow keys go.
    std::vector<TDonde> Orden() const;
    void Enfocar(const TDonde& item);
    TDonde FocoInicial() const;
    // What a click on `item` does.
    void Pulsar(const TDonde& item);

    std::vector<std::unique_ptr<TJvOutlookBarPage>> FPages;
    int FActivePage = 0;
    TJvBarButtonSize FButtonSize = olbsLarge;
    int FTopButton = 0;
    TDonde FHot;
    TDonde FPressed;
    TDonde FFoco;
};

} // namespace veq
