/*
 * A navigation pane that stacks a caption header, the active page and a column of page buttons.
 * TJvNavPaneStyleManager holds the colours and fonts that the header, the buttons and the pane's
 * frame read at every paint, and its StyleChanged makes the pane repaint them all. AddPage gives
 * each page a button. SetActivePage then moves the stack, the highlighted button and the single
 * Tab stop together, and the buttons call back into MoveFocus and ButtonClicked for keys and
 * clicks.
 */
#include "platform/ui/JvNavigationPane.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/Application.h"
#include "platform/ui/ElidedText.h"
#include "platform/core/TextLimits.h"

#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <algorithm>

namespace veq {

namespace {

// A top-to-bottom gradient, used for the header and the buttons.
void FillGradient(QPainter& p, const QRect& r, const QColor& from, const QColor& to)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(r, g);
}

// A QColor built from a QRgb ignores the alpha byte, so these 0xRRGGBB values give opaque colours.
QColor Rgb(unsigned rgb) { return QColor(QRgb(rgb)); }

// A page button's tip: its caption, which the button may cut, as far as a tip
// of a few lines holds it.
QString ButtonTip(const QString& caption) { return Quoted(caption, 300); }

} // namespace

TJvNavPaneStyleManager::TJvNavPaneStyleManager(QObject* parent) : QObject(parent)
{
    // Custom theme, Outlook-like defaults.
    FColors.ButtonColorFrom = Qt::white;
    FColors.ButtonColorTo = Rgb(0xBDBDBD);
    FColors.ButtonHotColorFrom = FColors.ButtonHotColorTo = Rgb(0x84C2C6);
    FColors.ButtonSelectedColorFrom = FColors.ButtonSelectedColorTo = Rgb(0xCED0DE);
    FColors.SplitterColorFrom = Rgb(0xC6C3C6);
    FColors.SplitterColorTo = Rgb(0x8C8E8C);
    FColors.DividerColorFrom = Rgb(0xEFF3EF);
    FColors.DividerColorTo = Rgb(0xC6C3C6);
    FColors.HeaderColorFrom = FColors.HeaderColorTo = Rgb(0x848284);
    FColors.FrameColor = Rgb(0x848484);
    FColors.ButtonSeparatorColor = Rgb(0x848484);
    FColors.ToolPanelHeaderColorFrom = Qt::white;
    FColors.ToolPanelHeaderColorTo = Rgb(0xBDBDBD);

    // The button and divider fonts share one base, and only the divider's drops bold. Hot-tracking
    // changes the colour, not the font.
    QFont base(QStringLiteral("Microsoft Sans Serif"));
    base.setPointSize(8);
    base.setBold(true);
    FFonts.NavPanelFont = {base, Qt::black};
    FFonts.NavPanelHotTrackFont = {base, Qt::white};
    QFont divider = base;
    divider.setBold(false);
    FFonts.DividerFont = {divider, Qt::black};
    QFont header(QStringLiteral("Arial"));
    header.setPixelSize(16);
    header.setBold(true);
    FFonts.HeaderFont = {header, Qt::white};
}

void TJvNavPaneStyleManager::SetColors(const TNavPaneColors& colors)
{
    // Both setters emit StyleChanged even when the value is unchanged, and every pane connected to
    // this manager repaints.
    FColors = colors;
    emit StyleChanged();
}

void TJvNavPaneStyleManager::SetFonts(const TNavPaneFonts& fonts)
{
    FFonts = fonts;
    emit StyleChanged();
}

TJvNavPanelPage::TJvNavPanelPage(QWidget* owner) : QWidget(owner)
{
    // A page given an owner starts hidden, so it stays out of sight until the pane's stack shows
    // it.
    if (owner)
        hide();
    setLayout(new QVBoxLayout);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void TJvNavPanelPage::SetCaption(const QString& caption)
{
    FCaption = caption;
    emit CaptionChanged();
}

// Caption of the active page over the header gradient.
class TJvNavPaneHeader : public QWidget {
public:
    // The height is fixed; the pane's layout only sets the width.
    explicit TJvNavPaneHeader(TJvNavigationPane* pane) : QWidget(pane), FPane(pane) { setFixedHeight(27); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        RunGuarded([&] {
            QPainter p(this);
            TJvNavPaneStyleManager* m = FPane->StyleManager();
            // Without a style manager the header paints nothing.
            if (!m)
                return;
            FillGradient(p, rect(), m->Colors().HeaderColorFrom, m->Colors().HeaderColorTo);
            if (TJvNavPanelPage* page = FPane->ActivePage()) {
                p.setFont(m->Fonts().HeaderFont.Font);
                p.setPen(m->Fonts().HeaderFont.Color);
                // The text is inset 6 px on the left and 4 on the right, and is cut with an
                // ellipsis when it is longer.
                const QRect texto = rect().adjusted(6, 0, -4, 0);
                p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, ElidedLine(p.fontMetrics(), page->Caption(), texto.width()));
            }
        });
    }

private:
    TJvNavigationPane* FPane;
};

