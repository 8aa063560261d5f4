#pragma once
// The program's flat gradient push button and the routines that paint its face.
#include "components/StoreChanged.h"
#include "platform/ui/Colors.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QPainter;

namespace veq {

class TdxButton2;
class TdxButton2ActionLink;
class TCustomImageList;

// Fills `target` with Steps colour bands from StartColor to EndColor.
// Style: where the start colour lies: 0 left, 1 top, 2 right, 3 bottom.
// Dithered bands scatter pixels of the previous band into a 16-pixel strip
// that is repeated across the image.
void CreateGradientRect(int width, int height, TColor startColor, TColor endColor,
                        std::uint8_t steps, int style, bool dithered, QImage& target);

// A line in the painter's pen from (x1, y1) towards (x2, y2), the end point
// itself left unpainted (pixel stepping, no antialiasing).
void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2);

// The XP-style control family whose focus turns a form's Default button off:
// every TdxButton2, and any widget whose "XPStyleControl" property is true
// (the XP-style check boxes set it).
bool IsXPStyleControl(const QWidget* widget);

// Windows MulDiv: a * b / c on 64 bits, rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c);

// The colour set of one button; every change rebuilds the button's gradients.
class TdxColors {
public:
    explicit TdxColors(TdxButton2* owner);

    TColor BackgroundFrom() const { return FBackgroundFrom; }
    TColor BackgroundTo() const { return FBackgroundTo; }
    TColor BorderLine() const { return FBorderLine; }
    TColor ClickedFrom() const { return FClickedFrom; }
    TColor ClickedTo() const { return FClickedTo; }
    TColor FocusedFrom() const { return FFocusedFrom; }
    TColor FocusedTo() const { return FFocusedTo; }
    TColor HighlightFrom() const { return FHighlightFrom; }
    TColor HighlightTo() const { return FHighlightTo; }
    TColor HotTrack() const { return FHotTrack; }

    virtual void SetBackgroundFrom(TColor value) { Set(FBackgroundFrom, value); }
    virtual void SetBackgroundTo(TColor value) { Set(FBackgroundTo, value); }
    virtual void SetBorderLine(TColor value) { Set(FBorderLine, value); }
    virtual void SetClickedFrom(TColor value) { Set(FClickedFrom, value); }
    virtual void SetClickedTo(TColor value) { Set(FClickedTo, value); }
    virtual void SetFocusedFrom(TColor value) { Set(FFocusedFrom, value); }
    virtual void SetFocusedTo(TColor value) { Set(FFocusedTo, value); }
    virtual void SetHighlightFrom(TColor value) { Set(FHighlightFrom, value); }
    virtual void SetHighlightTo(TColor value) { Set(FHighlightTo, value); }
    virtual void SetHotTrack(TColor value) { Set(FHotTrack, value); }

    virtual ~TdxColors() = default;
    TdxColors(const TdxColors&) = delete;
    TdxColors& operator=(const TdxColors&) = delete;

private:
    void Set(TColor& field, TColor value);

    TColor FBackgroundFrom = clWhite;
    TColor FBackgroundTo = 15199215;
    TColor FBorderLine = clGray;
    TColor FClickedFrom = 13029334;
    TColor FClickedTo = 15463415;
    TColor FFocusedFrom = 16771022;
    TColor FFocusedTo = 15697005;
    TColor FHighlightFrom = 13562879;
    TColor FHighlightTo = 38631;
    TColor FHotTrack = clRed;
    TdxButton2* FOwnerButton;
};

enum TdxLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TdxQuality { bqLow, bqMiddle, bqHigh };

// Draw-state flags of the button.
enum TdxDrawState : unsigned { bdsHot = 1u << 0, bdsPressed = 1u << 1, bdsFocused = 1u << 2 };

// Flat push button (default size 73 x 25). A click sets the parent form's modal
// result (see FormModalResult.h) and then runs OnClick, or the action when no
// OnClick is set. Enter clicks the focused button, or the Default one while no
// such button has the focus; Esc clicks a Cancel button; Space presses it.
class TdxButton2 : public QWidget {
    Q_OBJECT
public:
    explicit TdxButton2(QWidget* parent = nullptr);
    ~TdxButton2() override;

    // 73 x 25 in layouts; forms that need another size fix it.
    QSize sizeHint() const override { return QSize(73, 25); }

    // Runs on every click.
    std::function<void()> OnClick;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    bool TabStop() const;
    void SetTabStop(bool value);

