// Writes the pictures and icons of the sample deployment: start, background
// and glyph images into <out>/Imagenes, one .ico per menu and chart entry
// into <out>/Iconos. Everything is drawn here (Dibujos); nothing is taken from elsewhere.
#include "Dibujos.h"
#include "Ico.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

using namespace genassets;

namespace {

// Saves through Qt's image writer in the given format. Any failure prints the path and ends the
// whole program with status 1, so a run that returns 0 has written every file.
void Guardar(const QImage& img, const QString& path, const char* formato)
{
    if (!img.save(path, formato)) {
        std::fprintf(stderr, "genassets: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// One 16-pixel frame: the viewer shows icons at 16 pixels.
void GuardarIcono(const QString& carpeta, const char* nombre, QColor color, Simbolo s)
{
    // The icon is drawn at 16 pixels and turned into .ico bytes before the file is opened. A short
    // write counts as a failure too: write must return the full byte count and flush must succeed,
    // or the program ends with status 1.
    QFile f(carpeta + QLatin1String(nombre));
    const QByteArray bytes = Ico(Icono(16, color, s));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "genassets: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, because that is when the platform plugin is chosen;
    // with the offscreen one, drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exactly one argument, the deployment folder, is accepted; anything else exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: genassets <deployment folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Both folder strings end in a slash, so file names are appended to them directly below.
    const QString imagenes = out + "/Imagenes/";
    const QString iconos = out + "/Iconos/";
    // The result of mkpath is not checked here; a folder that could not be made shows up later as
    // a write failure in Guardar or GuardarIcono.
    QDir().mkpath(imagenes);
    QDir().mkpath(iconos);

    // The background and start pictures are written as JPG, while the glyph and header are written
    // as BMP.
    Guardar(Fondo(1280, 800), imagenes + "Fondo.jpg", "JPG");
    Guardar(Inicio(1024, 640, QStringLiteral("Superintendencia de Seguros"),
                   QStringLiteral("Informaci\u00f3n p\u00fablica del mercado asegurador")),
            imagenes + "Inicio1.jpg", "JPG");
    Guardar(Inicio(1024, 640, QStringLiteral("Bienvenido al Visor Veq"),
                   QStringLiteral("Compa\u00f1\u00edas, circulares, documentos y organigrama")),
            imagenes + "Inicio2.jpg", "JPG");
    Guardar(Glifo(48), imagenes + "Glifo.bmp", "BMP");
    // A header picture for deployments that prefer one to the gradient band.
    Guardar(Cabecera(1200, 72), imagenes + "Cabecera.bmp", "BMP");

    // Six colours shared by all the icons. Some entries repeat both colour and symbol, so their
    // files hold the same picture; Companias, Aseguradoras and Gerencia are all blue buildings.
    const QColor azul(0x2F, 0x5D, 0x9E), verde(0x2E, 0x8B, 0x57), naranja(0xD9, 0x7B, 0x29),
        violeta(0x6A, 0x4C, 0x9C), gris(0x5F, 0x6B, 0x7A), rojo(0xB0, 0x3A, 0x3A);
    GuardarIcono(iconos, "Companias.ico", azul, Simbolo::Edificio);
    GuardarIcono(iconos, "Aseguradoras.ico", azul, Simbolo::Edificio);
    GuardarIcono(iconos, "Reaseguradoras.ico", violeta, Simbolo::Edificio);
    GuardarIcono(iconos, "ART.ico", verde, Simbolo::Persona);
    GuardarIcono(iconos, "DatosCompania.ico", verde, Simbolo::Carpeta);
    GuardarIcono(iconos, "DatosGenerales.ico", gris, Simbolo::Documento);
    GuardarIcono(iconos, "EstadosContables.ico", naranja, Simbolo::Planilla);
    GuardarIcono(iconos, "CuentasRamo.ico", naranja, Simbolo::Grafico);
    GuardarIcono(iconos, "DatosRamos.ico", violeta, Simbolo::Torta);
    GuardarIcono(iconos, "Indicadores.ico", rojo, Simbolo::Grafico);
    GuardarIcono(iconos, "Circulares.ico", naranja, Simbolo::Documento);
    GuardarIcono(iconos, "Buscar.ico", naranja, Simbolo::Lupa);
    GuardarIcono(iconos, "Normativa.ico", rojo, Simbolo::Ley);
    GuardarIcono(iconos, "Documentos.ico", gris, Simbolo::Carpeta);
    GuardarIcono(iconos, "Word.ico", azul, Simbolo::Documento);
    GuardarIcono(iconos, "Excel.ico", verde, Simbolo::Planilla);
    GuardarIcono(iconos, "Imagen.ico", violeta, Simbolo::Mapa);
    GuardarIcono(iconos, "Organigrama.ico", azul, Simbolo::Persona);
    GuardarIcono(iconos, "Exportar.ico", gris, Simbolo::Exportar);
    GuardarIcono(iconos, "Superintendente.ico", rojo, Simbolo::Persona);
    GuardarIcono(iconos, "Gerencia.ico", azul, Simbolo::Edificio);
    GuardarIcono(iconos, "Area.ico", verde, Simbolo::Carpeta);
    GuardarIcono(iconos, "Flecha.ico", gris, Simbolo::Flecha);
    // Reached only when every file was written, since each failure has already ended the program.
    return 0;
}