// The big button of one page: icon and caption over the button gradient,
// the hot gradient under the mouse, the selected one for the active page.
// The buttons are one stop of the Tab chain, as a group of radio buttons is:
// the active page's button; the arrow keys move between them and Space or
// Enter opens the page, as a click does. A click leaves the focus where it is.
class TJvNavPanelButton : public QWidget {
public:
    TJvNavPanelButton(TJvNavigationPane* pane, TJvNavPanelPage* page) : QWidget(pane), FPane(pane), FPage(page)
    {
        setFixedHeight(32);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setToolTip(ButtonTip(page->Caption()));
        // Every button starts outside the Tab chain; SetActivePage gives Tab focus to the active
        // page's button only.
        setFocusPolicy(Qt::NoFocus);
    }
    TJvNavPanelPage* Page() const { return FPage; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        RunGuarded([&] {
            switch (e->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                FPane->MoveFocus(this, -1);
                break;
            case Qt::Key_Down:
            case Qt::Key_Right:
                FPane->MoveFocus(this, 1);
                break;
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // An auto-repeated key is ignored, so holding Space or Enter activates the page
                // once.
                if (!e->isAutoRepeat())
                    FPane->ButtonClicked(FPage);
                break;
            default:
                // Other keys go to the base handler, which ignores them so that they reach the
                // parent.
                QWidget::keyPressEvent(e);
                return;
            }
            e->accept();
        });
    }
    void focusInEvent(QFocusEvent* e) override
    {
        RunGuarded([&] {
            QWidget::focusInEvent(e);
            // Repaints to draw or remove the focus rectangle.
            update();
        });
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        RunGuarded([&] {
            QWidget::focusOutEvent(e);
            update();
        });
    }

    void enterEvent(QEnterEvent*) override
    {
        RunGuarded([&] {
            FHot = true;
            update();
        });
    }
    void leaveEvent(QEvent*) override
    {
        RunGuarded([&] {
            FHot = false;
            update();
        });
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // A click needs both the left press and the release on this button, so releasing outside
        // it cancels the click.
        RunGuarded([&] { FPressed = e->button() == Qt::LeftButton; });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        RunGuarded([&] {
            const bool click = FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
            FPressed = false;
            if (click)
                FPane->ButtonClicked(FPage);
        });
    }
    void paintEvent(QPaintEvent*) override
    {
        RunGuarded([&] {
            QPainter p(this);
            TJvNavPaneStyleManager* m = FPane->StyleManager();
            if (!m)
                return;
            const TNavPaneColors& c = m->Colors();
            const bool selected = FPane->ActivePage() == FPage;
            // Hot wins over selected: the active page's button shows the hot gradient while it is
            // under the mouse.
            if (FHot)
                FillGradient(p, rect(), c.ButtonHotColorFrom, c.ButtonHotColorTo);
            else if (selected)
                FillGradient(p, rect(), c.ButtonSelectedColorFrom, c.ButtonSelectedColorTo);
            else
                FillGradient(p, rect(), c.ButtonColorFrom, c.ButtonColorTo);
            p.setPen(c.ButtonSeparatorColor);
            p.drawLine(0, 0, width(), 0);

            // The icon and the text start 8 px in. With a 16 px icon, the icon takes x 8 to 24 and
            // the caption starts at 32.
            int x = 8;
            if (const TCustomImageList* images = FPane->Images()) {
                // A missing or out-of-range index gives a null image, so no icon is drawn and the
                // caption stays at x 8.
                const QPixmap icon = QPixmap::fromImage(images->GetBitmap(FPage->ImageIndex));
                if (!icon.isNull()) {
                    p.drawPixmap(x, (height() - icon.height()) / 2, icon);
                    x += icon.width() + 8;
                }
            }
            const TNavPaneFont& f = FHot ? m->Fonts().NavPanelHotTrackFont : m->Fonts().NavPanelFont;
            p.setFont(f.Font);
            p.setPen(f.Color);
            const QRect texto = rect().adjusted(x, 0, -4, 0);
            p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, ElidedLine(p.fontMetrics(), FPage->Caption(), texto.width()));
            if (hasFocus()) {
                QStyleOptionFocusRect foco;
                foco.initFrom(this);
                // The focus frame is inset from the edges, clear of the separator line at the top.
                foco.rect = rect().adjusted(2, 3, -2, -2);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, &p, this);
            }
        });
    }

