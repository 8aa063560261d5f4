/*
 * Holds the configuration as plain records: TMemoriasVeq keeps the fixed sub-records (titles and
 * fonts, directories and files, appearance colours and fonts) by value, and the heads of the menu,
 * action, category and organigram chains by pointer, each null while its chain is empty. Trees are
 * kept as first-child and next-sibling links and flat lists as next links only, while TArchivos
 * also links backwards.
 */
#pragma once
// The configuration document in memory: fixed sub-records and the heads of the
// chains of entries (allocated one at a time, see uManejoPunteros).
#include <QString>
#include <cstdint>

using TColor = int32_t;

struct TDatosApp {
    QString TituloAplicacion;
    QString TituloPrincipal;
    QString TituloSecundario;
    QString Icono;
    QString FuentePrincipal;
    QString FuenteSecundaria;
    int32_t TamFuentePrincipal = 0;
    int32_t TamFuenteSecundaria = 0;
};

struct TArchivosApp {
    QString ImagenInicio;
    QString ImagenInicio2;
    QString ImagenFondo;
    QString ImagenCabecera;
    QString BasedeDatos;
    QString DirDocumentosWord;
    QString DirIconos;
};

struct TFuenteApp {
    QString Fuente;
    int32_t Size = 0;
};

struct TAspecto {
    TColor BotonDesde = 0;
    TColor BotonHasta = 0;
    TColor BotonHotTrackDesde = 0;
    TColor BotonHotTrackHasta = 0;
    TColor BotonSeleccionadoDesde = 0;
    TColor BotonSeleccionadoHasta = 0;
    TColor CabeceraDesde = 0;
    TColor CabeceraHasta = 0;
    TColor SplitterDesde = 0;
    TColor SplitterHasta = 0;
    TColor CabeceraPanelDesde = 0;
    TColor CabeceraPanelHasta = 0;
    TColor SeparadorBotones = 0;
    TColor Frame = 0;
    TFuenteApp FuentePanelNormal;
    TFuenteApp FuentePanelHotTrack;
    TFuenteApp FuenteCabecera;
};

struct TMenuApp {
    QString Descripcion;
    QString Icono;
    int32_t Id = 0;
    int32_t ImageIndex = 0;
    // First child. The children follow one another through their Siguiente, so a null Hijos marks
    // a leaf.
    TMenuApp* Hijos = nullptr;
    TMenuApp* Siguiente = nullptr;
};

struct TOrganigramaApp {
    QString Descripcion;
    QString Icono;
    QString InformacionAdicional;
    int32_t Id = 0;
    int32_t ImageIndex = 0;
    TOrganigramaApp* Hijos = nullptr;
    TOrganigramaApp* Siguiente = nullptr;
};

struct TAccionesMenu {
    int32_t IdItem = 0;
    int32_t TipoAccion = 0;
    int32_t Categoria = 0;
    QString Archivo;
    TAccionesMenu* Siguiente = nullptr;
};

struct TCategorias {
    int32_t ID = 0;
    QString Descripcion;
    int32_t CodigoDesde = 0;
    int32_t CodigoHasta = 0;
    TCategorias* Siguiente = nullptr;
};

struct TArchivos {
    QString Icono;
    int32_t Id = 0;
    QString InformacionAdicional;
    // Previous entry, which makes this the one doubly linked chain among these records.
    TArchivos* Anterior = nullptr;
    TArchivos* Siguiente = nullptr;
};

struct TMemoriasVeq {
    // Starts true, while the numbers start at zero and the pointers at null.
    bool PantallaBienvenida = true;
    TDatosApp DatosApp;
    TArchivosApp Directorios;
    TMenuApp* Menu = nullptr;
    TAspecto Aspecto;
    TAccionesMenu* Acciones = nullptr;
    TCategorias* Categorias = nullptr;
    TOrganigramaApp* Organigrama = nullptr;
};
