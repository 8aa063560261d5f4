/*
 * Implements an XP-style gradient push button and its helpers. TdxButton2 keeps pressed, hot and
 * focused bits in FDrawState, which mouse, key and focus events change through SetState. It paints
 * from those bits using four gradient images that BuildGradients caches and rebuilds on resize,
 * colour change or quality change. A click sets the form's modal result, then runs OnClick or else
 * the linked action. One application-wide TDialogKeyDispatcher offers unclaimed Enter and Esc to
 * the window's buttons, and TdxButton2ActionLink copies a QAction's text, state and image index
 * into the button.
 */
#include "components/dxButton.h"

#include "components/FormModalResult.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Application.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veq {

// ---------------------------------------------------------------- routines

int MulDiv(int a, int b, int c)
{
    // A zero divisor gives -1. The product is formed in 64 bits and rounded half away from zero:
    // MulDiv(1, 25, 2) is 13, and MulDiv(-1, 25, 2) is -13.
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const long long num = std::llabs(product);
    const long long den = std::llabs(static_cast<long long>(c));
    const long long q = (num + den / 2) / den;
    return static_cast<int>(negative ? -q : q);
}

void CreateGradientRect(int width, int height, TColor startColor, TColor endColor,
                        std::uint8_t steps, int style, bool dithered, QImage& target)
{
    if (width <= 0 || height <= 0) {
        target = QImage();
        return;
    }
    // The target image is reused when its size and format already match.
    if (target.width() != width || target.height() != height || target.format() != QImage::Format_RGB32)
        target = QImage(width, height, QImage::Format_RGB32);

    TColor c1 = ColorToRGB(startColor);
    TColor c2 = ColorToRGB(endColor);
    // Styles 2 and 3 run from the end colour back to the start colour; styles 1 and 3 stack the
    // bands from the top.
    if (style == 2 || style == 3)
        std::swap(c1, c2);
    // One step would divide by zero below; treat it as a single band of c1.
    const int divisor = std::max(1, int(steps) - 1);
    // Dividing by steps - 1 makes the last band exactly the second colour: red from 0 to 255 in 16
    // steps moves 17 per band, so band 15 reaches 255.
    const double stepR = double(GetRValue(c2) - GetRValue(c1)) / divisor;
    const double stepG = double(GetGValue(c2) - GetGValue(c1)) / divisor;
    const double stepB = double(GetBValue(c2) - GetBValue(c1)) / divisor;
    // nearbyint rounds halves to even under the default rounding mode.
    auto channel = [](int base, double step, int i) {
        return std::clamp(int(std::nearbyint(base + i * step)), 0, 255);
    };
    std::vector<QRgb> bands(steps);
    for (int i = 0; i < steps; ++i)
        bands[size_t(i)] = qRgb(channel(GetRValue(c1), stepR, i), channel(GetGValue(c1), stepG, i),
                                channel(GetBValue(c1), stepB, i));

    // The pre-fill with the start colour leaves a single-colour image when steps is 0.
    target.fill(ToQColor(startColor));

    const bool vertical = style == 1 || style == 3; // bands stacked from the top
    const int extent = vertical ? height : width;
    const int across = vertical ? width : height;
    // count is the width of the dither spread, extent over steps - 1.
    const int count = extent / divisor;
    auto setPixel = [&](int along, int line, QRgb rgb) {
        const int x = vertical ? line : along;
        const int y = vertical ? along : line;
        // The bounds check keeps dither offsets that run past the image from writing outside it.
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(target.scanLine(y))[x] = rgb;
    };
    for (int i = 0; i < steps; ++i) {
        // The edges split the extent with rounding: 25 pixels in 8 steps give 0, 3, 6, 9, 13, 16,
        // 19, 22, 25.
        const int from = MulDiv(i, extent, steps);
        const int to = std::min(MulDiv(i + 1, extent, steps), extent);
        const QRgb rgb = bands[size_t(i)];
        if (vertical) {
            for (int y = from; y < to; ++y)
                std::fill_n(reinterpret_cast<QRgb*>(target.scanLine(y)), width, rgb);
        } else if (to > from) {
            for (int y = 0; y < height; ++y)
                std::fill_n(reinterpret_cast<QRgb*>(target.scanLine(y)) + from, to - from, rgb);
        }
        if (dithered && i > 0) {
            // Each band after the first gets count + 1 pixels of the previous band's colour at
            // random offsets from its start, but only along the first 16 lines; the tiling below
            // repeats them.
            for (int line = 0; line < std::min(16, across); ++line)
                for (int k = 0; k <= count; ++k) {
                    const int offset = k > 1 ? int(QRandomGenerator::global()->bounded(k)) : 0;
                    setPixel(from + offset, line, bands[size_t(i - 1)]);
                }
        }
    }

    // Repeat the first 16-pixel strip across the rest.
    if (vertical) {
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 16; x < width; x += 16)
                std::copy_n(row, std::min(16, width - x), row + x);
        }
    } else {
        // Whole rows are copied, each from row y % 16 of the first strip.
        for (int y = 16; y < height; ++y)
            std::copy_n(target.constScanLine(y % 16), target.bytesPerLine(), target.scanLine(y));
    }
}