private:
    TJvNavigationPane* FPane;
    TJvNavPanelPage* FPage;
    bool FHot = false;
    bool FPressed = false;
};

TJvNavigationPane::TJvNavigationPane(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    // The one-pixel margin leaves room for the frame that paintEvent draws round the edge.
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    FHeader = new TJvNavPaneHeader(this);
    box->addWidget(FHeader);
    auto* pages = new QWidget(this);
    FStack = new QStackedLayout(pages);
    // With stretch factor 1, the page area takes all the height that the header and the buttons
    // leave.
    box->addWidget(pages, 1);
    FButtonBox = new QVBoxLayout;
    FButtonBox->setSpacing(0);
    box->addLayout(FButtonBox);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TJvNavigationPane::SetStyleManager(TJvNavPaneStyleManager* manager)
{
    // Drops every connection from the old manager to this pane before taking the new one.
    if (FStyleManager)
        disconnect(FStyleManager, nullptr, this, nullptr);
    FStyleManager = manager;
    if (manager)
        connect(manager, &TJvNavPaneStyleManager::StyleChanged, this,
                [this] { RunGuarded([this] { StyleChanged(); }); });
    // Repaints at once, also when the manager is cleared.
    StyleChanged();
}

void TJvNavigationPane::SetImages(const TCustomImageList* images)
{
    // The pointer is kept as given; the list's Change signal is not connected here.
    FImages = images;
    update();
}

void TJvNavigationPane::AddPage(TJvNavPanelPage* page)
{
    // The page goes into the stack, and its button goes at the bottom of the button column.
    FPages.push_back(page);
    FStack->addWidget(page);
    auto* button = new TJvNavPanelButton(this, page);
    FButtons.push_back(button);
    FButtonBox->addWidget(button);
    // A caption change refreshes the button's tip and repaints the header and the button, both of
    // which show the caption.
    connect(page, &TJvNavPanelPage::CaptionChanged, this, [this, button, page] {
        RunGuarded([&] {
            button->setToolTip(ButtonTip(page->Caption()));
            update();
            FHeader->update();
            button->update();
        });
    });
    // The first page added becomes active, as does the next one added while no page is active.
    if (!FActive)
        SetActivePage(page);
}

void TJvNavigationPane::SetActivePage(TJvNavPanelPage* page)
{
    FActive = page;
    // A null page clears the active page and leaves the stack showing what it showed before; no
    // button is then in the Tab chain.
    if (page)
        FStack->setCurrentWidget(page);
    FHeader->update();
    for (TJvNavPanelButton* b : FButtons) {
        b->setFocusPolicy(b->Page() == page ? Qt::TabFocus : Qt::NoFocus);
        b->update();
    }
}

void TJvNavigationPane::MoveFocus(QWidget* from, int step)
{
    const auto at = std::find(FButtons.begin(), FButtons.end(), from);
    if (at == FButtons.end())
        return;
    // There is no wrap: Up on the first button gives -1 and focus stays put. Moving the focus does
    // not open the page; Space or Enter does.
    const auto to = (at - FButtons.begin()) + step;
    if (to >= 0 && to < std::ptrdiff_t(FButtons.size()))
        FButtons[size_t(to)]->setFocus(Qt::TabFocusReason);
}

QWidget* TJvNavigationPane::Button(int index) const { return FButtons[size_t(index)]; }

void TJvNavigationPane::ButtonClicked(TJvNavPanelPage* page)
{
    // A click on the active page's button fires nothing.
    if (page == FActive)
        return;
    SetActivePage(page);
    // OnClick receives the page and runs only after the page is already active.
    if (page->OnClick)
        page->OnClick(page);
}

void TJvNavigationPane::StyleChanged()
{
    update();
    FHeader->update();
    for (TJvNavPanelButton* b : FButtons)
        b->update();
}

void TJvNavigationPane::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (FStyleManager) {
            // The frame lies on the outermost pixels; the -1 adjustment keeps its right and bottom
            // lines inside the rect.
            p.setPen(FStyleManager->Colors().FrameColor);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    });
}

} // namespace veq
