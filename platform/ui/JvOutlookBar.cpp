/*
 * Lays out, paints and drives the outlook bar and its pages and buttons. Pages own their buttons,
 * and any change to a page, its buttons or a caption calls back into the bar through Changed,
 * which clamps the scroll position, drops remembered items that no longer exist and relayouts. No
 * rectangle is stored: each is recomputed from the widget size, the active page index, font
 * metrics and FTopButton, so painting, hit testing and focus always agree. The mouse keeps FHot
 * and FPressed as (kind, index) pairs and a click fires on release; keyboard focus is a third
 * pair, FFoco, stepped along the order Orden builds.
 */
#include "platform/ui/JvOutlookBar.h"

#include "platform/ui/Application.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <algorithm>

namespace veq {

namespace {

constexpr int kMargin = 6;    // between a button's frame and its caption
constexpr int kArrow = 16;    // scroll arrows
constexpr int kLargeMin = 44; // a large button is never lower than this

// Raised draws white on the top and left edges and dark grey on the bottom and right; sunken swaps
// the two, so a pressed item looks pushed in.
void Bevel(QPainter& p, const QRect& r, bool raised)
{
    const QColor light = raised ? QColor(Qt::white) : QColor(0x40, 0x40, 0x40);
    const QColor dark = raised ? QColor(0x40, 0x40, 0x40) : QColor(Qt::white);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// Large buttons wrap their caption centred; small ones keep one left-aligned line.
int LargeTextFlags() { return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap; }
int SmallTextFlags() { return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine; }

} // namespace

TJvOutlookBarButton::TJvOutlookBarButton(TJvOutlookBarPage* page) : FPage(page) {}

// Changed relayouts the bar, which matters because a large button's height depends on its wrapped
// caption.
void TJvOutlookBarButton::SetCaption(const QString& caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    FPage->Changed();
}

// Buttons are owned here through unique_ptr, and Changed lets the bar fix its scroll position and
// tracked indices after the list grows or empties.
TJvOutlookBarButton* TJvOutlookBarButtons::Add()
{
    FItems.push_back(std::make_unique<TJvOutlookBarButton>(FPage));
    FPage->Changed();
    return FItems.back().get();
}

void TJvOutlookBarButtons::Clear()
{
    FItems.clear();
    FPage->Changed();
}

// The caption font starts as the bar's font at the moment the page is created.
TJvOutlookBarPage::TJvOutlookBarPage(TJvOutlookBar* bar)
    : FBar(bar), FButtons(this), FFont(bar->font()), FFontColor(Qt::black), FColor(0x80, 0x80, 0x80)
{
}

void TJvOutlookBarPage::SetCaption(const QString& caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    Changed();
}

void TJvOutlookBarPage::SetFont(const QFont& font, const QColor& color)
{
    FFont = font;
    FFontColor = color;
    Changed();
}

void TJvOutlookBarPage::SetColor(const QColor& color)
{
    if (FColor == color)
        return;
    FColor = color;
    Changed();
}

void TJvOutlookBarPage::Changed() { FBar->PageChanged(); }

TJvOutlookBar::TJvOutlookBar(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking makes move events arrive without a pressed button, which hot tracking needs;
    // the paint event fills the whole rect, hence opaque; TabFocus makes the bar a single Tab
    // stop.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
}

TJvOutlookBar::~TJvOutlookBar() = default;

TJvOutlookBarPage* TJvOutlookBar::AddPage()
{
    FPages.push_back(std::make_unique<TJvOutlookBarPage>(this));
    PageChanged();
    return FPages.back().get();
}

TJvOutlookBarPage* TJvOutlookBar::ActivePage() const
{
    // With no pages FActivePage stays 0, so this yields nullptr.
    return FActivePage < PageCount() ? FPages[size_t(FActivePage)].get() : nullptr;
}

void TJvOutlookBar::SetActivePageIndex(int index)
{
    if (index < 0 || index >= PageCount() || index == FActivePage)
        return;
    FActivePage = index;
    FTopButton = 0;
    // Button indices belonged to the old page, so a focused button hands the focus to the new
    // page's caption.
    if (FFoco.Que == hitButton)
        FFoco = {hitPage, index};
    update();
}

void TJvOutlookBar::SetButtonSize(TJvBarButtonSize size)
{
    if (FButtonSize == size)
        return;
    FButtonSize = size;
    PageChanged();
}

void TJvOutlookBar::PageChanged()
{
    // Buttons may have gone: the scroll position and the tracked buttons with them.
    const TJvOutlookBarPage* page = ActivePage();
    // Example: five buttons with FTopButton 4 cut down to two gives FTopButton 1; with none left
    // it is 0.
    const int n = page ? page->Buttons().Count() : 0;
    if (FTopButton >= n)
        FTopButton = qMax(0, n - 1);
    if (FHot.Que == hitButton && FHot.Indice >= n)
        FHot = {};
    if (FPressed.Que == hitButton && FPressed.Indice >= n)
        FPressed = {};
    if (FFoco.Que == hitButton && FFoco.Indice >= n)
        FFoco = {};
    updateGeometry();
    update();
}

int TJvOutlookBar::PageButtonHeight() const { return QFontMetrics(font()).height() + 6; }

QRect TJvOutlookBar::PageButtonRect(int index) const
{
    if (index < 0 || index >= PageCount())
        return {};
    const int h = PageButtonHeight();
    // Captions up to and including the active one stack from the top, the rest from the bottom.
    // Example: four pages, active 1, caption height 20, bar height 300: pages 0 and 1 sit at y 0
    // and 20, page 2 at 260, page 3 at 280.
    if (index <= FActivePage)
        return QRect(0, index * h, width(), h);
    const int fromBottom = PageCount() - index;
    return QRect(0, height() - fromBottom * h, width(), h);
}

QRect TJvOutlookBar::ButtonArea() const
{
    const int h = PageButtonHeight();
    // Same example: the area runs from 40 to 260, a height of 220, the space between the two
    // caption stacks.
    const int top = (FActivePage + 1) * h;
    const int bottom = height() - (PageCount() - FActivePage - 1) * h;
    return QRect(0, top, width(), qMax(0, bottom - top));
}

int TJvOutlookBar::ButtonHeight(const TJvOutlookBarPage* page, int index) const
{
    const QFontMetrics fm(page->Font());
    if (FButtonSize == olbsSmall)
        return fm.height() + 2 * kMargin;
    // The caption is wrapped into the button width less two margins on each side, then padded by
    // the same, with kLargeMin as the floor.
    const QRect text = fm.boundingRect(QRect(0, 0, qMax(1, width() - 4 * kMargin), 10000), LargeTextFlags(),
                                       page->Buttons()[index]->Caption());
    return qMax(kLargeMin, text.height() + 4 * kMargin);
}

QRect TJvOutlookBar::ButtonRect(int index) const
{
    const TJvOutlookBarPage* page = ActivePage();
    if (!page || index < FTopButton || index >= page->Buttons().Count())
        return {};
    const QRect area = ButtonArea();
    int y = area.top();
    // Heights are summed from FTopButton down; a button is shown only when it fits whole, so one
    // cut by the area's bottom and every one after it give an empty rect.
    for (int i = FTopButton; i <= index; ++i) {
        const int h = ButtonHeight(page, i);
        if (i == index) {
            const QRect r(area.left(), y, area.width(), h);
            return r.bottom() <= area.bottom() ? r : QRect();
        }
        y += h;
        if (y > area.bottom())
            return {};
    }
    return {};
}

bool TJvOutlookBar::CanScrollUp() const { return FTopButton > 0; }

bool TJvOutlookBar::CanScrollDown() const
{
    const TJvOutlookBarPage* page = ActivePage();
    if (!page || page->Buttons().Count() == 0)
        return false;
    // Scrolling down stays possible as long as the last button does not fit whole.
    return ButtonRect(page->Buttons().Count() - 1).isEmpty();
}

QRect TJvOutlookBar::UpArrowRect() const
{
    const QRect area = ButtonArea();
    return QRect(area.right() - kArrow - 3, area.top() + 3, kArrow, kArrow);
}

QRect TJvOutlookBar::DownArrowRect() const
{
    const QRect area = ButtonArea();
    return QRect(area.right() - kArrow - 3, area.bottom() - kArrow - 3, kArrow, kArrow);
}

TJvOutlookBar::TDonde TJvOutlookBar::HitTest(const QPoint& pos) const
{
    // The arrows lie over the button area, so they are tested before the buttons under them.
    if (CanScrollUp() && UpArrowRect().contains(pos))
        return {hitUp, -1};
    if (CanScrollDown() && DownArrowRect().contains(pos))
        return {hitDown, -1};
    for (int i = 0; i < PageCount(); ++i)
        if (PageButtonRect(i).contains(pos))
            return {hitPage, i};
    if (const TJvOutlookBarPage* page = ActivePage())
        for (int i = FTopButton; i < page->Buttons().Count(); ++i) {
            const QRect r = ButtonRect(i);
            if (r.isEmpty())
                break;
            // Only the inner part of a button counts; a point in its margins hits nothing.
            if (r.adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2).contains(pos))
                return {hitButton, i};
        }
    return {};
}

void TJvOutlookBar::Scroll(int delta)
{
    if (delta < 0 && CanScrollUp())
        --FTopButton;
    else if (delta > 0 && CanScrollDown())
        ++FTopButton;
    else
        return;
    // The items moved under the cursor, so the hot one is dropped until the next mouse move.
    FHot = {};
    update();
}

QSize TJvOutlookBar::sizeHint() const { return QSize(145, 300); }

// Tall enough for every page caption, leaving the button area at zero height.
QSize TJvOutlookBar::minimumSizeHint() const { return QSize(30, PageCount() * PageButtonHeight()); }

void TJvOutlookBar::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        const TJvOutlookBarPage* page = ActivePage();
        const QRect area = ButtonArea();
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.fillRect(area, page ? page->Color() : palette().color(QPalette::Dark));

