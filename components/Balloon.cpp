/*
 * Builds and runs the help balloon. TBalloonControl holds the settings and, on ShowBalloon,
 * creates an unparented TBalloon and calls Display. Display sizes the labels and fits the text
 * into the screen room on the arrow's side through Room and FitText. It then masks the window to a
 * rounded body plus an arrow whose tip lands on the given point. From then on the balloon lives
 * alone until a click or its timer runs CloseBalloon, which calls OnClose, hides the balloon
 * unless it is kept, and deletes it later.
 */
#include "components/Balloon.h"

#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ElidedText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <algorithm>

static void InitComponentResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so the registration lives in this free
    // function outside veq.
    Q_INIT_RESOURCE(components);
}

namespace veq {

namespace {

// The extra window height the arrow takes, above or below the body.
constexpr int ArrowHeight = 20;

QString ForDrawing(QString text)
{
    // CR LF is replaced first; the other order would turn each CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Trims blanks and control characters at both ends.
QString TrimControls(const QString& text)
{
    int from = 0;
    int to = int(text.size());
    // Every code unit up to 0x20 counts, including tabs, CR and LF, so blank lines at either end
    // go too.
    while (from < to && text[from].unicode() <= 0x20)
        ++from;
    while (to > from && text[to - 1].unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipse)
{
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return QRegion();
    // With ellipse 7 on a 100 x 50 box, r is 3: one rectangle covers x 3..96 at full height, the
    // other full width over y 3..46, and 7 x 7 ellipses round the four corners.
    const int e = std::min({ellipse, w, h});
    const int r = e / 2;
    QRegion region(left + r, top, w - 2 * r, h);
    region += QRegion(left, top + r, w, h - 2 * r);
    region += QRegion(left, top, e, e, QRegion::Ellipse);
    region += QRegion(right - e, top, e, e, QRegion::Ellipse);
    region += QRegion(left, bottom - e, e, e, QRegion::Ellipse);
    region += QRegion(right - e, bottom - e, e, e, QRegion::Ellipse);
    return region;
}

// The room on the screen of (x, y) on the side of the point where `position`
// puts the body. Where that side is too small for even `least`, or the point
// is on no screen, the balloon may be as large as the screen and leaves it in
// part, as at any edge.
QSize Room(int x, int y, TBalloonPosition position, QSize least)
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    const bool onScreen = screen != nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect area = screen->availableGeometry();
    const bool toLeft = position == blnArrowTopLeft || position == blnArrowBottomLeft;
    const bool below = position == blnArrowBottomLeft || position == blnArrowBottomRight;
    // These mirror Display: a body left of the point ends 20 pixels right of x, otherwise it
    // starts 20 left of it; a body below starts at y - 2, and one above ends at y.
    int width = toLeft ? x + 20 - area.left() : area.right() + 1 - (x - 20);
    int height = below ? area.bottom() + 1 - (y - 2) : y - area.top();
    if (!onScreen || width < least.width())
        width = area.width();
    if (!onScreen || height < least.height())
        height = area.height();
    return QSize(width, height);
}

// The first `count` lines of `text`, each cut with "…" where it is wider than
// `width`; when lines are left out, the last one shown ends in "…".
QString FirstLines(const QString& text, const QFontMetrics& fm, int width, int count)
{
    const int flags = Qt::TextShowMnemonic;
    QStringList shown;
    qsizetype from = 0;
    bool more = false;
    // The <= bound also visits the empty line after a final break, so an empty text gives one
    // empty line.
    while (from <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        // Reaching the count with text still left to read marks the text as cut.
        if (shown.size() == count) {
            more = true;
            break;
        }
        shown << ElidedLine(fm, text.mid(from, end - from), width, flags);
        from = end + 1;
    }
    if (more) {
        QString& last = shown.back();
        // Example: "a\nb\nc" with count 2 gives "a" and "b…"; the line is elided again so the
        // added mark still fits the width.
        if (!last.endsWith(QChar(0x2026)))
            last = ElidedLine(fm, last + QChar(0x2026), width, flags);
    }
    return shown.join(QLatin1Char('\n'));
}

// The lines of `text` that fit `room`. Only what can show is measured,
// however long the text: the lines the room holds at the font's spacing, fewer
// where the lines measure taller (a glyph from another font, rounding).
QString FitText(const QString& text, const QFontMetrics& fm, QSize room)
{
    // The first guess is the number of lines the height holds: 40 pixels at 13-pixel spacing with
    // no leading gives 3.
    int count = std::max(1, (room.height() + fm.leading()) / std::max(1, fm.lineSpacing()));
    for (;;) {
        const QString shown = FirstLines(text, fm, room.width(), count);
        const int height = fm.size(Qt::TextShowMnemonic, shown).height();
        if (height <= room.height() || count == 1)
            return shown;
        const int lines = int(shown.count(QLatin1Char('\n'))) + 1;
        // Each retry shrinks in proportion and by at least one line: 3 lines measuring 45 pixels
        // in a 40-pixel room give min(2, 120 / 45 = 2) = 2. Count 1 always returns, so the loop
        // ends.
        count = std::max(1, std::min(lines - 1, int(qint64(lines) * room.height() / height)));
    }
}

// The pixels of the region with a neighbour outside it: a one-pixel frame.
QRegion Outline(const QRegion& region)
{
    // A pixel survives the intersection only if all four of its neighbours are inside the region.
    const QRegion inner = region & region.translated(1, 0) & region.translated(-1, 0) & region.translated(0, 1)
                          & region.translated(0, -1);
    return region - inner;
}

} // namespace

// A self-sizing caption; "&" marks the underlined letter as on the forms.
class TBalloonLabel : public QWidget {
public:
    explicit TBalloonLabel(QWidget* parent) : QWidget(parent)
    {
        // Clicks pass through the labels to the balloon, whose mouse press closes it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void SetCaption(const QString& caption)
    {
        FCaption = ForDrawing(caption);
        // An empty caption still takes one line.
        const QString measured = FCaption.isEmpty() || FCaption == QLatin1String("&") ? FCaption + QLatin1Char(' ')
                                                                                       : FCaption;
        // A lone "&" draws nothing with mnemonics shown, so it too is measured with a blank added.
        resize(fontMetrics().size(Qt::TextShowMnemonic, measured));
        update();
    }
    QString Caption() const { return FCaption; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        RunGuarded([&] {
            QPainter p(this);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, FCaption);
        });
    }

private:
    QString FCaption;
};

QImage BalloonIcon(TBalloonType type)
{
    InitComponentResources();
    const char* name = "INFO";
    switch (type) {
    case blnError: name = "ERROR"; break;
    case blnWarning: name = "WARNING"; break;
    default: break;
    }
    QImage image(QStringLiteral(":/components/") + QLatin1String(name), "XPM");
    // After conversion to ARGB32, a pixel set to 0 becomes fully transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel's colour is the transparent one.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, 0);
    return image;
}

// ---------------------------------------------------------------- TBalloon

TBalloon::TBalloon()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A closing balloon is kept out of the application's last-window-closed quit rule.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = palette();
    // autoFillBackground paints the whole window in the info colour; paintEvent adds only the
    // black rim.
    pal.setColor(QPalette::Window, ToQColor(clInfoBk));
    pal.setColor(QPalette::WindowText, ToQColor(clWindowText));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    FTitle = new TBalloonLabel(this);
    QFont bold = font();
    bold.setBold(true);
    FTitle->setFont(bold);
    // The title sits right of the 16 x 16 icon at (10, 10); Display places the text under the
    // title.
    FTitle->move(34, 12);

