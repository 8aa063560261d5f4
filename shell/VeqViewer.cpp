// Main routine.
#include "platform/core/QuitSignals.h"
#include "platform/ui/Application.h"
#include "platform/ui/QuitOnSignal.h"
#include "shell/uArranque.h"
#include "shell/uFormularios.h"

int main(int argc, char** argv)
{
    // Before the engine loads: it takes for itself a signal it finds unhandled.
    veq::TakeQuitSignals(veq::TQuitSignals::Notify);
    IniciarConexion(); // the engine loads and attaches while the rest starts
    veq::TApplication app(argc, argv);
    veq::TQuitOnSignal quit;
    return EjecutarVisor(quit);
}