        for (int i = 0; i < PageCount(); ++i) {
            const QRect r = PageButtonRect(i);
            p.fillRect(r, palette().color(QPalette::Button));
            // A caption looks pressed only while the cursor is still over the one that was
            // pressed.
            const bool pressed = FPressed == TDonde{hitPage, i} && FHot == FPressed;
            Bevel(p, r.adjusted(0, 0, -1, -1), !pressed);
            p.setPen(palette().color(QPalette::ButtonText));
            p.setFont(font());
            p.drawText(r.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter | Qt::TextSingleLine,
                       Page(i)->Caption());
        }
        if (!page)
            return;

        // Clipping keeps button text and bevels off the page captions.
        p.setClipRect(area);
        p.setFont(page->Font());
        for (int i = FTopButton; i < page->Buttons().Count(); ++i) {
            const QRect r = ButtonRect(i);
            if (r.isEmpty())
                break;
            const QRect frame = r.adjusted(kMargin, kMargin / 2, -kMargin - 1, -kMargin / 2 - 1);
            const bool hot = FHot == TDonde{hitButton, i};
            const bool down = hot && FPressed == FHot;
            // A button gets a frame only when hot, sunken if it was also pressed and the cursor is
            // still on it.
            if (hot)
                Bevel(p, frame, !down);
            const QRect text = frame.adjusted(kMargin, 0, -kMargin, 0).translated(down ? 1 : 0, down ? 1 : 0);
            p.setPen(page->FontColor());
            p.drawText(text, FButtonSize == olbsLarge ? LargeTextFlags() : SmallTextFlags(),
                       page->Buttons()[i]->Caption());
        }

