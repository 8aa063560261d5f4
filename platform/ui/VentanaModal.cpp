#include "platform/ui/VentanaModal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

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
            return {ventana, true};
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
    dialogo.windowHandle()->setTransientParent(lugar.ventana ? lugar.ventana->windowHandle() : nullptr);
    struct Corriendo {
        explicit Corriendo(const QWidget* d) { EnCurso().push_back(d); }
        ~Corriendo() { EnCurso().pop_back(); }
    } corriendo(&dialogo);
    const int resultado = dialogo.exec();
    DevolverFoco(ventana);
    return resultado;
}

} // namespace veq
