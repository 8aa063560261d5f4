#pragma once
// The frame every hosted screen and the company selection share: the header
// band with its title, header icon and help icon, the help balloon, and the
// print and close buttons of the screens that have them. A screen derives from
// TFrmMarco, names its frame items in the constructor and adds its own
// contents to Cuerpo.
#include "components/CloseAction.h"
#include "platform/ui/JvgLabel.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QToolButton;

namespace veq {
class TBalloonControl;
class TdxButton2;
class TImage;
class TJvGradient;
}

// The items one screen takes from the frame, e.g.
// TMarcoPantalla(5).ConIcono().ConImpresion().ConCierre("dxButton21").
struct TMarcoPantalla {
    explicit TMarcoPantalla(int32_t numeroAyuda) : NumeroAyuda(numeroAyuda) {}
    TMarcoPantalla& ConIcono() { IconoCabecera = true; return *this; }
    TMarcoPantalla& ConImpresion() { BotonImprimir = true; return *this; }
    TMarcoPantalla& ConCierre(const char* nombre) { BotonCerrar = QString::fromLatin1(nombre); return *this; }

    int32_t NumeroAyuda;          // help text number asked of the main window
    bool IconoCabecera = false;   // header icon at the left, title at (56, 7)
    bool BotonImprimir = false;   // SpeedButton2, "Imprimir..."
    QString BotonCerrar;          // object name of the "&Cerrar" button; empty: none
};

class TFrmMarco : public QWidget {
    Q_OBJECT
public:
    TFrmMarco(const QString& nombre, const TMarcoPantalla& marco, QWidget* parent = nullptr);
    ~TFrmMarco() override;

    // Header, written by the host before every showing.
    veq::TJvGradient* JvGradient;
    // the whole title; what does not fit shows as "…"
    veq::TJvgLabel* JvgLabel1;
    // Image1 is the header icon where the screen has one (then Image2 is the
    // help icon), else Image1 is the help icon and Image2 is null.
    veq::TImage* Image1;
    veq::TImage* Image2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    veq::TdxButton2* BotonCerrar = nullptr;
    veq::TBalloonControl* BalloonControl;

    bool FBalloonVisible = false;

    veq::TImage* IconoAyuda() const { return Image2 ? Image2 : Image1; }
    // The screen's own area below the header, and the bottom row that holds
    // the close button at its right.
    QWidget* Cuerpo() const { return FCuerpo; }
    QWidget* Pie() const { return FPie; }
    QHBoxLayout* PieLayout() const { return FPieLayout; }

    int32_t NumeroAyuda() const { return FMarco.NumeroAyuda; }

    // Help icon handlers: each acts only when its image is the help icon.
    void Image1Click();
    void Image2Click();
    // Help from the keyboard (F1 on the screen): the balloon points at the
    // help icon, wherever the mouse pointer is.
    void AyudaPorTeclado();
    void BalloonControlClose(QObject* Sender, veq::TCloseAction& Action);

    // The print button's action, each screen's own.
    virtual void SpeedButton2Click() {}
    // Close button: closes the screen; screens with an extra step override it.
    virtual void BotonCerrarClick();

    // Visible over whatever else its parent shows.
    void Show();
    void Close();

protected:
    // A header button of the screen's own, between the print button and the help icon;
    // icono names a raw picture resource (RawPixmap).
    QToolButton* AgregarBotonCabecera(const QString& nombre, const QString& icono, const QString& ayuda);
    // A header button the screen made itself, placed left of the print button;
    // the title ends before it as before every other header button.
    void ColocarBotonCabecera(QToolButton* boton);
    // A header control the screen places itself (and keeps placed as the
    // header resizes): the title ends before it too.
    void TituloAntesDe(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    // The balloon with its arrow at `punto`, unless it is up already.
    void MostrarAyuda(const QPoint& punto);
    void colocarCabecera();

    TMarcoPantalla FMarco;
    std::vector<QToolButton*> FBotonesCabecera;
    std::vector<QToolButton*> FBotonesIzquierda;
    std::vector<QWidget*> FControlesPropios;
    QWidget* FCuerpo;
    QWidget* FPie;
    QHBoxLayout* FPieLayout;
};
