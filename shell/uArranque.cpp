#include "shell/uArranque.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuitOnSignal.h"
#include "shell/uCalentarDocumentos.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"

int EjecutarVisor(veq::TQuitOnSignal& quit)
{
    veq::InsertFontSubstitutes();
    const veq::TLecturaFuentes fuentes; // while the window is built
    {
        // a start-up error is said on the error output too
        const veq::MessagesToStderr eco;
        CrearVentanaPrincipal();
    }
    quit.SetMainWindow(FrmMain);
    int result = 0;
    if (quit.Requested()) {
        CrearPantallas();
        FrmMain->close(); // asked to end during start-up: as if closed at once
    } else {
        CalentarDocumentosAlPintar(FrmMain);
        // Shown as soon as it is complete; the screens are built before any
        // input is handled.
        veq::ShowPainted(FrmMain, 200);
        CrearPantallas();
        if (!quit.Requested())
            result = QCoreApplication::exec();
    }
    LiberarFormularios();
    return result;
}
