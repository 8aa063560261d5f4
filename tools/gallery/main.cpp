// The interface components side by side in their states, for a reviewer to
// look at (under Xvfb or on a desktop). Not part of the viewer.
#include "components/AdvGroupBox.h"
#include "components/Balloon.h"
#include "platform/ui/ImageList.h"
#include "components/dxButton.h"
#include "platform/ui/Application.h"

#include <QEnterEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using namespace veq;

namespace {

// Draws a 16×16 green disc with a white check over an opaque magenta fill. The ellipse only spans
// pixels 2 to 13, so all four corners keep the fill colour. Here the image is a button glyph, and
// further down, with that colour cleared, it becomes an image-list icon.
QImage SampleGlyph()
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255)); // the bottom-left colour stays transparent
    QPainter p(&glyph);
    p.setPen(QColor(0, 96, 0));
    p.setBrush(QColor(0, 170, 0));
    p.drawEllipse(2, 2, 11, 11);
    p.setPen(Qt::white);
    p.drawLine(5, 8, 7, 10);
    p.drawLine(7, 10, 11, 5);
    return glyph;
}

// The label is a child of parent, which owns and deletes it. Labels made before the window is
// shown appear with it; any made later need an explicit show().
QLabel* Caption(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    return label;
}

// Puts a button at (x, y) and its note noteY pixels below the button's top. The default of 27
// clears a button of the default height, and callers pass 47 for the buttons they then resize to
// 40 or 44 pixels.
TdxButton2* Button(QWidget* parent, const QString& caption, int x, int y, const QString& note, int noteY = 27)
{
    auto* b = new TdxButton2(parent);
    b->SetCaption(caption);
    b->move(x, y);
    Caption(parent, note, x, y + noteY);
    return b;
}