void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    // The end point itself is not drawn, and a zero-length line draws nothing without dividing.
    const int n = std::max(std::abs(dx), std::abs(dy));
    // Exact halves go towards the end point.
    auto along = [n](int i, int d) {
        const double v = double(i) * d / n;
        double r = std::floor(v + 0.5);
        // Example: from (0, 1) to (2, 0), n is 2; at i 1 the y step is -0.5, which goes to -1, so
        // the points are (0, 1) and (1, 0).
        if (d < 0 && r - v == 0.5)
            r -= 1;
        return int(r);
    };
    for (int i = 0; i < n; ++i)
        canvas.drawPoint(x1 + along(i, dx), y1 + along(i, dy));
}

// ---------------------------------------------------------------- TdxColors

TdxColors::TdxColors(TdxButton2* owner) : FOwnerButton(owner) {}

void TdxColors::Set(TColor& field, TColor value)
{
    // Any changed colour rebuilds all four of the owner's gradients.
    if (StoreChanged(field, value))
        FOwnerButton->BuildGradients();
}

// ---------------------------------------------------------------- dialog keys

namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The buttons alive now. The focus moves while a window is being destroyed,
// when its list of children already holds freed objects, so the repaint on a
// focus change must not search the window's children.
QSet<TdxButton2*>& LiveButtons()
{
    static QSet<TdxButton2*> buttons;
    return buttons;
}

// Offers Enter and Esc that no control took to every button of the window, the
// way a form hands its dialog keys to its controls; also repaints Default
// buttons when the focus moves, since their look depends on the active control.
class TDialogKeyDispatcher : public QObject {
public:
    explicit TDialogKeyDispatcher(QObject* parent) : QObject(parent)
    {
        // RepaintDefaults repaints every live Default button in any window; the widget passed only
        // decides, by whether its window is visible, if anything is done. Repeated update calls
        // merge into one repaint.
        connect(qApp, &QApplication::focusChanged, this, [](QWidget* old, QWidget* now) {
            RunGuarded([&] {
                RepaintDefaults(old);
                if (!old || !now || old->window() != now->window())
                    RepaintDefaults(now);
            });
        });
    }

