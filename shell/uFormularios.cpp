/*
 * Creates and frees the global forms. IniciarConexion makes the data module once,
 * CrearVentanaPrincipal makes the main window, and CrearPantallas makes each screen that is still
 * null. LiberarFormularios deletes them in the reverse order and resets each pointer.
 */
#include "shell/uFormularios.h"

#include "screens/uFrmCirculares.h"
#include "screens/uFrmDatosGenerales.h"
#include "screens/uFrmDatosRamos.h"
#include "screens/uFrmDocWords.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmEstadosContables.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmExportar.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "screens/uFrmIndicadores.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uFrmOrganigrama.h"
#include "shell/uFrmMain.h"
#include "shell/uDataModule.h"
#include "shell/uFrmSeleccionarCompania.h"

namespace {

// Resetting the pointer makes a second release delete null, which does nothing, and lets Crear
// build the form again.
template <typename T>
void Liberar(T*& form)
{
    delete form;
    form = nullptr;
}

template <typename T>
void Crear(T*& form)
{
    // An existing form is kept, so a repeated CrearPantallas adds nothing.
    if (!form)
        form = new T;
}

} // namespace

void IniciarConexion()
{
    // main calls this early and CrearVentanaPrincipal calls it again; the second call only
    // returns.
    if (DataModuleVeq)
        return;
    DataModuleVeq = new TDataModuleVeq;
    DataModuleVeq->SQLConnection.StartOpen();
}

void CrearVentanaPrincipal()
{
    IniciarConexion();
    // sets FrmMain before its creation handler runs
    new TFrmMain;
}

void CrearPantallas()
{
    Crear(FrmDocWords);
    Crear(FrmOrganigrama);
    Crear(FrmExcel);
    Crear(FrmMostrarImagen);
    Crear(FrmSeleccionarCompania);
    Crear(FrmDatosGenerales);
    Crear(FrmEstadosContables);
    Crear(FrmIndicadores);
    Crear(FrmDatosRamos);
    Crear(FrmGrafico);
    Crear(FrmGraficoBarras);
    Crear(FrmCirculares);
    Crear(FrmExportar);
    Crear(FrmDocWordsInt);
}

void CrearFormularios()
{
    CrearVentanaPrincipal();
    CrearPantallas();
}

void LiberarFormularios()
{
    // Screens first: a hosted screen is a child of the main window's panel.
    TFrmDatosRamos::LiberarCopias();
    // Screens go in the reverse of the order of CrearPantallas.
    Liberar(FrmDocWordsInt);
    Liberar(FrmExportar);
    Liberar(FrmCirculares);
    Liberar(FrmGraficoBarras);
    Liberar(FrmGrafico);
    Liberar(FrmDatosRamos);
    Liberar(FrmIndicadores);
    Liberar(FrmEstadosContables);
    Liberar(FrmDatosGenerales);
    Liberar(FrmSeleccionarCompania);
    Liberar(FrmMostrarImagen);
    Liberar(FrmExcel);
    Liberar(FrmOrganigrama);
    Liberar(FrmDocWords);
    // The main window goes last, after every screen hosted in its panel is gone.
    Liberar(FrmMain);
}
