// The window a message box opens over: the window of the widget it is said
// from, else the modal window up, else the active one. The real box is shown
// and read (its parent and the window it is transient for), then closed.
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

// The box that `decir` shows: the window it is transient for, read while it is up.
QWidget* VentanaDelMensaje(const std::function<void()>& decir)
{
    QWidget* sobre = nullptr;
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja)
            return;
        visto = true;
        sobre = caja->parentWidget();
        EXPECT_EQ(caja->windowHandle()->transientParent(), sobre ? sobre->windowHandle() : nullptr);
        caja->close();
    });
    decir();
    EXPECT_TRUE(visto) << "no message box came up";
    return sobre;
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
    EXPECT_EQ(VentanaDelMensaje([&] { MessageDlg("de la copia", TMsgDlgType::mtError, mbOK, boton); }), &copia);
    // said from nowhere in particular: over the active window
    ASSERT_TRUE(activar(&principal));
    EXPECT_EQ(VentanaDelMensaje([] { ShowException("del guardia"); }), &principal);
    ASSERT_TRUE(activar(&copia));
    EXPECT_EQ(VentanaDelMensaje([] { ShowMessage("de nadie"); }), &copia);

    // from inside a modal window: over it
    QDialog dialogo(&copia);
    QWidget* sobre = nullptr;
    QTimer::singleShot(0, [&] {
        sobre = VentanaDelMensaje([] { MessageBox("en el diálogo", QString(), TMsgDlgType::mtWarning, mbOK); });
        dialogo.reject();
    });
    dialogo.exec();
    EXPECT_EQ(sobre, &dialogo);
}