    static void Install()
    {
        // One dispatcher per application, owned by qApp; the QPointer empties when it is deleted,
        // so a later application installs a new one.
        static QPointer<TDialogKeyDispatcher> instance;
        if (!instance && qApp) {
            instance = new TDialogKeyDispatcher(qApp);
            qApp->installEventFilter(instance);
        }
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        return RunGuarded(true, [&] {
            // As an application filter it sees every event, but it acts only on a key press
            // delivered to a top-level window itself, which is where a key that no child accepted
            // ends up.
            if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
                return false;
            auto* window = static_cast<QWidget*>(receiver);
            if (!window->isWindow())
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (!IsEnterKey(key->key()) && key->key() != Qt::Key_Escape)
                return false;
            const auto buttons = window->findChildren<TdxButton2*>();
            for (TdxButton2* button : buttons)
                if (button->window() == window && button->DialogKey(key->key(), key->modifiers())) {
                    key->accept();
                    return true;
                }
            return false;
        });
    }

private:
    static void RepaintDefaults(QWidget* widget)
    {
        // A hidden window shows no button; and one being destroyed with a
        // focused child must not be searched while its children go.
        if (!widget || !widget->window()->isVisible())
            return;
        for (TdxButton2* button : LiveButtons())
            if (button->Default())
                button->update();
    }
};

QChar AccelChar(const QString& caption)
{
    // Example: "Save &As" gives 'A', "R&&D" gives none, and a final '&' has no letter to mark.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

QRgb Gray(QRgb p)
{
    // The channels are averaged, halved and lifted by 96, so black becomes 96 and white 223.
    const int g = ((qRed(p) + qGreen(p) + qBlue(p)) / 3) / 2 + 96;
    return qRgb(g, g, g);
}

// A bitmap drawn "transparently" leaves out the colour of its bottom-left pixel.
QImage WithAutoTransparency(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    // A bottom-left pixel that is already fully transparent leaves the image unchanged.
    if (qAlpha(key) == 0)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == key)
                row[x] = 0;
    }
    return image;
}

} // namespace

// ---------------------------------------------------------------- TdxButton2

TdxButton2::TdxButton2(QWidget* parent) : QWidget(parent), FColors(std::make_unique<TdxColors>(this))
{
    // The first button installs the dispatcher. Each button registers for Default repaints, and
    // its destructor unregisters it first.
    TDialogKeyDispatcher::Install();
    LiveButtons().insert(this);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(73, 25);
}

TdxButton2::~TdxButton2()
{
    LiveButtons().remove(this);
    disconnect(FImageChangeLink);
    // The link is reset here, while the button still exists, because its destructor calls update
    // on the button.
    FActionLink.reset();
}

void TdxButton2::SetCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    // The caption's '&' letter is grabbed again as a shortcut; the Shortcut event in event()
    // clicks the button.
    UpdateMnemonic();
    Repaint();
}

void TdxButton2::UpdateMnemonic()
{
    if (FMnemonicId)
        releaseShortcut(FMnemonicId);
    FMnemonicId = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(FCaption);
    if (!mnemonic.isEmpty())
        FMnemonicId = grabShortcut(mnemonic);
}

bool TdxButton2::TabStop() const
{
    // StrongFocus includes tab focus; ClickFocus does not.
    return (focusPolicy() & Qt::TabFocus) != 0;
}

