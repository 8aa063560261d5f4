/*
 * Fills a TMemoriasVeq record from a parsed configuration document. It checks the root's name
 * first, then makes ComprobarNiveles refuse a menu or organisation chart that is too deep, all
 * before any field is written. Only then does it copy the header, directories, appearance, action
 * and category lists and the two trees. LeerArbol is shared by both trees: LeerMenu and
 * LeerOrganigrama only supply the lambda that turns one element into an entry appended after the
 * previous one. The menu and chart replace the record's pointers, while actions and categories are
 * appended to whatever chains the record already holds.
 */
#include "shell/uLectorVeq.h"

#include "platform/core/Exception.h"
#include "screens/uManejoPunteros.h"

#include <algorithm>
#include <utility>
#include <vector>

using veq::TXmlElem;

namespace {

void LeerPar(const TXmlElem& e, TColor& desde, TColor& hasta)
{
    desde = e.ReadInteger("Desde");
    hasta = e.ReadInteger("Hasta");
}

void LeerFuente(const TXmlElem& e, TFuenteApp& fuente)
{
    fuente.Fuente = e.ReadString("Fuente");
    fuente.Size = e.ReadInteger("Size");
}

// Builds the chain of `elemento`'s children, appended to `lista`, and every
// sub-chain below it from the entries' SubMenu; work waits on a list of our own,
// so the depth of the tree costs no stack.
template <typename T, typename Agregar>
T* LeerArbol(const TXmlElem& elemento, T* lista, Agregar agregar)
{
    // Each pending pair holds an entry that has children, together with its SubMenu element, until
    // its own chain is built.
    std::vector<std::pair<TXmlElem, T*>> pendientes; // SubMenu and the entry it belongs to
    const auto leerCadena = [&](const TXmlElem& padre, T*& cabeza) {
        // Appends start from the given head, so a non-empty `lista` is extended rather than
        // replaced; the head is set only when the chain starts empty.
        T* ultimo = cabeza;
        for (const TXmlElem& hijo : padre.Items()) {
            T* nuevo = agregar(ultimo, hijo);
            if (!cabeza)
                cabeza = nuevo;
            ultimo = nuevo;
            if (hijo.HasItems())
                pendientes.emplace_back(hijo.ItemNamed("SubMenu"), nuevo);
        }
    };
    leerCadena(elemento, lista);
    while (!pendientes.empty()) {
        // Copied by value before pop_back, because leerCadena pushes onto the same vector and
        // could reallocate it under a reference.
        const auto [subMenu, entrada] = pendientes.back();
        pendientes.pop_back();
        // The stack is LIFO, so sibling sub-chains are built last to first. Each writes only its
        // own entry's Hijos, so the result is the same.
        leerCadena(subMenu, entrada->Hijos);
    }
    return lista;
}

// Levels of entries in a tree element, counted no further than one past the limit.
int Niveles(const TXmlElem& arbol)
{
    // An element with no children gives 0; one with only top-level entries gives 1.
    int niveles = 0;
    std::vector<std::pair<TXmlElem, int>> pendientes{{arbol, 1}};
    // The walk stops as soon as the count exceeds the limit. For example, a chain 150 deep stops
    // once level 101 is seen and returns 101, enough for ComprobarNiveles to refuse it without
    // walking the rest.
    while (!pendientes.empty() && niveles <= NivelesMaximosVeq) {
        const auto [elemento, nivel] = pendientes.back();
        pendientes.pop_back();
        for (const TXmlElem& hijo : elemento.Items()) {
            niveles = std::max(niveles, nivel);
            if (hijo.HasItems())
                pendientes.emplace_back(hijo.ItemNamed("SubMenu"), nivel + 1);
        }
    }
    return niveles;
}

void ComprobarNiveles(const TXmlElem& arbol, const QString& nombre)
{
    // Exactly NivelesMaximosVeq levels are accepted; one more throws.
    if (Niveles(arbol) > NivelesMaximosVeq)
        throw veq::EParseError(QStringLiteral("El %1 del documento Veq tiene más de %2 niveles anidados; no se puede leer")
                                   .arg(nombre)
                                   .arg(NivelesMaximosVeq));
}

} // namespace

TMenuApp* LeerMenu(const TXmlElem& elemento, TMenuApp* lista)
{
    return LeerArbol(elemento, lista, [](TMenuApp* cadena, const TXmlElem& e) {
        return AgregarMenu(cadena, e.ReadString("Descripcion"), e.ReadString("Icono"), e.ReadInteger("Id"),
                           e.ReadInteger("ImageIndex"));
    });
}

TOrganigramaApp* LeerOrganigrama(const TXmlElem& elemento, TOrganigramaApp* lista)
{
    return LeerArbol(elemento, lista, [](TOrganigramaApp* cadena, const TXmlElem& e) {
        return AgregarOrganigrama(cadena, e.ReadString("Descripcion"), e.ReadString("Icono"), e.ReadInteger("Id"),
                                  e.ReadInteger("ImageIndex"), e.ReadString("InformacionAdicional"));
    });
}

bool LeerDocumentoVeq(const QString& fileName, TMemoriasVeq& m)
{
    veq::TXmlDocument doc;
    // Load errors propagate from here, so false is reserved for a document whose root is wrong.
    doc.LoadFromFile(fileName);
    return LeerDocumentoVeq(doc, m);
}