        if (hasFocus() && !FocusRect().isEmpty()) {
            // Clipping is lifted because a focused page caption lies outside the button area.
            p.setClipping(false);
            QStyleOptionFocusRect foco;
            foco.initFrom(this);
            foco.rect = FocusRect();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, &p, this);
            p.setClipRect(area);
        }

        QStyleOption arrow;
        arrow.initFrom(this);
        auto drawArrow = [&](const QRect& r, QStyle::PrimitiveElement e, bool down) {
            p.fillRect(r, palette().color(QPalette::Button));
            Bevel(p, r.adjusted(0, 0, -1, -1), !down);
            arrow.rect = r.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(e, &arrow, &p, this);
        };
        // Arrows are painted last so they stay on top of the buttons they overlap.
        if (CanScrollUp())
            drawArrow(UpArrowRect(), QStyle::PE_IndicatorArrowUp, FPressed.Que == hitUp);
        if (CanScrollDown())
            drawArrow(DownArrowRect(), QStyle::PE_IndicatorArrowDown, FPressed.Que == hitDown);
    });
}

void TJvOutlookBar::mouseMoveEvent(QMouseEvent* e)
{
    RunGuarded([&] {
        const TDonde hot = HitTest(e->position().toPoint());
        if (hot == FHot)
            return;
        FHot = hot;
        update();
    });
}

void TJvOutlookBar::mousePressEvent(QMouseEvent* e)
{
    RunGuarded([&] {
        if (e->button() != Qt::LeftButton)
            return;
        // Arrows act on the press itself; page captions and buttons wait for the release.
        FPressed = FHot = HitTest(e->position().toPoint());
        if (FPressed.Que == hitUp)
            Scroll(-1);
        else if (FPressed.Que == hitDown)
            Scroll(1);
        update();
    });
}

void TJvOutlookBar::mouseReleaseEvent(QMouseEvent* e)
{
    RunGuarded([&] {
        if (e->button() != Qt::LeftButton)
            return;
        const TDonde pressed = FPressed;
        FPressed = {};
        FHot = HitTest(e->position().toPoint());
        update();
        // A click is a press and a release on the same item.
        if (pressed == FHot)
            Pulsar(pressed);
    });
}