void TdxButton2::SetTabStop(bool value)
{
    // Without a tab stop the button still takes the focus when pressed.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TdxButton2::SetAutoGray(bool value) { Store(FAutoGray, value); }
void TdxButton2::SetDefault(bool value)
{
    if (value == FDefault)
        return;
    FDefault = value;
    // Every XP-style control of the form recomputes its look, as on a focus change.
    if (QWidget* form = GetParentForm(this)) {
        const auto widgets = form->findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            if (IsXPStyleControl(widget))
                widget->update();
    }
}

void TdxButton2::SetGlyph(const QImage& glyph)
{
    FGlyph = glyph;
    Repaint();
}

void TdxButton2::SetHotTrack(bool value) { Store(FHotTrack, value); }
void TdxButton2::SetLayout(TdxLayout value) { Store(FLayout, value); }
void TdxButton2::SetQuality(TdxQuality value)
{
    // Quality sets the band count and whether to dither, so the gradients are rebuilt.
    if (StoreChanged(FQuality, value))
        BuildGradients();
}

void TdxButton2::SetShowAccelChar(bool value) { Store(FShowAccelChar, value); }
void TdxButton2::SetShowFocusRect(bool value) { Store(FShowFocusRect, value); }
void TdxButton2::SetSpacing(std::uint8_t value) { Store(FSpacing, value); }
void TdxButton2::SetWordWrap(bool value) { Store(FWordWrap, value); }

void TdxButton2::SetAction(QAction* action)
{
    if (action == FAction)
        return;
    // The old link goes first, so two actions never drive the button at once; clearing the action
    // leaves the caption and state as they were.
    FActionLink.reset();
    FAction = action;
    if (action) {
        FActionLink = std::make_unique<TdxButton2ActionLink>(this, action);
        ActionChange();
    }
}

void TdxButton2::Click()
{
    QPointer<TdxButton2> self(this);
    // If the button is destroyed while the result is being set, the QPointer empties and nothing
    // more runs.
    SetFormModalResult(GetParentForm(this), FModalResult);
    if (!self)
        return;
    // OnClick wins; the action is triggered only when no OnClick is set.
    if (OnClick)
        OnClick();
    else if (FAction)
        FAction->trigger();
}

void TdxButton2::SetState(unsigned flag, bool on)
{
    const unsigned state = on ? (FDrawState | flag) : (FDrawState & ~flag);
    if (state == FDrawState)
        return;
    FDrawState = state;
    Repaint();
}

bool TdxButton2::CanFocus() const
{
    return isVisible() && isEnabled();
}

void TdxButton2::Press()
{
    // Focus is taken on a press only where the policy includes click focus, which both StrongFocus
    // and ClickFocus do.
    if (!hasFocus() && CanFocus() && (focusPolicy() & Qt::ClickFocus))
        setFocus(Qt::OtherFocusReason);
    SetState(bdsPressed, true);
}

bool IsXPStyleControl(const QWidget* widget)
{
    return widget && (qobject_cast<const TdxButton2*>(widget) || widget->property("XPStyleControl").toBool());
}

bool TdxButton2::XPActive() const
{
    return IsXPStyleControl(window()->focusWidget());
}

bool TdxButton2::IsSpecialDrawState(bool ignoreDefault) const
{
    // Pressed and hot is not special here, since paint draws the clicked gradient for it; pressed
    // with the mouse off the button is special, and otherwise hot or focused is.
    const bool r = (FDrawState & bdsPressed) ? !(FDrawState & bdsHot)
                                             : (FDrawState & (bdsHot | bdsFocused)) != 0;
    if (ignoreDefault)
        return r;
    // A Default button also looks special while the focus sits on no XP-style control, the case
    // where it takes Enter.
    return r || (FDefault && (focusPolicy() & Qt::ClickFocus) && CanFocus() && !XPActive());
}

bool TdxButton2::DialogKey(int key, Qt::KeyboardModifiers modifiers)
{
    bool handles = false;
    // Enter goes to the focused button, or to a Default one while no XP-style control has the
    // focus. Esc goes to a Cancel button only with no Shift, Ctrl or Alt held. A hidden or
    // disabled button takes neither.
    if (IsEnterKey(key))
        handles = hasFocus() || (FDefault && !XPActive());
    else if (key == Qt::Key_Escape)
        handles = FCancel && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!handles || !CanFocus())
        return false;
    Click();
    return true;
}

void TdxButton2::BuildGradients()
{
    int steps = 16;
    switch (FQuality) {
    case bqLow: steps = 8; break;
    case bqMiddle: steps = 16; break;
    case bqHigh: steps = 64; break;
    }
    const bool dithering = FQuality == bqHigh;
    // The background gradient is 6 pixels smaller in a special state, because it then sits at (3,
    // 3) inside the hot or focus gradient. Paint crops it when the state has changed since it was
    // built.
    const int inset = IsSpecialDrawState(true) ? 6 : 2;
    const int w = width();
    const int h = height();
    CreateGradientRect(w - inset, h - inset, FColors->BackgroundFrom(), FColors->BackgroundTo(), steps, 1,
                       dithering, FBgGradient);
    CreateGradientRect(w - 2, h - 2, FColors->ClickedFrom(), FColors->ClickedTo(), steps, 1, dithering, FCkGradient);
    CreateGradientRect(w - 2, h - 2, FColors->FocusedFrom(), FColors->FocusedTo(), steps, 1, dithering, FFcGradient);
    CreateGradientRect(w - 2, h - 2, FColors->HighlightFrom(), FColors->HighlightTo(), steps, 1, dithering,
                       FHlGradient);
    Repaint();
}