    FText = new TBalloonLabel(this);
    FText->move(10, FText->y());

    auto* image = new QLabel(this);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setGeometry(10, 10, 16, 16);
    FImage = image;

    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, [this] { RunGuarded([this] { TimerExpired(); }); });
}

QWidget* TBalloon::TitleLabel() const { return FTitle; }
QWidget* TBalloon::TextLabel() const { return FText; }
QWidget* TBalloon::Image() const { return FImage; }
QString TBalloon::ShownText() const { return FText->Caption(); }

void TBalloon::Display(int x, int y, const QString& title, const QString& text, TBalloonType balloonType,
                       int duration, TBalloonPosition position)
{
    // When the arrow is on top, the title, text and icon are moved down by ArrowHeight from their
    // constructor positions.
    const bool arrowOnTop = position == blnArrowBottomLeft || position == blnArrowBottomRight;

    FTitle->SetCaption(title);
    if (arrowOnTop)
        FTitle->move(FTitle->x(), FTitle->y() + ArrowHeight);
    FText->move(10, FTitle->y() + FTitle->height() + 8);
    // Never larger than the screen: a text past its room is cut with "…".
    const int below = 10 + (arrowOnTop ? 0 : ArrowHeight); // under the text
    const QFontMetrics fm(FText->font());
    // The smallest balloon: the title plus its right margin, and one text line with the bottom
    // margin.
    const QSize least(FTitle->x() + FTitle->width() + 10, FText->y() + fm.height() + below);
    const QSize room = Room(x, y, position, least);
    // The text gets the screen room, but never less than the least size, minus the text's left
    // offset, the 10-pixel right margin and the margin below.
    FText->SetCaption(FitText(ForDrawing(text), fm,
                              QSize(std::max(room.width(), least.width()) - FText->x() - 10,
                                    std::max(room.height(), least.height()) - FText->y() - below)));
    if (arrowOnTop)
        FImage->move(FImage->x(), FImage->y() + ArrowHeight);
    static_cast<QLabel*>(FImage)->setPixmap(QPixmap::fromImage(BalloonIcon(balloonType)));

    const int H = FText->y() + FText->height() + 10 + (arrowOnTop ? 0 : ArrowHeight);
    const int W = std::max(FTitle->x() + FTitle->width(), FText->x() + FText->width()) + 10;

    int left = 0;
    int top = 0;
    QRegion body;
    QPolygon arrow;
    switch (position) {
    case blnArrowTopLeft:
        // Example for blnArrowTopLeft: the tip at window (W - 20, H) lands on left + W - 20 = x
        // and top + H = y. The body stops 18 pixels above the bottom, overlapping the arrow by 2.
        left = x - W + 20;
        top = y - H;
        body = RoundRectRegion(0, 0, W, H - 18, 7);
        arrow << QPoint(W - 40, H - 20) << QPoint(W - 20, H) << QPoint(W - 20, H - 20);
        break;
    case blnArrowTopRight:
        left = x - 20;
        top = y - H;
        body = RoundRectRegion(0, 0, W, H - 18, 7);
        arrow << QPoint(20, H - 20) << QPoint(20, H) << QPoint(40, H - 20);
        break;
    case blnArrowBottomLeft:
        left = x - W + 20;
        // The window starts 2 pixels above y, so the tip at window y 2 lands on y; the body starts
        // at 22.
        top = y - 2;
        body = RoundRectRegion(0, 22, W, H, 7);
        arrow << QPoint(W - 20, 2) << QPoint(W - 20, 22) << QPoint(W - 40, 22);
        break;
    case blnArrowBottomRight:
        left = x - 20;
        top = y - 2;
        body = RoundRectRegion(0, 22, W, H, 7);
        arrow << QPoint(20, 2) << QPoint(20, 22) << QPoint(40, 22);
        break;
    }
    // Winding fill makes the triangle solid. The union serves both as the window mask and as the
    // outline paintEvent draws.
    FShape = body | QRegion(arrow, Qt::WindingFill);
    setGeometry(left, top, W, H);
    setMask(FShape);

    show();

    if (duration > 0) {
        // Duration is in seconds; 0 or less leaves the balloon up until it is clicked.
        FTimer->setInterval(duration * 1000);
        FTimer->start();
    }
}