bool LeerDocumentoVeq(const veq::TXmlDocument& doc, TMemoriasVeq& m)
{
    const TXmlElem root = doc.Root();
    // Nothing is written to `m` on this path, so the caller's record is unchanged.
    if (root.IsNull() || root.Name() != QLatin1String("VeqBuilder"))
        return false;

    const TXmlElem aplicacion = root.ItemNamed("Aplicacion");
    const TXmlElem datos = aplicacion.ItemNamed("DatosAplicacion");
    // Refused before anything is stored, so the record stays as created.
    ComprobarNiveles(datos.ItemNamed("MenuDeAplicacion"), QStringLiteral("menú"));
    ComprobarNiveles(datos.ItemNamed("Organigrama"), QStringLiteral("organigrama"));

    m.PantallaBienvenida = aplicacion.ReadBool("PantallaBienvenida");

    m.DatosApp.TituloAplicacion = datos.ReadString("TituloAplicacion");

    const TXmlElem cabecera = datos.ItemNamed("Cabecera");
    m.DatosApp.TituloPrincipal = cabecera.ReadString("TituloPrincipal");
    m.DatosApp.TituloSecundario = cabecera.ReadString("TituloSecundario");
    m.DatosApp.Icono = cabecera.ReadString("Icono");
    m.DatosApp.FuentePrincipal = cabecera.ReadString("FuentePrincipal");
    m.DatosApp.TamFuentePrincipal = cabecera.ReadInteger("TamFuentePrincipal");
    m.DatosApp.FuenteSecundaria = cabecera.ReadString("FuenteSecundaria");
    m.DatosApp.TamFuenteSecundaria = cabecera.ReadInteger("TamFuenteSecundaria");

    const TXmlElem dirs = datos.ItemNamed("DirectoriosArchivos");
    m.Directorios.ImagenInicio = dirs.ReadString("ImagenInicio");
    m.Directorios.ImagenInicio2 = dirs.ReadString("ImagenInicio2");
    m.Directorios.ImagenFondo = dirs.ReadString("ImagenFondo");
    m.Directorios.ImagenCabecera = dirs.ReadString("ImagenCabecera");
    // The key read is "sBasedeDatos", not the field's own name.
    m.Directorios.BasedeDatos = dirs.ReadString("sBasedeDatos");
    m.Directorios.DirDocumentosWord = dirs.ReadString("DirDocumentosWord");
    m.Directorios.DirIconos = dirs.ReadString("DirIconos");

    // Starts from nullptr, so any menu already in the record is replaced, not extended.
    m.Menu = LeerMenu(datos.ItemNamed("MenuDeAplicacion"), nullptr);

    const TXmlElem aspecto = datos.ItemNamed("Aspecto");
    TAspecto& a = m.Aspecto;
    LeerPar(aspecto.ItemNamed("Boton"), a.BotonDesde, a.BotonHasta);
    LeerPar(aspecto.ItemNamed("BotonHotTrack"), a.BotonHotTrackDesde, a.BotonHotTrackHasta);
    LeerPar(aspecto.ItemNamed("BotonSeleccionado"), a.BotonSeleccionadoDesde, a.BotonSeleccionadoHasta);
    LeerPar(aspecto.ItemNamed("Cabecera"), a.CabeceraDesde, a.CabeceraHasta);
    LeerPar(aspecto.ItemNamed("Splitter"), a.SplitterDesde, a.SplitterHasta);
    LeerPar(aspecto.ItemNamed("CabeceraPanel"), a.CabeceraPanelDesde, a.CabeceraPanelHasta);
    a.SeparadorBotones = aspecto.ReadInteger("SeparadorBotones");
    a.Frame = aspecto.ReadInteger("Frame");
    const TXmlElem fuentes = aspecto.ItemNamed("Fuentes");
    LeerFuente(fuentes.ItemNamed("PanelNormal"), a.FuentePanelNormal);
    LeerFuente(fuentes.ItemNamed("PanelHotTrack"), a.FuentePanelHotTrack);
    LeerFuente(fuentes.ItemNamed("Cabecera"), a.FuenteCabecera);

    // Appending after the entry added last gives the chain that appending to the
    // head gives, without walking it each time.
    TAccionesMenu* ultimaAccion = m.Acciones;
    for (const TXmlElem& e : datos.ItemNamed("AccionesMenu").Items()) {
        TAccionesMenu* nueva = AgregarAccion(ultimaAccion, e.ReadInteger("IdItem"), e.ReadInteger("TipoAccion"),
                                             e.ReadInteger("Categoria"), e.ReadString("Archivo"));
        // The head is taken from the first new entry only when the record had no actions;
        // otherwise the existing head stays.
        if (!m.Acciones)
            m.Acciones = nueva;
        ultimaAccion = nueva;
    }
    TCategorias* ultimaCategoria = m.Categorias;
    for (const TXmlElem& e : datos.ItemNamed("Categorias").Items()) {
        TCategorias* nueva = AgregarCategoria(ultimaCategoria, e.ReadInteger("ID"), e.ReadString("Descripcion"),
                                              e.ReadInteger("CodigoDesde"), e.ReadInteger("CodigoHasta"));
        if (!m.Categorias)
            m.Categorias = nueva;
        ultimaCategoria = nueva;
    }

    // Built last, from a fresh chain, after the depth check above has already passed.
    m.Organigrama = LeerOrganigrama(datos.ItemNamed("Organigrama"), nullptr);
    return true;
}
