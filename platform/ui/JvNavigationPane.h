#pragma once
// The navigation pane of the main window: a header with the active page's
// caption, the active page's content, and one button per page at the bottom.
// Its colours and fonts come from a style manager shared with the splitter.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace veq {

class TCustomImageList;

struct TNavPaneColors {
    QColor ButtonColorFrom, ButtonColorTo;
    QColor ButtonHotColorFrom, ButtonHotColorTo;
    QColor ButtonSelectedColorFrom, ButtonSelectedColorTo;
    QColor SplitterColorFrom, SplitterColorTo;
    QColor DividerColorFrom, DividerColorTo;
    QColor HeaderColorFrom, HeaderColorTo;
    QColor FrameColor;
    QColor ButtonSeparatorColor;
    QColor ToolPanelHeaderColorFrom, ToolPanelHeaderColorTo;
};

struct TNavPaneFont {
    QFont Font;
    QColor Color;
};

struct TNavPaneFonts {
    TNavPaneFont NavPanelFont;
    TNavPaneFont NavPanelHotTrackFont;
    TNavPaneFont DividerFont;
    TNavPaneFont HeaderFont;
};

class TJvNavPaneStyleManager : public QObject {
    Q_OBJECT
public:
    explicit TJvNavPaneStyleManager(QObject* parent = nullptr);

    const TNavPaneColors& Colors() const { return FColors; }
    void SetColors(const TNavPaneColors& colors);
    const TNavPaneFonts& Fonts() const { return FFonts; }
    void SetFonts(const TNavPaneFonts& fonts);

signals:
    void StyleChanged();

private:
    TNavPaneColors FColors;
    TNavPaneFonts FFonts;
};

// One page of the pane; its content (the tree) is its child.
class TJvNavPanelPage : public QWidget {
    Q_OBJECT
public:
    explicit TJvNavPanelPage(QWidget* owner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    int Tag = 0;
    int ImageIndex = -1;
    // Fired when the user makes this page active through its button.
    std::function<void(QObject* sender)> OnClick;

signals:
    void CaptionChanged();

private:
    QString FCaption;
};

class TJvNavPanelButton;
class TJvNavPaneHeader;

class TJvNavigationPane : public QWidget {
    Q_OBJECT
public:
    explicit TJvNavigationPane(QWidget* parent = nullptr);

    void SetStyleManager(TJvNavPaneStyleManager* manager);
    TJvNavPaneStyleManager* StyleManager() const { return FStyleManager; }
    void SetImages(const TCustomImageList* images);
    const TCustomImageList* Images() const { return FImages; }

    // Places the page after the pages already there; the first becomes active.
    void AddPage(TJvNavPanelPage* page);
    int PageCount() const { return int(FPages.size()); }
    TJvNavPanelPage* Page(int index) const { return FPages[size_t(index)]; }
    TJvNavPanelPage* ActivePage() const { return FActive; }
    // Making a page active by program fires no click.
    void SetActivePage(TJvNavPanelPage* page);
    // The button of a page, as the user clicks it.
    QWidget* Button(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TJvNavPanelButton;
    void ButtonClicked(TJvNavPanelPage* page);
    // Focus to the button `step` places after `from`'s, when there is one.
    void MoveFocus(QWidget* from, int step);
    void StyleChanged();

    QPointer<TJvNavPaneStyleManager> FStyleManager;
    const TCustomImageList* FImages = nullptr;
    std::vector<TJvNavPanelPage*> FPages;
    std::vector<TJvNavPanelButton*> FButtons;
    TJvNavPanelPage* FActive = nullptr;
    TJvNavPaneHeader* FHeader;
    QStackedLayout* FStack;
    QVBoxLayout* FButtonBox;
};

} // namespace veq