void TBalloon::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        QPainter p(this);
        // Clipping to the shape's one-pixel rim makes the fill paint only a black frame.
        p.setClipRegion(Outline(FShape));
        p.fillRect(rect(), Qt::black);
    });
}

void TBalloon::mousePressEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        event->accept();
        // Any mouse button closes the balloon.
        BalloonClick();
    });
}

void TBalloon::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        // raise() puts the balloon on top of the window stack as it appears.
        raise();
    });
}

void TBalloon::BalloonClick() { CloseBalloon(); }
void TBalloon::TimerExpired() { CloseBalloon(); }

void TBalloon::CloseBalloon()
{
    // A balloon already closing waits for its deletion.
    if (property("closing").toBool())
        return;
    // The timer is stopped so it cannot fire into a balloon that is already closing.
    FTimer->stop();
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action); // a handler that throws leaves the balloon up, to be clicked again
    setProperty("closing", true);
    // caNone only skips hide(); deleteLater still removes the balloon once control returns to the
    // event loop.
    if (action != caNone)
        hide();
    deleteLater();
}

// ---------------------------------------------------------------- TBalloonControl

TBalloonControl::TBalloonControl(QObject* owner) : QObject(owner) {}

void TBalloonControl::SetText(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty text gives one empty line, and empty lines between breaks are kept.
    FText = lines.split(QLatin1Char('\n'));
}

void TBalloonControl::ShowBalloon(int tag)
{
    // The balloon has no parent and deletes itself when closed, so nothing here keeps it.
    auto* balloon = new TBalloon();
    balloon->SetTag(tag);
    if (OnClose)
        balloon->OnClose = OnClose;
    // The lines are joined with CR LF and trimmed, which drops blank lines and blanks at both
    // ends; Display turns the breaks back into LF.
    balloon->Display(FPixelCoordinateX, FPixelCoordinateY, FTitle, TrimControls(FText.join(QLatin1String("\r\n"))),
                     FBalloonType, FDuration, FPosition);
}

} // namespace veq