void TdxButton2::resizeEvent(QResizeEvent* event)
{
    RunGuarded([&] {
        QWidget::resizeEvent(event);
        // The gradient images match the widget size, so each resize rebuilds them.
        BuildGradients();
    });
}

QImage TdxButton2::ShownGlyph() const
{
    // An action's list image wins over the button's own glyph when the index is in range.
    if (auto* action = qobject_cast<TCustomAction*>(FAction.data())) {
        TActionList* list = action->ActionList();
        TCustomImageList* images = list ? list->Images() : nullptr;
        if (images && FImageIndex >= 0 && FImageIndex < images->Count())
            return images->GetBitmap(FImageIndex);
    }
    return FGlyph;
}

void TdxButton2::ActionChange()
{
    auto* action = qobject_cast<TCustomAction*>(FAction.data());
    if (!action)
        return;
    TActionList* list = action->ActionList();
    if (TCustomImageList* images = list ? list->Images() : nullptr) {
        // The change link is remade only when the action's list changes, so repeated action
        // changes do not stack connections.
        if (FLinkedImages != images) {
            disconnect(FImageChangeLink);
            FLinkedImages = images;
            FImageChangeLink = connect(images, &TCustomImageList::Change, this,
                                       [this, images] { RunGuarded([&] { ImageListChange(images); }); });
        }
        // An index outside the list leaves the current index as it is.
        if (action->ImageIndex() >= 0 && action->ImageIndex() < images->Count())
            FImageIndex = action->ImageIndex();
    }
    Repaint();
}

void TdxButton2::ImageListChange(TCustomImageList* sender)
{
    auto* action = qobject_cast<TCustomAction*>(FAction.data());
    TActionList* list = action ? action->ActionList() : nullptr;
    TCustomImageList* images = list ? list->Images() : nullptr;
    // Any change to the list reads the action's index again, or drops the image (-1) when there is
    // no list.
    if (sender && images && action->ImageIndex() < images->Count())
        FImageIndex = action->ImageIndex();
    else
        FImageIndex = -1;
    Repaint();
}

void TdxButton2::RenderText(QPainter& canvas, QString caption, const QFont& font, bool enabled,
                            bool showAccelChar, QRect& rect, int flags, bool calcRect)
{
    // An empty caption or a lone '&' is measured as a blank, so the block still has one line's
    // height.
    if (calcRect && (caption.isEmpty() || (showAccelChar && caption == QLatin1String("&"))))
        caption += QLatin1Char(' ');
    if (showAccelChar)
        flags |= Qt::TextShowMnemonic;
    canvas.setFont(font);
    if (calcRect) {
        // The measured block keeps its left and top, whatever the alignment.
        const int measureFlags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        const QRect bound = canvas.fontMetrics().boundingRect(QRect(rect.left(), rect.top(), std::max(rect.width(), 0),
                                                                    std::max(rect.height(), 0)),
                                                              measureFlags, caption);
        // Only the size comes from the measurement; the caller places the block itself.
        rect = QRect(rect.left(), rect.top(), bound.width(), bound.height());
        return;
    }
    // A single line too wide for the rectangle ends in an ellipsis.
    if (!(flags & Qt::TextWordWrap) && !caption.contains(QLatin1Char('\n'))) {
        const QFontMetrics fm = canvas.fontMetrics();
        const int mnemonic = showAccelChar ? Qt::TextShowMnemonic : 0;
        if (fm.boundingRect(QRect(), mnemonic, caption).width() > rect.width())
            caption = fm.elidedText(caption, Qt::ElideRight, std::max(rect.width(), 0), mnemonic);
    }
    if (enabled) {
        canvas.drawText(rect, flags, caption);
        return;
    }
    // A disabled caption is embossed: the highlight colour shifted by (1, 1), with the
    // shadow-coloured text over it; the pen is restored afterwards.
    const QPen pen = canvas.pen();
    canvas.setPen(ToQColor(clBtnHighlight, palette()));
    canvas.drawText(rect.translated(1, 1), flags, caption);
    canvas.setPen(ToQColor(clBtnShadow, palette()));
    canvas.drawText(rect, flags, caption);
    canvas.setPen(pen);
}

