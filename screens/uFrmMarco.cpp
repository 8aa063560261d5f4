/*
 * Builds the frame shared by the screens: a 41-pixel gradient header with title, help icon,
 * optional print button and extra buttons; a body for the screen's own controls; and a footer with
 * an optional close button. The TMarcoPantalla passed to the constructor decides which parts
 * exist. colocarCabecera lays the header out from right to left and is rerun on every header
 * resize and every added button, so the title ends before the leftmost control. Help text comes
 * from the host by help number and shows in a balloon, one at a time, tracked by FBalloonVisible.
 */
#include "screens/uFrmMarco.h"

#include "components/Balloon.h"
#include "components/dxButton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/JvgLabel.h"
#include "platform/ui/RawPicture.h"
#include "screens/uAnfitrion.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int AltoCabecera = 41;
constexpr int MargenDerecho = 3;

// Auto-size makes width() match the picture, which the header layout relies on.
veq::TImage* nuevaImagen(QWidget* parent, const QString& nombre, const QString& recurso)
{
    auto* image = new veq::TImage(parent);
    image->setObjectName(nombre);
    image->SetAutoSize(true);
    image->SetTransparent(true);
    image->SetPicture(veq::RawPixmap(recurso));
    return image;
}
} // namespace

TFrmMarco::TFrmMarco(const QString& nombre, const TMarcoPantalla& marco, QWidget* parent)
    : QWidget(parent), FMarco(marco)
{
    setObjectName(nombre);
    // Closing a screen does not quit the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // opaque, so that it covers the panel's background picture
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    JvGradient = new veq::TJvGradient(this);
    JvGradient->setObjectName(QStringLiteral("JvGradient"));
    JvGradient->SetStyle(veq::TJvGradientStyle::grVertical);
    JvGradient->setFixedHeight(AltoCabecera);
    JvGradient->installEventFilter(this);
    layout->addWidget(JvGradient);

    JvgLabel1 = new veq::TJvgLabel(JvGradient);
    JvgLabel1->setObjectName(QStringLiteral("JvgLabel1"));
    QFont titulo(QStringLiteral("Verdana"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    JvgLabel1->setFont(titulo);
    JvgLabel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    JvgLabel1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette texto = JvgLabel1->palette();
    texto.setColor(QPalette::WindowText, palette().color(QPalette::Text));
    JvgLabel1->setPalette(texto);

    const QString ayuda = QStringLiteral(":/marco/ayuda.raw");
    // With a header icon, Image1 is the decoration at (8,4) and Image2 carries the help; without
    // one, Image1 is the help icon.
    if (FMarco.IconoCabecera) {
        Image1 = nuevaImagen(JvGradient, QStringLiteral("Image1"), QStringLiteral(":/marco/cabecera.raw"));
        Image1->move(8, 4);
        Image2 = nuevaImagen(JvGradient, QStringLiteral("Image2"), ayuda);
        Image2->OnClick = [this] { Image2Click(); };
    } else {
        Image1 = nuevaImagen(JvGradient, QStringLiteral("Image1"), ayuda);
        Image1->OnClick = [this] { Image1Click(); };
    }
    IconoAyuda()->setCursor(Qt::PointingHandCursor);

    if (FMarco.BotonImprimir) {
        SpeedButton2 = new QToolButton(JvGradient);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton2->setAutoRaise(true);
        SpeedButton2->setFixedSize(49, 36);
        SpeedButton2->setIcon(QIcon(veq::RawPixmap(QStringLiteral(":/marco/imprimir.raw"))));
        SpeedButton2->setIconSize(QSize(32, 32));
        SpeedButton2->setToolTip(QStringLiteral("Imprimir..."));
        connect(SpeedButton2, &QToolButton::clicked, this, [this] { veq::RunGuarded([this] { SpeedButton2Click(); }); });
    }

    FCuerpo = new QWidget(this);
    FCuerpo->setObjectName(QStringLiteral("Cuerpo"));
    layout->addWidget(FCuerpo, 1);

    FPie = new QWidget(this);
    FPie->setObjectName(QStringLiteral("Pie"));
    FPieLayout = new QHBoxLayout(FPie);
    FPieLayout->setContentsMargins(8, 4, 8, 8);
    FPieLayout->addStretch(1);
    layout->addWidget(FPie);
    // An empty close button name hides the whole footer, so the body takes its height.
    if (!FMarco.BotonCerrar.isEmpty()) {
        BotonCerrar = new veq::TdxButton2(FPie);
        BotonCerrar->setObjectName(FMarco.BotonCerrar);
        BotonCerrar->SetCaption(QStringLiteral("&Cerrar"));
        BotonCerrar->setFixedSize(89, 28);
        BotonCerrar->OnClick = [this] { BotonCerrarClick(); };
        FPieLayout->addWidget(BotonCerrar);
    } else {
        FPie->hide();
    }

    BalloonControl = new veq::TBalloonControl(this);
    BalloonControl->setObjectName(QStringLiteral("BalloonControl"));
    BalloonControl->SetTitle(QStringLiteral("Ayuda"));
    BalloonControl->SetDuration(10);
    BalloonControl->SetHorizontal(veq::blnLeft);
    BalloonControl->SetVertical(veq::blnBottom);
    BalloonControl->SetPosition(veq::blnArrowBottomLeft);
    BalloonControl->SetBalloonType(veq::blnInfo);
    BalloonControl->SetPixelCoordinateX(0);
    BalloonControl->SetPixelCoordinateY(0);
    // the balloon may outlive the screen
    BalloonControl->OnClose = [self = QPointer<TFrmMarco>(this)](QObject* sender, veq::TCloseAction& action) {
        if (self)
            self->BalloonControlClose(sender, action);
    };

    // The first layout uses the header's initial width; the event filter reruns it once the header
    // is resized. FormCreate runs last, once the balloon exists.
    colocarCabecera();
    FormCreate();
}

TFrmMarco::~TFrmMarco() = default;

void TFrmMarco::FormCreate()
{
    QString texto;
    // The host fills the text from this screen's help number; the balloon gets it once, at
    // construction.
    Anfitrion().ObtenerAyuda(FMarco.NumeroAyuda, texto);
    BalloonControl->SetText(texto);
}

void TFrmMarco::Image1Click()
{
    // where the pointer is when the click is handled, not where it was pressed
    if (IconoAyuda() == Image1)
        MostrarAyuda(QCursor::pos());
}

void TFrmMarco::Image2Click()
{
    // Image2 exists only with a header icon.
    if (Image2 && IconoAyuda() == Image2)
        MostrarAyuda(QCursor::pos());
}

void TFrmMarco::AyudaPorTeclado()
{
    veq::TImage* icono = IconoAyuda();
    // F1 anchors the balloon at the centre of the help icon, in screen coordinates.
    MostrarAyuda(icono->mapToGlobal(icono->rect().center()));
}

void TFrmMarco::keyPressEvent(QKeyEvent* event)
{
    veq::RunGuarded([&] {
        // Only a bare F1 opens help; F1 with modifiers and every other key pass to QWidget.
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            event->accept();
            AyudaPorTeclado();
            return;
        }
        QWidget::keyPressEvent(event);
    });
}

void TFrmMarco::MostrarAyuda(const QPoint& punto)
{
    // While a balloon is up, further requests are ignored until BalloonControlClose clears the
    // flag.
    if (FBalloonVisible)
        return;
    BalloonControl->SetPixelCoordinateX(punto.x());
    BalloonControl->SetPixelCoordinateY(punto.y());
    BalloonControl->ShowBalloon(0);
    FBalloonVisible = true;
}

void TFrmMarco::BalloonControlClose(QObject*, veq::TCloseAction&) { FBalloonVisible = false; }

void TFrmMarco::BotonCerrarClick() { Close(); }

void TFrmMarco::Show()
{
    // over the panel's background image
    raise();
    show();
}

void TFrmMarco::Close() { close(); }

QToolButton* TFrmMarco::AgregarBotonCabecera(const QString& nombre, const QString& icono, const QString& ayuda)
{
    auto* boton = new QToolButton(JvGradient);
    boton->setObjectName(nombre);
    boton->setAutoRaise(true);
    boton->setFixedSize(49, 36);
    boton->setIcon(QIcon(veq::RawPixmap(icono)));
    boton->setIconSize(QSize(32, 32));
    boton->setToolTip(ayuda);
    // Added buttons line up left of the help icon in the order added; the print button and then
    // the left-hand buttons follow them.
    FBotonesCabecera.push_back(boton);
    colocarCabecera();
    return boton;
}

void TFrmMarco::ColocarBotonCabecera(QToolButton* boton)
{
    FBotonesIzquierda.push_back(boton);
    colocarCabecera();
}

void TFrmMarco::TituloAntesDe(QWidget* control)
{
    FControlesPropios.push_back(control);
    colocarCabecera();
}

void TFrmMarco::colocarCabecera()
{
    // Example: a header 600 wide with a 24-wide icon puts the icon at 573 and a 49-wide added
    // button at 522. The print button goes at 471, so the title spans from 56 with width 411.
    const int ancho = JvGradient->width();
    veq::TImage* ayuda = IconoAyuda();
    ayuda->move(ancho - ayuda->width() - MargenDerecho, 3);
    int derecha = ayuda->x();
    for (QToolButton* boton : FBotonesCabecera) {
        boton->move(derecha - boton->width() - 2, 3);
        derecha = boton->x();
    }
    if (SpeedButton2) {
        SpeedButton2->move(derecha - SpeedButton2->width() - 2, 3);
        derecha = SpeedButton2->x();
    }
    for (QToolButton* boton : FBotonesIzquierda) {
        boton->move(derecha - boton->width() - 2, 3);
        derecha = boton->x();
    }
    // placed by the screen, already where this size puts them
    for (QWidget* control : FControlesPropios)
        derecha = qMin(derecha, control->x());
    const QPoint origen = FMarco.IconoCabecera ? QPoint(56, 7) : QPoint(14, 5);
    // qMax keeps the title width from going negative when the buttons reach past its origin.
    JvgLabel1->setGeometry(origen.x(), origen.y(), qMax(0, derecha - origen.x() - 4), 27);
}

bool TFrmMarco::eventFilter(QObject* watched, QEvent* event)
{
    return veq::RunGuarded(false, [&] {
        // Only header resizes trigger a relayout; every event still goes on to QWidget.
        if (watched == JvGradient && event->type() == QEvent::Resize)
            colocarCabecera();
        return QWidget::eventFilter(watched, event);
    });
}