void TJvOutlookBar::Pulsar(const TDonde& item)
{
    if (item.Que == hitPage) {
        SetActivePageIndex(item.Indice);
    } else if (item.Que == hitButton && ActivePage() && item.Indice < ActivePage()->Buttons().Count()) {
        TJvOutlookBarButton* button = ActivePage()->Buttons()[item.Indice];
        if (button->OnClick) {
            // The handler may remove the buttons, this one included.
            auto handler = button->OnClick;
            handler(button);
        }
    }
}

TJvOutlookBar::TDonde TJvOutlookBar::FocoInicial() const
{
    // the first button of the active page, or its caption when it has none
    if (ActivePage() && ActivePage()->Buttons().Count() > 0)
        return {hitButton, 0};
    return PageCount() > 0 ? TDonde{hitPage, FActivePage} : TDonde{};
}

std::vector<TJvOutlookBar::TDonde> TJvOutlookBar::Orden() const
{
    std::vector<TDonde> orden;
    // Captions above the button area first, then the active page's buttons, then the captions
    // below, matching the top-to-bottom order on screen.
    for (int i = 0; i <= FActivePage && i < PageCount(); ++i)
        orden.push_back({hitPage, i});
    if (const TJvOutlookBarPage* page = ActivePage())
        for (int i = 0; i < page->Buttons().Count(); ++i)
            orden.push_back({hitButton, i});
    for (int i = FActivePage + 1; i < PageCount(); ++i)
        orden.push_back({hitPage, i});
    return orden;
}

void TJvOutlookBar::Enfocar(const TDonde& item)
{
    FFoco = item;
    // the focused button scrolled into view
    if (item.Que == hitButton) {
        // First scroll up until the button is at or below the top, then down until it fits whole
        // or no more scrolling is possible.
        while (item.Indice < FTopButton)
            --FTopButton;
        while (ButtonRect(item.Indice).isEmpty() && CanScrollDown())
            ++FTopButton;
    }
    update();
}

QRect TJvOutlookBar::FocusRect() const
{
    if (FFoco.Que == hitPage)
        return PageButtonRect(FFoco.Indice).adjusted(2, 2, -3, -3);
    if (FFoco.Que == hitButton) {
        const QRect r = ButtonRect(FFoco.Indice);
        return r.isEmpty() ? QRect() : r.adjusted(kMargin + 2, kMargin / 2 + 2, -kMargin - 3, -kMargin / 2 - 3);
    }
    return {};
}

void TJvOutlookBar::keyPressEvent(QKeyEvent* e)
{
    RunGuarded([&] {
        // the buttons it was on may have gone
        if (FFoco.Que == hitNone)
            Enfocar(FocoInicial());
        const std::vector<TDonde> orden = Orden();
        // When FFoco is not in the order, the arrow keys do nothing and only activation still acts
        // on it.
        const auto at = std::find(orden.begin(), orden.end(), FFoco);
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            if (at != orden.end() && at != orden.begin())
                Enfocar(*(at - 1));
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            if (at != orden.end() && at + 1 != orden.end())
                Enfocar(*(at + 1));
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Holding Space or Enter fires the click once, not once per repeat.
            if (!e->isAutoRepeat())
                Pulsar(FFoco);
            break;
        default:
            QWidget::keyPressEvent(e);
            return;
        }
        e->accept();
    });
}

void TJvOutlookBar::focusInEvent(QFocusEvent* e)
{
    RunGuarded([&] {
        QWidget::focusInEvent(e);
        // Tabbing in lands on the first button, or on the active caption when there are no
        // buttons, unless an item already has the focus.
        if (FFoco.Que == hitNone)
            Enfocar(FocoInicial());
        update();
    });
}

void TJvOutlookBar::focusOutEvent(QFocusEvent* e)
{
    RunGuarded([&] {
        QWidget::focusOutEvent(e);
        update();
    });
}

void TJvOutlookBar::leaveEvent(QEvent*)
{
    RunGuarded([&] {
        FHot = {};
        update();
    });
}

void TJvOutlookBar::wheelEvent(QWheelEvent* e)
{
    RunGuarded([&] {
        // One notch is 120 units, so a delta below that gives zero steps; a positive delta (wheel
        // turned away) scrolls up.
        const int steps = e->angleDelta().y() / 120;
        for (int i = 0; i < qAbs(steps); ++i)
            Scroll(steps > 0 ? -1 : 1);
    });
}

void TJvOutlookBar::resizeEvent(QResizeEvent*)
{
    RunGuarded([&] {
        // A taller bar may show every button again.
        while (CanScrollUp() && !CanScrollDown()) {
            --FTopButton;
            if (CanScrollDown()) {
                ++FTopButton;
                break;
            }
        }
    });
}

} // namespace veq
