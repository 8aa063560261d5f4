#pragma once
// The help balloon: a component holding the text and settings, and the
// frameless, topmost popup it shows, which points at a screen position, never
// takes the focus, closes on a click or after Duration seconds and then
// deletes itself.
#include "components/CloseAction.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace veq {

enum TBalloonHoriz { blnLeft, blnMiddle, blnRight };
enum TBalloonVert { blnTop, blnCenter, blnBottom };
enum TBalloonPosition { blnArrowTopLeft, blnArrowTopRight, blnArrowBottomLeft, blnArrowBottomRight };
enum TBalloonType { blnInfo, blnError, blnWarning };

// Called as a balloon closes; setting action to caNone keeps it on the screen
// until it is deleted right afterwards.
using TCloseEvent = std::function<void(QObject* sender, TCloseAction& action)>;

class TBalloonLabel;

class TBalloon : public QWidget {
    Q_OBJECT
public:
    TBalloon();

    // Lays the balloon out with its arrow tip on the screen point (x, y),
    // within the screen on the side of the point its position puts it (a
    // longer text is cut with "…"), shows it without activating it and starts
    // its timer.
    void Display(int x, int y, const QString& title, const QString& text, TBalloonType balloonType,
                 int duration, TBalloonPosition position);

    TCloseEvent OnClose;
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The parts, for looking at the layout.
    QWidget* TitleLabel() const;
    QWidget* TextLabel() const;
    QWidget* Image() const;
    // The text as the balloon shows it, cut to the screen.
    QString ShownText() const;
    QTimer* Timer() const { return FTimer; }
    // The window's shape (body and arrow).
    QRegion Shape() const { return FShape; }

    // Closes as a click or the timer does: OnClose, hide unless kept, then
    // deletion once pending events are handled.
    void BalloonClick();
    void TimerExpired();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CloseBalloon();

    TBalloonLabel* FTitle;
    TBalloonLabel* FText;
    QWidget* FImage;
    QTimer* FTimer;
    QRegion FShape;
    int FTag = 0;
};

class TBalloonControl : public QObject {
    Q_OBJECT
public:
    explicit TBalloonControl(QObject* owner = nullptr);

    const QStringList& Text() const { return FText; }
    void SetText(const QStringList& lines) { FText = lines; }
    // Line breaks (CR LF, LF or CR) split the text into lines.
    void SetText(const QString& text);
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    int Duration() const { return FDuration; }
    void SetDuration(int seconds) { FDuration = seconds; }
    TBalloonHoriz Horizontal() const { return FHorizontal; }
    void SetHorizontal(TBalloonHoriz value) { FHorizontal = value; }
    TBalloonVert Vertical() const { return FVertical; }
    void SetVertical(TBalloonVert value) { FVertical = value; }
    TBalloonPosition Position() const { return FPosition; }
    void SetPosition(TBalloonPosition value) { FPosition = value; }
    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* control) { FControl = control; }
    int PixelCoordinateX() const { return FPixelCoordinateX; }
    void SetPixelCoordinateX(int x) { FPixelCoordinateX = x; }
    int PixelCoordinateY() const { return FPixelCoordinateY; }
    void SetPixelCoordinateY(int y) { FPixelCoordinateY = y; }
    TBalloonType BalloonType() const { return FBalloonType; }
    void SetBalloonType(TBalloonType value) { FBalloonType = value; }

    // Called with the balloon as sender when a balloon shown here closes.
    TCloseEvent OnClose;

    // Shows a new balloon at (PixelCoordinateX, PixelCoordinateY); it lives on
    // its own from then on.
    void ShowBalloon(int tag);

private:
    QStringList FText;
    QString FTitle;
    int FDuration = 0;
    TBalloonHoriz FHorizontal = blnLeft;
    TBalloonVert FVertical = blnTop;
    TBalloonPosition FPosition = blnArrowTopLeft;
    QPointer<QWidget> FControl;
    int FPixelCoordinateX = 0;
    int FPixelCoordinateY = 0;
    TBalloonType FBalloonType = blnInfo;
};

// The balloon's 16 x 16 icon for a type ("INFO" for unknown values), with its
// background colour made transparent.
QImage BalloonIcon(TBalloonType type);

} // namespace veq