void TdxButton2::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        const int W = width();
        const int H = height();
        const bool hot = FDrawState & bdsHot;
        const bool pressed = FDrawState & bdsPressed;

        // 1-3: face
        p.fillRect(rect(), palette().color(backgroundRole()));
        const bool special = IsSpecialDrawState(false);
        // A special state lays down the hot or focus gradient. Hot and pressed covers it with the
        // clicked gradient. A plain state shows the background gradient. Any other special state
        // shows the background inset at (3, 3), leaving a 2-pixel rim of the first gradient.
        if (special)
            p.drawImage(QPoint(1, 1), hot ? FHlGradient : FFcGradient);
        if (hot && pressed) {
            p.drawImage(QPoint(1, 1), FCkGradient);
        } else if (!special) {
            p.drawImage(QPoint(1, 1), FBgGradient);
        } else if (!FBgGradient.isNull() && W > 6 && H > 6) {
            p.drawImage(QPoint(3, 3), FBgGradient,
                        QRect(0, 0, std::min(W - 6, FBgGradient.width()), std::min(H - 6, FBgGradient.height())));
        }

        // 4: rounded border; a 5 x 5 corner ellipse leaves out the corner pixel
        p.setPen(ToQColor(FColors->BorderLine(), palette()));
        p.setBrush(Qt::NoBrush);
        // The four edges stop one pixel short of each corner, leaving those pixels to the silver
        // strokes.
        if (W > 2 && H > 2) {
            p.drawLine(1, 0, W - 2, 0);
            p.drawLine(1, H - 1, W - 2, H - 1);
            p.drawLine(0, 1, 0, H - 2);
            p.drawLine(W - 1, 1, W - 1, H - 2);
        }

        // 5: silver corners
        p.setPen(ToQColor(clSilver));
        // DrawLine leaves out each end point, so (0, 1) to (2, 0) sets only (0, 1) and (1, 0).
        DrawLine(p, 0, 1, 2, 0);
        DrawLine(p, W - 2, 0, W, 2);
        DrawLine(p, 0, H - 2, 2, H);
        DrawLine(p, W - 3, H, W, H - 3);

        // 6-8: flags and the working glyph
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (FWordWrap)
            flags |= Qt::TextWordWrap;
        QImage glyph = ShownGlyph();
        if (!glyph.isNull()) {
            glyph = glyph.convertToFormat(QImage::Format_ARGB32);
            if (FAutoGray && !isEnabled())
                for (int x = 0; x < glyph.width(); ++x)
                    for (int y = 0; y < glyph.height(); ++y) {
                        const QRgb px = glyph.pixel(x, y);
                        // Graying keeps each pixel's alpha; the transparency key is then taken
                        // from the grayed corner.
                        glyph.setPixel(x, y, (Gray(px) & 0xFFFFFF) | (px & 0xFF000000));
                    }
            glyph = WithAutoTransparency(glyph);
        }

        // 9: font
        QFont font = this->font();
        p.setPen(palette().color(QPalette::ButtonText));
        if (FHotTrack && hot)
            p.setPen(ToQColor(FColors->HotTrack(), palette()));

        // 10: text rectangle, as left, top, right, bottom
        int left = 0, top = 0, right = W, bottom = H;
        const int gw = glyph.width();
        const int gh = glyph.height();
        const int s = FSpacing;
        if (!glyph.isNull()) {
            switch (FLayout) {
            // These offsets shape only the measuring rectangle; the centring below moves the block
            // so that glyph, spacing and text are centred together.
            case blGlyphLeft: left += gw + s; break;
            case blGlyphRight:
                left -= gw + s;
                right -= 2 * (gw + s);
                flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
                break;
            case blGlyphTop: top += gh + s; break;
            case blGlyphBottom: top -= gh + s; break;
            }
        }

        // 11-13: measure, centre, press offset
        QRect text(left, top, right - left, bottom - top);
        RenderText(p, FCaption, font, isEnabled(), FShowAccelChar, text, flags, true);
        // The shift is half the room to the right of and below the block. With W 73, a 16-pixel
        // glyph, spacing 4 and text 40 wide, the shift is 6, so the text starts at 26 and the
        // glyph at 6.
        text.translate((W - (text.x() + text.width())) / 2, (H - (text.y() + text.height())) / 2);
        // Hot and pressed moves the text and glyph one pixel right and down.
        const int d = (hot && pressed) ? 1 : 0;
        text.translate(d, d);
        left = text.x();
        top = text.y();
        right = text.x() + text.width();
        bottom = text.y() + text.height();

        // 14: glyph
        if (!glyph.isNull()) {
            QPoint at;
            switch (FLayout) {
            case blGlyphLeft: at = QPoint(left - (gw + s), (H - gh) / 2 + d); break;
            case blGlyphRight: at = QPoint(right + s, (H - gh) / 2 + d); break;
            case blGlyphTop: at = QPoint((W - gw) / 2 + d, top - (gh + s)); break;
            case blGlyphBottom: at = QPoint((W - gw) / 2 + d, bottom + s); break;
            }
            p.drawImage(at, glyph);
        }

        // 15: focus rectangle, every other pixel inverted
        if ((FDrawState & bdsFocused) && FShowFocusRect && W > 6 && H > 6) {
            const QPen pen = p.pen();
            // XOR with white inverts what is below, so a pixel drawn twice would be restored; the
            // side loops skip the top and bottom rows, so each corner is visited once.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.setPen(Qt::white);
            const int l = 3, t = 3, r = W - 4, b = H - 4;
            for (int x = l; x <= r; ++x)
                for (int y : {t, b})
                    if ((x + y) % 2 == 0)
                        p.drawPoint(x, y);
            for (int y = t + 1; y < b; ++y)
                for (int x : {l, r})
                    if ((x + y) % 2 == 0)
                        p.drawPoint(x, y);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setPen(pen);
        }

        // 16: caption
        RenderText(p, FCaption, font, isEnabled(), FShowAccelChar, text, flags, false);
    });
}