    bool AutoGray() const { return FAutoGray; }
    virtual void SetAutoGray(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    bool Default() const { return FDefault; }
    virtual void SetDefault(bool value);
    // An empty image means no glyph.
    const QImage& Glyph() const { return FGlyph; }
    virtual void SetGlyph(const QImage& glyph);
    bool HotTrack() const { return FHotTrack; }
    virtual void SetHotTrack(bool value);
    TdxLayout Layout() const { return FLayout; }
    virtual void SetLayout(TdxLayout value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    TdxColors* Colors() const { return FColors.get(); }
    TdxQuality Quality() const { return FQuality; }
    virtual void SetQuality(TdxQuality value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    virtual void SetShowAccelChar(bool value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    virtual void SetShowFocusRect(bool value);
    std::uint8_t Spacing() const { return FSpacing; }
    virtual void SetSpacing(std::uint8_t value);
    bool WordWrap() const { return FWordWrap; }
    virtual void SetWordWrap(bool value);

    // The action whose caption, state and image the button shows and which a
    // click triggers when OnClick is not set. Not owned.
    QAction* Action() const { return FAction; }
    void SetAction(QAction* action);

    // Sets the parent form's modal result, then runs OnClick or the action.
    void Click();

    // The current draw state (bdsHot | bdsPressed | bdsFocused).
    unsigned DrawState() const { return FDrawState; }
    // Hot or focused while not pressed, or pressed with the mouse off the
    // button; unless ignoreDefault, also a Default button while no XP-style
    // control is active on its form.
    bool IsSpecialDrawState(bool ignoreDefault) const;
    // True when the active control of the button's form is an XP-style control.
    bool XPActive() const;
    // The button's dialog-key handling of Enter and Esc; true when it clicked.
    bool DialogKey(int key, Qt::KeyboardModifiers modifiers);

    // Recomputes the four cached gradients from the size, Quality and Colors.
    void BuildGradients();
    const QImage& BgGradient() const { return FBgGradient; }
    const QImage& CkGradient() const { return FCkGradient; }
    const QImage& FcGradient() const { return FFcGradient; }
    const QImage& HlGradient() const { return FHlGradient; }

    // Called by the image list of the action's action list when it changes.
    void ImageListChange(TCustomImageList* sender);

    // Draws (or with `calcRect` measures into `rect`) a caption; disabled
    // captions are drawn embossed.
    void RenderText(QPainter& canvas, QString caption, const QFont& font, bool enabled,
                    bool showAccelChar, QRect& rect, int flags, bool calcRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TdxButton2ActionLink;

    void Repaint() { update(); }
    template <typename T>
    void Store(T& field, T value)
    {
        if (StoreChanged(field, value))
            Repaint();
    }
    void SetState(unsigned flag, bool on);
    void Press();
    bool CanFocus() const;
    void ActionChange();
    QImage ShownGlyph() const;
    void UpdateMnemonic();

    bool FAutoGray = true;
    QImage FBgGradient;
    bool FCancel = false;
    QImage FCkGradient;
    bool FDefault = false;
    QImage FFcGradient;
    QImage FGlyph;
    QImage FHlGradient;
    bool FHotTrack = false;
    int FImageIndex = -1;
    TdxLayout FLayout = blGlyphLeft;
    std::unique_ptr<TdxColors> FColors;
    TdxQuality FQuality = bqMiddle;
    bool FShowAccelChar = true;
    bool FShowFocusRect = true;
    std::uint8_t FSpacing = 3;
    bool FWordWrap = true;

    QString FCaption;
    int FModalResult = 0;
    unsigned FDrawState = 0;
    int FMnemonicId = 0;
    QPointer<QAction> FAction;
    std::unique_ptr<TdxButton2ActionLink> FActionLink;
    QPointer<TCustomImageList> FLinkedImages; // where the image change link is registered
    QMetaObject::Connection FImageChangeLink;
};

// Keeps a button in step with its action: caption, enabled and visible state,
// tool tip, and the image index, which it passes on without a range test.
class TdxButton2ActionLink : public QObject {
    Q_OBJECT
public:
    TdxButton2ActionLink(TdxButton2* client, QAction* action);
    ~TdxButton2ActionLink() override;

    bool IsImageIndexLinked() const { return true; }
    void SetImageIndex(int value);

private:
    void Update();

    TdxButton2* FClient;
    QPointer<QAction> FAction;
};

} // namespace veq
