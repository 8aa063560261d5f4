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

template <typename T>
void Liberar(T*& form)
{
    delete form;
    form = nullptr;
}

} // namespace

void CrearFormularios()
{
    DataModuleVeq = new TDataModuleVeq;
    // The engine loads and attaches while the forms are built; the main
    // window's connection step takes the outcome in its place.
    DataModuleVeq->SQLConnection.StartOpen();
    new TFrmMain; // sets FrmMain before its creation handler runs
    FrmDocWords = new TFrmDocWords;
    FrmOrganigrama = new TFrmOrganigrama;
    FrmExcel = new TFrmExcel;
    FrmMostrarImagen = new TFrmMostrarImagen;
    FrmSeleccionarCompania = new TFrmSeleccionarCompania;
    FrmDatosGenerales = new TFrmDatosGenerales;
    FrmEstadosContables = new TFrmEstadosContables;
    FrmIndicadores = new TFrmIndicadores;
    FrmDatosRamos = new TFrmDatosRamos;
    FrmGrafico = new TFrmGrafico;
    FrmGraficoBarras = new TFrmGraficoBarras;
    FrmCirculares = new TFrmCirculares;
    FrmExportar = new TFrmExportar;
    FrmDocWordsInt = new TFrmDocWordsInt;
}

void LiberarFormularios()
{
    // Screens first: a hosted screen is a child of the main window's panel.
    TFrmDatosRamos::LiberarCopias();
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
    Liberar(FrmMain);
}
