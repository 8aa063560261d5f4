#pragma once
// What the X server and its window manager say of our windows (the active
// window, the input focus), and input given through the server as a user
// gives it (xdotool), for tests run by tests/common/ConGestorDeVentanas.sh.
#include <QGuiApplication>
#include <QEvent>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <xcb/xcb.h>

namespace veq::test {

inline xcb_connection_t* X() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

inline xcb_window_t Raiz() { return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root; }

inline xcb_atom_t Atomo(const char* nombre)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(X(), xcb_intern_atom(X(), 0, uint16_t(strlen(nombre)), nombre), nullptr);
    const xcb_atom_t atomo = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atomo;
}

// A property of windows of the root: the window manager's lists.
inline std::vector<xcb_window_t> VentanasDe(const char* propiedad)
{
    std::vector<xcb_window_t> out;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        X(), xcb_get_property(X(), 0, Raiz(), Atomo(propiedad), XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (r) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
        free(r);
    }
    return out;
}

inline bool HayGestor() { return !VentanasDe("_NET_SUPPORTING_WM_CHECK").empty(); }

inline xcb_window_t Activa()
{
    const std::vector<xcb_window_t> v = VentanasDe("_NET_ACTIVE_WINDOW");
    return v.empty() ? 0 : v[0];
}

// The window that holds the server's input focus: where a key goes.
inline xcb_window_t Foco()
{
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr);
    const xcb_window_t foco = r ? r->focus : 0;
    free(r);
    return foco;
}

inline xcb_window_t Id(QWidget* w) { return xcb_window_t(w->winId()); }

// The window manager made `w` active and the server gives it the keys.
inline bool ConElTeclado(QWidget* w) { return Activa() == Id(w) && Foco() == Id(w); }

// Events handled until `listo` holds.
inline bool Esperar(const std::function<bool()>& listo, int ms = 10000) { return QTest::qWaitFor(listo, ms); }

// Input from the X server, as the user gives it; `xdotool key` sends to the
// window that has the focus.
inline void Xdotool(const QStringList& argumentos)
{
    ASSERT_EQ(QProcess::execute("xdotool", argumentos), 0) << argumentos.join(' ').toStdString();
}

// Key releases that reached a window of the application.
inline int& TeclasSueltas()
{
    static int sueltas = 0;
    struct Contador : QObject {
        bool eventFilter(QObject* receptor, QEvent* e) override
        {
            if (e->type() == QEvent::KeyRelease && receptor->isWindowType())
                ++sueltas;
            return false;
        }
    };
    static Contador* contador = [] {
        auto* c = new Contador;
        qApp->installEventFilter(c);
        return c;
    }();
    (void)contador;
    return sueltas;
}

// A key pressed and released, then handled: the release has reached the
// application, so the press has too. `delGestor`: the window manager takes
// it (Alt+F4), and only the time it may take is waited.
inline void Tecla(const QString& tecla, bool delGestor = false)
{
    const int antes = TeclasSueltas();
    Xdotool({"key", tecla});
    if (delGestor)
        QTest::qWait(300);
    else
        EXPECT_TRUE(Esperar([&] { return TeclasSueltas() > antes; }, 5000)) << "the key " << tecla.toStdString() << " did not come";
    QTest::qWait(30);
}

} // namespace veq::test