// Sends the button an enter event at (5, 5). sendEvent delivers it synchronously, so the button
// takes its hot state without a real pointer over it.
void MakeHot(TdxButton2* b)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b, &enter);
}

} // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Components"));
    window.resize(920, 560);
    window.setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    Caption(&window, QStringLiteral("TdxButton2"), 10, 8);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 30, 120, 22);
    Button(&window, QStringLiteral("&Cerrar"), 10, 64, QStringLiteral("rest"));
    auto* def = Button(&window, QStringLiteral("&Buscar"), 100, 64, QStringLiteral("default"));
    def->SetDefault(true);
    auto* hot = Button(&window, QStringLiteral("&Exportar"), 190, 64, QStringLiteral("hot"));
    auto* hotTrack = Button(&window, QStringLiteral("HotTrack"), 280, 64, QStringLiteral("hot, HotTrack"));
    hotTrack->SetHotTrack(true);
    auto* pressed = Button(&window, QStringLiteral("Pressed"), 370, 64, QStringLiteral("pressed, focused"));
    auto* disabled = Button(&window, QStringLiteral("&Asignar"), 460, 64, QStringLiteral("disabled"));
    disabled->SetGlyph(SampleGlyph());
    disabled->setEnabled(false);
    auto* idle = Button(&window, QStringLiteral("Default"), 550, 64, QStringLiteral("default, button active"));
    idle->SetDefault(true);

    // The two arrays run in parallel, with one layout and one note per index. Glyph top and bottom
    // (i of 2 or 3) get 44 pixels of height and the side layouts 28. For i = 2 the button sits at
    // (210, 120), 89 by 44.
    const TdxLayout layouts[] = {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom};
    const char* layoutNames[] = {"glyph left", "glyph right", "glyph top", "glyph bottom"};
    for (int i = 0; i < 4; ++i) {
        auto* b = Button(&window, QStringLiteral("&Asignar"), 10 + 100 * i, 120, QString::fromLatin1(layoutNames[i]), 47);
        b->SetGlyph(SampleGlyph());
        b->SetLayout(layouts[i]);
        b->resize(89, (i >= 2) ? 44 : 28);
    }
    auto* low = Button(&window, QStringLiteral("bqLow"), 420, 120, QStringLiteral("bqLow"));
    low->SetQuality(bqLow);
    auto* high = Button(&window, QStringLiteral("bqHigh"), 510, 120, QStringLiteral("bqHigh (dither)"), 47);
    high->SetQuality(bqHigh);
    high->resize(120, 40);
    auto* wrap = Button(&window, QStringLiteral("Un texto que no cabe en una línea"), 640, 120,
                        QStringLiteral("word wrap"), 47);
    wrap->resize(100, 40);
    auto* literal = Button(&window, QStringLiteral("&Cerrar"), 640, 64, QStringLiteral("ShowAccelChar off"));
    literal->SetShowAccelChar(false);

    Caption(&window, QStringLiteral("TAdvGroupBox"), 10, 200);
    auto* images = new TCustomImageList(16, 16, &window);
    // The image list gets a real alpha channel instead of a key colour. The copy is converted to
    // ARGB32 and each magenta pixel is set to 0, which is fully transparent.
    QImage icon = SampleGlyph().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (icon.pixelColor(x, y) == QColor(255, 0, 255))
                icon.setPixel(x, y, 0);
    images->Add(icon);
    struct BoxCase {
        const char* caption;
        bool ctl3d, round;
        int imageIndex;
        TIconPlace place;
    };
    const BoxCase boxes[] = {
        {"Progreso", true, false, -1, ipLeft},
        {"Sin Ctl3D", false, false, -1, ipLeft},
        {"Redondo", true, true, -1, ipLeft},
        {"Icono izquierda", true, false, 0, ipLeft},
        {"Icono derecha", true, true, 0, ipRight},
        {"Sin Ctl3D, redondo", false, true, 0, ipLeft},
    };
    for (int i = 0; i < 6; ++i) {
        auto* box = new TAdvGroupBox(&window);
        box->SetCaption(QString::fromUtf8(boxes[i].caption));
        box->SetCtl3D(boxes[i].ctl3d);
        box->SetRoundCorners(boxes[i].round);
        box->SetRoundIndex(boxes[i].round ? 10 : 0);
        box->SetImages(images);
        box->SetImageIndex(boxes[i].imageIndex);
        box->SetIconPlace(boxes[i].place);
        // Three boxes per row, columns 245 pixels apart and rows 80 apart: i = 4 lands at (255,
        // 302), 235 by 70.
        box->setGeometry(10 + (i % 3) * 245, 222 + (i / 3) * 80, 235, 70);
    }

    Caption(&window, QStringLiteral("TBalloon: the four positions, arrow tips on the red marks"), 10, 390);
    window.show();
    window.activateWindow();

    // States that need events once the window is up.
    QTimer::singleShot(200, [&] {
        // This runs 200 ms after the event loop starts, once the window is up. The lambdas capture
        // main's locals by reference, which holds because app.exec() keeps main's frame alive
        // while the loop runs.
        RunGuarded([&] {
            MakeHot(hot);
            MakeHot(hotTrack);
            // First a press, then an enter event, so this button is held down and hot at once.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(pressed, &press);
            MakeHot(pressed);

            const TBalloonPosition positions[] = {blnArrowTopLeft, blnArrowTopRight, blnArrowBottomLeft,
                                                  blnArrowBottomRight};
            const TBalloonType types[] = {blnInfo, blnError, blnWarning, blnInfo};
            for (int i = 0; i < 4; ++i) {
                // Upper positions hang above their point, lower ones below it.
                const int xs[] = {220, 270, 680, 720};
                // For i = 0 this is window point (220, 530), mapped to screen coordinates because
                // those are what the balloon is given below.
                const QPoint tip = window.mapToGlobal(QPoint(xs[i], i < 2 ? 530 : 420));
                auto* mark = new QLabel(&window);
                mark->setStyleSheet(QStringLiteral("background: red"));
                // A 5×5 square offset by 2 on each side, so the tip falls on its centre pixel. The
                // tip is mapped back to window coordinates because the mark is a child widget.
                mark->setGeometry(QRect(window.mapFromGlobal(tip) - QPoint(2, 2), QSize(5, 5)));
                // The window is already showing, so this mark needs its own show().
                mark->show();
                auto* control = new TBalloonControl(&window);
                control->SetTitle(QStringLiteral("Ayuda"));
                control->SetText(QStringLiteral("Pulse el icono para ver\r\nla ayuda de esta &pantalla."));
                control->SetPosition(positions[i]);
                control->SetBalloonType(types[i]);
                control->SetPixelCoordinateX(tip.x());
                control->SetPixelCoordinateY(tip.y());
                control->ShowBalloon(0);
            }
        });
    });
    // The timer above fires only once this loop is running.
    return app.exec();
}
