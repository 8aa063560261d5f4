/*
 * Builds a throwaway deployment inside the object's own temporary folder. The constructor writes
 * solid-colour pictures and icons, an ini file of help texts and the standard configuration
 * document. It then points the program file at that folder, so code under test reads everything
 * from there, and the destructor clears the setting again. The static builders return
 * configuration documents as byte strings: tests pass Directorios, Menu or Anidado into Veq to
 * change one part of the standard document and keep the rest.
 */
#include "Despliegue.h"

#include "platform/core/Paths.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Writes a w by h picture filled with one colour, in the format named apart from the path, so a
// file's extension need not match the bytes inside it.
void Guardar(const QString& path, int w, int h, QColor color, const char* format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    img.save(path, format);
}

} // namespace

Despliegue::Despliegue()
{
    // Both folders must exist before any picture is saved into them; mkpath also creates missing
    // parents.
    QDir(FDir.path()).mkpath("Imagenes");
    QDir(FDir.path()).mkpath("Iconos");
    Guardar(Ruta("Imagenes/fondo.png"), 64, 48, Qt::darkCyan, "PNG");
    // The header test names this file as cabecera.png under another folder and still gets this 300
    // by 50 picture, so only the file name counts and case does not.
    Guardar(Ruta("Imagenes/Cabecera.PNG"), 300, 50, Qt::darkBlue, "PNG");
    Guardar(Ruta("Imagenes/glifo.png"), 32, 32, Qt::yellow, "PNG");
    // Kept outside Imagenes: a background value that climbs out of that folder is still looked up
    // as Imagenes/secreto.png and fails.
    Guardar(Ruta("secreto.png"), 10, 10, Qt::red, "PNG");
    Guardar(Ruta("Iconos/pagina.ico"), 16, 16, Qt::green, "ICO");
    Guardar(Ruta("Iconos/nodo.ico"), 32, 32, Qt::blue, "ICO");
    // PNG bytes under an .ico name; the cases that expect falso.ico to fail as an icon rely on
    // this mismatch.
    Guardar(Ruta("Iconos/falso.ico"), 16, 16, Qt::blue, "PNG");
    // Help keys 1, 13, 11 and 14, with CRLF line ends. Each ## pair becomes a line break when
    // read, so key 11 yields Exportar, two breaks, tablas. A lone # stays as written, and key 6
    // has an empty value rather than none.
    Escribir("VeqViewer.ini", "[Ayuda]\r\n1=Visor##de documentos\r\n13=Documentos OLE\r\n11=Exportar####tablas\r\n"
                              "14=Organigrama # uno\r\n6=\r\n");
    Escribir("VeqViewer.Veq", Veq());
    // Files looked up beside the program, such as the ini and the Veq document, now resolve inside
    // this folder.
    veq::SetProgramFile(Ruta("VeqViewer"));
}

// Reset to empty so later code does not look into a folder that QTemporaryDir is about to delete.
Despliegue::~Despliegue() { veq::SetProgramFile(QString()); }

void Despliegue::Escribir(const QString& relativa, const QByteArray& bytes) const
{
    QFile f(Ruta(relativa));
    // Truncate lets a shorter document fully replace a longer one written earlier, such as the
    // default VeqViewer.Veq.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

void Despliegue::Borrar(const QString& relativa) const { QFile::remove(Ruta(relativa)); }

QByteArray Despliegue::Directorios(const QByteArray& fondo, const QByteArray& cabecera)
{
    // The start image is a run of blanks, which the window takes as no welcome screen. The default
    // background carries a full path, of which only the file name is used, and the default header
    // is blank, which keeps the gradient header.
    return "<DirectoriosArchivos ImagenInicio=\"  \" ImagenFondo=\"" + fondo + "\" ImagenCabecera=\"" + cabecera +
           "\"/>";
}

QByteArray Despliegue::Menu()
{
    // Two pages. The first holds Aseguradoras, with Vida below it whose icon file is missing, and
    // Reaseguradoras, whose icon differs from nodo.ico only in case. The page icon is given once
    // with a full path and once bare.
    return "<MenuDeAplicacion>"
           "<Item Descripcion=\"Compa\xf1\xed" "as\" Id=\"1\" Icono=\"C:\\Iconos\\pagina.ico\"><SubMenu>"
           "<Item Descripcion=\"Aseguradoras\" Id=\"11\" Icono=\"nodo.ico\"><SubMenu>"
           "<Item Descripcion=\"Vida\" Id=\"111\" Icono=\"no-esta.ico\"/></SubMenu></Item>"
           "<Item Descripcion=\"Reaseguradoras\" Id=\"12\" Icono=\"NODO.ICO\"/>"
           "</SubMenu></Item>"
           "<Item Descripcion=\"Circulares\" Id=\"2\" Icono=\"pagina.ico\"/>"
           "</MenuDeAplicacion>";
}

QByteArray Despliegue::Anidado(const QByteArray& arbol, int niveles)
{
    // Opens niveles entries, each inside the SubMenu of the one before, then closes them all in a
    // second loop. With niveles 3 the ids run 1, 2, 3 from the outside in. No recursion, so 50000
    // levels cost no stack here.
    QByteArray b = "<" + arbol + ">";
    for (int i = 1; i <= niveles; ++i)
        b += "<E Descripcion=\"N" + QByteArray::number(i) + "\" Id=\"" + QByteArray::number(i) +
             "\" Icono=\"pagina.ico\"><SubMenu>";
    for (int i = 1; i <= niveles; ++i)
        b += "</SubMenu></E>";
    return b + "</" + arbol + ">";
}

QByteArray Despliegue::Veq(const QByteArray& directorios, const QByteArray& menu)
{
    // Declared as ISO-8859-1, so each raw high byte in the titles is one character. Colours are
    // written as $ hex, and the window reads them with their bytes reversed: Boton Desde $FFEEDD
    // becomes colour DD,EE,FF. The one action ties item 2 to type 3.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
           "<VeqBuilder><Aplicacion PantallaBienvenida=\"1\"><DatosAplicacion TituloAplicacion=\"Visor Veq\">"
           "<Cabecera TituloPrincipal=\"Superintendencia\" TituloSecundario=\"Informaci\xf3n p\xfa" "blica\" "
           "Icono=\"..\\glifo.png\" FuentePrincipal=\"Verdana\" TamFuentePrincipal=\"14\" "
           "FuenteSecundaria=\"Tahoma\" TamFuenteSecundaria=\"9\"/>" +
           directorios + menu +
           "<Aspecto SeparadorBotones=\"$808080\" Frame=\"$404040\">"
           "<Boton Desde=\"$FFEEDD\" Hasta=\"$884422\"/><BotonHotTrack Desde=\"$00FFFF\" Hasta=\"$0088FF\"/>"
           "<BotonSeleccionado Desde=\"$00AAFF\" Hasta=\"$0055FF\"/><Cabecera Desde=\"255\" Hasta=\"255\"/>"
           "<Splitter Desde=\"$CCCCCC\" Hasta=\"$666666\"/><CabeceraPanel Desde=\"$663300\" Hasta=\"$996633\"/>"
           "<Fuentes><PanelNormal Fuente=\"Tahoma\" Size=\"9\"/><PanelHotTrack Fuente=\"Arial\" Size=\"10\"/>"
           "<Cabecera Fuente=\"Verdana\" Size=\"12\"/></Fuentes></Aspecto>"
           "<AccionesMenu><A IdItem=\"2\" TipoAccion=\"3\" Categoria=\"0\"/></AccionesMenu>"
           "</DatosAplicacion></Aplicacion></VeqBuilder>";
}
