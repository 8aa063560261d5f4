/*
 * Waits for the main window's first paint with an event filter, then queues a one-shot task. The
 * task removes copies left by earlier viewers and, only when the configuration has document
 * actions, warms the converter. TieneAccionesDeDocumentos decides that flag once, when the filter
 * is installed.
 */
#include "shell/uCalentarDocumentos.h"

#include "platform/core/Conversor.h"
#include "platform/core/CopiasTemporales.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "shell/uFrmMain.h"
#include "screens/uVeqStruct.h"

#include <QEvent>
#include <QPointer>

namespace {

class TAlPintar : public QObject {
public:
    TAlPintar(QObject* parent, bool calentar) : QObject(parent), FCalentar(calentar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return veq::RunGuarded(false, [&] {
            if (event->type() == QEvent::Paint) {
                // after this paint has been handled
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // what earlier viewers handed to other programs and left behind
                        veq::RunGuarded([] { veq::BorrarCopiasAnteriores(); });
                        if (FCalentar)
                            veq::RunGuarded([] { veq::Conversor().Calentar(); });
                        // The filter is a child of the main window and deletes itself once its
                        // queued work has run.
                        deleteLater();
                    },
                    Qt::QueuedConnection);
                // Removed at the first paint, so the task is queued exactly once.
                watched->removeEventFilter(this);
            }
            // Never consumes the event, so the paint itself goes ahead.
            return false;
        });
    }

private:
    bool FCalentar;
};

} // namespace

bool TieneAccionesDeDocumentos(const TFrmMain* principal)
{
    // A null window or configuration gives an empty chain, and so false.
    for (const TAccionesMenu* a = principal && principal->FMemorias ? principal->FMemorias->Acciones : nullptr; a;
         a = a->Siguiente) {
        switch (a->TipoAccion) {
        case 0: case 1: case 3: case 11: case 12:
            return true;
        case 2: {
            // Kind 2 counts only for .WMF or .EMF files, compared in upper case.
            const QString ext = veq::UpperCaseExt(a->Archivo);
            if (ext == QLatin1String(".WMF") || ext == QLatin1String(".EMF"))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return false;
}

void CalentarDocumentosAlPintar(TFrmMain* principal)
{
    principal->installEventFilter(new TAlPintar(principal, TieneAccionesDeDocumentos(principal)));
}
