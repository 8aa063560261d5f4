// The window a message box opens over: the window of the widget it is said
// from, else the modal window up, else the active one, as its transient; on
// top itself when another window that stays on top could cover it there. The real box is
// shown and read (its parent, the window it is transient for, its flags), then
// closed.
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// The box that `decir` shows, read while it is up: the window it opens over,
// the one it is transient for and whether it stays on top itself.
struct Caja {
    QWidget* sobre = nullptr;
    QWindow* transitoria = nullptr;
    bool encima = false;
};
Caja VentanaDelMensaje(const std::function<void()>& decir)
{
    Caja vista;
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja)
            return;
        visto = true;
        vista = {caja->parentWidget(), caja->windowHandle()->transientParent(),
                 caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        caja->close();
    });
    decir();
    EXPECT_TRUE(visto) << "no message box came up";
    return vista;
}

// Over `w`, as its transient, not on top itself.
void SobreLaVentana(const Caja& caja, QWidget* w)
{
    EXPECT_EQ(caja.sobre, w);
    EXPECT_EQ(caja.transitoria, w->windowHandle());
    EXPECT_FALSE(caja.encima);
}

} // namespace

TEST(Mensajes, ABoxOpensOverTheWindowItIsSaidFromOrTheOneTheUserIsIn)
{
    QWidget principal;
    principal.setWindowTitle("principal");
    principal.show();
    // a window that stays on top of the others, as a detached screen does
    QWidget copia(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    auto* boton = new QPushButton("Imprimir", &copia);
    copia.show();
    // (the offscreen platform gives no window back the activation when a box closes)
    const auto activar = [](QWidget* w) {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    };
    ASSERT_TRUE(activar(&principal));

    // said from a widget: over that widget's window, active or not
    SobreLaVentana(VentanaDelMensaje([&] { MessageDlg("de la copia", TMsgDlgType::mtError, mbOK, boton); }), &copia);
    // said from nowhere in particular: over the active window; there, under
    // the copy, on top itself
    ASSERT_TRUE(activar(&principal));
    const Caja delGuardia = VentanaDelMensaje([] { ShowException("del guardia"); });
    EXPECT_EQ(delGuardia.sobre, &principal);
    EXPECT_EQ(delGuardia.transitoria, principal.windowHandle());
    EXPECT_TRUE(delGuardia.encima);
    ASSERT_TRUE(activar(&copia));
    SobreLaVentana(VentanaDelMensaje([] { ShowMessage("de nadie"); }), &copia);

    // from inside a modal window: over it
    QDialog dialogo(&copia);
    Caja enElDialogo;
    QTimer::singleShot(0, [&] {
        enElDialogo = VentanaDelMensaje([] { MessageBox("en el diálogo", QString(), TMsgDlgType::mtWarning, mbOK); });
        dialogo.reject();
    });
    dialogo.exec();
    SobreLaVentana(enElDialogo, &dialogo);
}
