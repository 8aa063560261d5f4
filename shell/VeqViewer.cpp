// Main routine.
#include "platform/ui/Application.h"
#include "platform/ui/QuitOnSignal.h"
#include "shell/uCalentarDocumentos.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"

int main(int argc, char** argv)
{
    veq::TApplication app(argc, argv);
    veq::TQuitOnSignal quit;
    veq::InsertFontSubstitutes();
    CrearFormularios();
    quit.SetMainWindow(FrmMain);
    int result = 0;
    if (quit.Requested()) {
        FrmMain->close(); // asked to end during start-up: as if closed at once
    } else {
        CalentarDocumentosAlPintar(FrmMain);
        FrmMain->show();
        result = app.exec();
    }
    LiberarFormularios();
    return result;
}
