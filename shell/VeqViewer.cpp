// Main routine.
#include "platform/ui/Application.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"

int main(int argc, char** argv)
{
    veq::TApplication app(argc, argv);
    veq::InsertFontSubstitutes();
    CrearFormularios();
    FrmMain->show();
    const int result = app.exec();
    LiberarFormularios();
    return result;
}
