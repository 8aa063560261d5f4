#include "shell/uLectorVeq.h"

#include "shell/uManejoPunteros.h"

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

} // namespace

TMenuApp* LeerMenu(const TXmlElem& elemento, TMenuApp* lista)
{
    for (const TXmlElem& hijo : elemento.Items()) {
        TMenuApp* nuevo = AgregarMenu(lista, hijo.ReadString("Descripcion"), hijo.ReadString("Icono"),
                                      hijo.ReadInteger("Id"), hijo.ReadInteger("ImageIndex"));
        if (!lista)
            lista = nuevo;
        if (hijo.HasItems())
            nuevo->Hijos = LeerMenu(hijo.ItemNamed("SubMenu"), nullptr);
    }
    return lista;
}

TOrganigramaApp* LeerOrganigrama(const TXmlElem& elemento, TOrganigramaApp* lista)
{
    for (const TXmlElem& hijo : elemento.Items()) {
        TOrganigramaApp* nuevo =
            AgregarOrganigrama(lista, hijo.ReadString("Descripcion"), hijo.ReadString("Icono"), hijo.ReadInteger("Id"),
                               hijo.ReadInteger("ImageIndex"), hijo.ReadString("InformacionAdicional"));
        if (!lista)
            lista = nuevo;
        if (hijo.HasItems())
            nuevo->Hijos = LeerOrganigrama(hijo.ItemNamed("SubMenu"), nullptr);
    }
    return lista;
}

bool LeerDocumentoVeq(const QString& fileName, TMemoriasVeq& m)
{
    veq::TXmlDocument doc;
    doc.LoadFromFile(fileName);
    return LeerDocumentoVeq(doc, m);
}

bool LeerDocumentoVeq(const veq::TXmlDocument& doc, TMemoriasVeq& m)
{
    const TXmlElem root = doc.Root();
    if (root.IsNull() || root.Name() != QLatin1String("VeqBuilder"))
        return false;

    const TXmlElem aplicacion = root.ItemNamed("Aplicacion");
    m.PantallaBienvenida = aplicacion.ReadBool("PantallaBienvenida");

    const TXmlElem datos = aplicacion.ItemNamed("DatosAplicacion");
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
    m.Directorios.BasedeDatos = dirs.ReadString("sBasedeDatos");
    m.Directorios.DirDocumentosWord = dirs.ReadString("DirDocumentosWord");
    m.Directorios.DirIconos = dirs.ReadString("DirIconos");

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

    for (const TXmlElem& e : datos.ItemNamed("AccionesMenu").Items()) {
        TAccionesMenu* nueva = AgregarAccion(m.Acciones, e.ReadInteger("IdItem"), e.ReadInteger("TipoAccion"),
                                             e.ReadInteger("Categoria"), e.ReadString("Archivo"));
        if (!m.Acciones)
            m.Acciones = nueva;
    }
    for (const TXmlElem& e : datos.ItemNamed("Categorias").Items()) {
        TCategorias* nueva = AgregarCategoria(m.Categorias, e.ReadInteger("ID"), e.ReadString("Descripcion"),
                                              e.ReadInteger("CodigoDesde"), e.ReadInteger("CodigoHasta"));
        if (!m.Categorias)
            m.Categorias = nueva;
    }

    m.Organigrama = LeerOrganigrama(datos.ItemNamed("Organigrama"), nullptr);
    return true;
}