void TdxButton2::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        const int key = event->key();
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (IsEnterKey(key) || key == Qt::Key_Escape) {
            // Enter and Esc that the button does not take are ignored, so they travel up to the
            // window, where the dispatcher offers them to the other buttons.
            if (DialogKey(key, mods))
                event->accept();
            else
                event->ignore();
            return;
        }
        if (key == Qt::Key_Space && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            // Space presses the button as if the mouse were over it; the click comes on the key
            // release.
            SetState(bdsHot, true);
            Press();
            event->accept();
            return;
        }
        // The accelerator letter alone clicks the focused button.
        const QChar accel = AccelChar(FCaption);
        if (!accel.isNull() && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && event->text().size() == 1
            && event->text()[0].toUpper() == accel) {
            event->accept();
            Click();
            return;
        }
        QWidget::keyPressEvent(event);
    });
}

void TdxButton2::keyReleaseEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        if (!event->isAutoRepeat() && (FDrawState & bdsPressed)) {
            const QPoint cursor = mapFromGlobal(QCursor::pos());
            unsigned state = FDrawState & ~bdsPressed;
            // The first non-repeat key release after a press clicks; the hot bit stays only if the
            // mouse is over the button.
            if (!rect().contains(cursor))
                state &= ~bdsHot;
            FDrawState = state;
            Repaint();
            Click();
            event->accept();
            return;
        }
        QWidget::keyReleaseEvent(event);
    });
}

