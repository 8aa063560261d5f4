#include "platform/ui/VentanaModal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>
#include <xcb/xcb.h>

namespace veq {

namespace {

// The dialogs EjecutarModal is running, innermost last.
std::vector<const QWidget*>& EnCurso()
{
    static std::vector<const QWidget*> dialogos;
    return dialogos;
}

bool EsModal(const QWidget* w) { return w->isWindow() && w->windowModality() != Qt::NonModal; }

void DevolverFoco(QWidget* ventana)
{
    if (ventana && ventana->isVisible())
        ventana->activateWindow();
}

// A modal window that a dialog of ours opens itself (Qt's own print and page
// set-up dialogs) gives the keyboard back to the window it was opened from.
class TVigiaModales : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Hide && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            const std::vector<const QWidget*>& enCurso = EnCurso();
            if (EsModal(w) && w->parentWidget() && std::find(enCurso.begin(), enCurso.end(), w) == enCurso.end())
                DevolverFoco(w->parentWidget()->window());
        }
        return false;
    }
};

void VigilarModales()
{
    static QPointer<TVigiaModales> vigia;
    if (!vigia && qApp) {
        vigia = new TVigiaModales(qApp);
        qApp->installEventFilter(vigia);
    }
}

std::map<WId, QWindow*>& Raices()
{
    static std::map<WId, QWindow*> raices;
    return raices;
}

void OlvidarRaices()
{
    for (auto& [id, ventana] : Raices())
        delete ventana;
    Raices().clear();
}

// The root window of the X screen `w` is on, as a window of Qt's: a window
// transient for it is, to the window manager, transient for every window of
// its program (ICCCM). Null off X. Qt's own default, its client leader window,
// is not taken so by every manager (openbox takes only the root).
QWindow* Raiz(QWidget* w)
{
    // the offscreen platform answers as X too, with no connection
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb") || !x11->connection())
        return nullptr;
    xcb_connection_t* conexion = x11->connection();
    xcb_query_tree_reply_t* arbol =
        xcb_query_tree_reply(conexion, xcb_query_tree(conexion, xcb_window_t(w->winId())), nullptr);
    if (!arbol)
        return nullptr;
    const WId raiz = arbol->root;
    std::free(arbol);
    std::map<WId, QWindow*>& raices = Raices();
    QWindow*& r = raices[raiz];
    if (!r) {
        if (raices.size() == 1)
            qAddPostRoutine(OlvidarRaices); // while the window system is still there
        r = QWindow::fromWinId(raiz);
    }
    return r;
}

} // namespace

TLugarModal LugarModal(const QWidget* modal, QWidget* desde)
{
    QWidget* ventana = desde ? desde->window() : nullptr;
    if (ventana == modal || (ventana && !ventana->isVisible()))
        ventana = nullptr;
    // a modal window stands above every window it blocks already
    if (ventana && EsModal(ventana))
        return {ventana, false};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == ventana || w == modal || !w->isVisible())
            continue;
        // tool tips and menus are the window system's own, gone with the next click
        const Qt::WindowType tipo = w->windowType();
        if (tipo == Qt::ToolTip || tipo == Qt::Popup)
            continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return {nullptr, true};
    }
    return {ventana, false};
}

int EjecutarModal(QDialog& dialogo, QWidget* desde)
{
    VigilarModales();
    QPointer<QWidget> ventana = desde ? desde->window() : nullptr;
    if (ventana == &dialogo)
        ventana = nullptr;
    // placed on every showing: what stays on top changes between two. The
    // flag first, which may make the window's handle anew, then the handle,
    // made here before it is mapped, then what it is transient for.
    const TLugarModal lugar = LugarModal(&dialogo, ventana);
    dialogo.setWindowFlag(Qt::WindowStaysOnTopHint, lugar.encima);
    dialogo.winId();
    QWindow* sobre = lugar.ventana ? lugar.ventana->windowHandle() : (lugar.encima ? Raiz(&dialogo) : nullptr);
    dialogo.windowHandle()->setTransientParent(sobre);
    struct Corriendo {
        explicit Corriendo(const QWidget* d) { EnCurso().push_back(d); }
        ~Corriendo() { EnCurso().pop_back(); }
    } corriendo(&dialogo);
    const int resultado = dialogo.exec();
    DevolverFoco(ventana);
    return resultado;
}

} // namespace veq
