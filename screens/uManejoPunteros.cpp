/*
 * Appends to and frees the singly linked chains that hold the configuration. Each append builds an
 * entry and hands it to Enlazar, which links it after the last entry reachable from the one given.
 * Plain chains are freed by following Siguiente only. Trees, where an entry's Hijos starts a child
 * chain, are freed by LiberarArbol, which needs no stack. LiberarMemorias frees all four
 * configuration chains of a TMemoriasVeq at once.
 */
#include "screens/uManejoPunteros.h"

namespace {

// The cost grows with the distance from the entry given to the end. Passing the last entry makes
// each append constant. With a null list, the new entry simply stands alone.
template <typename T>
T* Enlazar(T* lista, T* nuevo)
{
    if (lista) {
        T* ultimo = lista;
        while (ultimo->Siguiente)
            ultimo = ultimo->Siguiente;
        ultimo->Siguiente = nuevo;
    }
    return nuevo;
}

template <typename T>
void LiberarLista(T* lista)
{
    // Hijos is never looked at, so any subtrees are not freed here.
    while (lista) {
        T* siguiente = lista->Siguiente;
        delete lista;
        lista = siguiente;
    }
}

// A child chain is spliced in front of the entry's later siblings before the
// entry goes: no recursion and no memory of our own, whatever the depth.
template <typename T>
void LiberarArbol(T* lista)
{
    while (lista) {
        // Example: A (children A1 then A2) followed by B. The chain becomes A, A1, A2, B and A is
        // deleted. A1's children, if any, are spliced in the same way when A1 comes up.
        if (T* hijos = lista->Hijos) {
            T* ultimo = hijos;
            while (ultimo->Siguiente)
                ultimo = ultimo->Siguiente;
            ultimo->Siguiente = lista->Siguiente;
            lista->Siguiente = hijos;
            lista->Hijos = nullptr;
        }
        T* siguiente = lista->Siguiente;
        delete lista;
        lista = siguiente;
    }
}

} // namespace

TOrganigramaApp* AgregarOrganigrama(TOrganigramaApp* lista, QString Descripcion, QString Icono, int32_t Id,
                                    int32_t ImageIndex, QString InformacionAdicional)
{
    // Only the listed fields are set here. Siguiente, Hijos and the rest keep the struct's own
    // initial values.
    auto* e = new TOrganigramaApp;
    e->Descripcion = std::move(Descripcion);
    e->Icono = std::move(Icono);
    e->Id = Id;
    e->ImageIndex = ImageIndex;
    e->InformacionAdicional = std::move(InformacionAdicional);
    return Enlazar(lista, e);
}

TMenuApp* AgregarMenu(TMenuApp* lista, QString Descripcion, QString Icono, int32_t Id, int32_t ImageIndex)
{
    auto* e = new TMenuApp;
    e->Descripcion = std::move(Descripcion);
    e->Icono = std::move(Icono);
    e->Id = Id;
    e->ImageIndex = ImageIndex;
    return Enlazar(lista, e);
}

TAccionesMenu* AgregarAccion(TAccionesMenu* lista, int32_t IdItem, int32_t TipoAccion, int32_t Categoria,
                             QString Archivo)
{
    auto* e = new TAccionesMenu;
    e->IdItem = IdItem;
    e->TipoAccion = TipoAccion;
    e->Categoria = Categoria;
    e->Archivo = std::move(Archivo);
    return Enlazar(lista, e);
}

TCategorias* AgregarCategoria(TCategorias* lista, int32_t ID, QString Descripcion, int32_t CodigoDesde,
                              int32_t CodigoHasta)
{
    auto* e = new TCategorias;
    e->ID = ID;
    e->Descripcion = std::move(Descripcion);
    e->CodigoDesde = CodigoDesde;
    e->CodigoHasta = CodigoHasta;
    return Enlazar(lista, e);
}

// The chain is followed without a null check, so it must already hold an entry. Anterior links
// each new entry back to its predecessor.
TArchivos* AgregarArchivo(TArchivos* lista, QString Icono, int32_t Id, int32_t /*ImageIndex*/,
                          QString InformacionAdicional)
{
    auto* e = new TArchivos;
    e->Icono = std::move(Icono);
    e->Id = Id;
    e->InformacionAdicional = std::move(InformacionAdicional);
    TArchivos* ultimo = lista;
    while (ultimo->Siguiente)
        ultimo = ultimo->Siguiente;
    ultimo->Siguiente = e;
    e->Anterior = ultimo;
    return e;
}

void LiberarOrganigrama(TOrganigramaApp* lista) { LiberarArbol(lista); }
void LiberarMenu(TMenuApp* lista) { LiberarArbol(lista); }
void LiberarAcciones(TAccionesMenu* lista) { LiberarLista(lista); }
void LiberarCategorias(TCategorias* lista) { LiberarLista(lista); }
void LiberarArchivos(TArchivos* lista) { LiberarLista(lista); }

// Each pointer is checked first because LiberarOrganigrama, LiberarMenu and LiberarArchivos
// require a chain that is not null.
void LiberarMemorias(TMemoriasVeq& memorias)
{
    if (memorias.Menu)
        LiberarMenu(memorias.Menu);
    if (memorias.Acciones)
        LiberarAcciones(memorias.Acciones);
    if (memorias.Categorias)
        LiberarCategorias(memorias.Categorias);
    if (memorias.Organigrama)
        LiberarOrganigrama(memorias.Organigrama);
    // Nulling the heads makes a second call do nothing.
    memorias.Menu = nullptr;
    memorias.Acciones = nullptr;
    memorias.Categorias = nullptr;
    memorias.Organigrama = nullptr;
}