void TdxButton2::mousePressEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        if (event->button() == Qt::LeftButton) {
            Press();
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    });
}

void TdxButton2::mouseMoveEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        // While the button is held the mouse is grabbed; follow whether it is over it.
        if (event->buttons() & Qt::LeftButton)
            SetState(bdsHot, rect().contains(event->position().toPoint()));
        QWidget::mouseMoveEvent(event);
    });
}

void TdxButton2::mouseReleaseEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        if (event->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        const bool wasPressed = FDrawState & bdsPressed;
        SetState(bdsPressed, false);
        // A click needs a press that started on the button and a release that lands inside it.
        if (wasPressed && rect().contains(event->position().toPoint()))
            Click();
    });
}

void TdxButton2::enterEvent(QEnterEvent* event)
{
    RunGuarded([&] {
        SetState(bdsHot, true);
        QWidget::enterEvent(event);
    });
}

void TdxButton2::leaveEvent(QEvent* event)
{
    RunGuarded([&] {
        SetState(bdsHot, false);
        QWidget::leaveEvent(event);
    });
}

void TdxButton2::focusInEvent(QFocusEvent* event)
{
    RunGuarded([&] {
        SetState(bdsFocused, true);
        QWidget::focusInEvent(event);
    });
}

void TdxButton2::focusOutEvent(QFocusEvent* event)
{
    RunGuarded([&] {
        // Losing the focus also cancels a press, so a Space held while the focus leaves never
        // clicks.
        FDrawState &= ~(bdsFocused | bdsPressed);
        Repaint();
        QWidget::focusOutEvent(event);
    });
}

void TdxButton2::changeEvent(QEvent* event)
{
    RunGuarded([&] {
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange
            || event->type() == QEvent::FontChange)
            Repaint();
        QWidget::changeEvent(event);
    });
}

bool TdxButton2::event(QEvent* event)
{
    return RunGuarded(true, [&] {
        if (event->type() == QEvent::Shortcut) {
            // A grabbed mnemonic clicks a visible, enabled button; the event is consumed either
            // way.
            if (CanFocus())
                Click();
            return true;
        }
        return QWidget::event(event);
    });
}

// ---------------------------------------------------------------- action link

TdxButton2ActionLink::TdxButton2ActionLink(TdxButton2* client, QAction* action)
    : FClient(client), FAction(action)
{
    // On any action change, the caption, enabled state, tooltip and visibility are copied first,
    // then ActionChange refreshes the image.
    connect(action, &QAction::changed, this, [this] {
        RunGuarded([this] {
            Update();
            FClient->ActionChange();
        });
    });
    if (auto* custom = qobject_cast<TCustomAction*>(action))
        connect(custom, &TCustomAction::ImageIndexChanged, this, [this](int index) {
            RunGuarded([&] {
                if (IsImageIndexLinked())
                    SetImageIndex(index);
            });
        });
    Update();
}

TdxButton2ActionLink::~TdxButton2ActionLink()
{
    // The button keeps its last caption and state; it is only repainted.
    FClient->update();
}

void TdxButton2ActionLink::SetImageIndex(int value)
{
    // The index is written straight into the button; ShownGlyph checks its range when painting.
    FClient->FImageIndex = value;
    FClient->Repaint();
}

void TdxButton2ActionLink::Update()
{
    if (!FAction)
        return;
    FClient->SetCaption(FAction->text());
    FClient->setEnabled(FAction->isEnabled());
    FClient->setToolTip(FAction->toolTip());
    // Visibility is copied only for a button with a parent, and only when it differs from the
    // action's.
    if (FClient->parentWidget() && FClient->isVisibleTo(FClient->parentWidget()) != FAction->isVisible())
        FClient->setVisible(FAction->isVisible());
}

} // namespace veq
