// Draws the pictures and icons of the sample deployment: start, background
// and glyph images into <out>/Imagenes, one .ico per menu and chart entry
// into <out>/Iconos. Everything is drawn here; nothing is taken from elsewhere.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor kAzul(0x1F, 0x3A, 0x68);
const QColor kCeleste(0x6C, 0x9B, 0xD2);
const QColor kDorado(0xD9, 0xA4, 0x41);

// A shield with a check, the regulator's mark.
void Escudo(QPainter& p, const QRectF& r, const QColor& fondo, const QColor& borde)
{
    QPainterPath path;
    const qreal w = r.width(), h = r.height();
    path.moveTo(r.left() + w / 2, r.top());
    path.lineTo(r.right(), r.top() + h * 0.18);
    path.cubicTo(r.right(), r.top() + h * 0.65, r.left() + w * 0.75, r.top() + h * 0.88, r.left() + w / 2, r.bottom());
    path.cubicTo(r.left() + w * 0.25, r.top() + h * 0.88, r.left(), r.top() + h * 0.65, r.left(), r.top() + h * 0.18);
    path.closeSubpath();
    p.setPen(QPen(borde, qMax<qreal>(1, w / 16)));
    p.setBrush(fondo);
    p.drawPath(path);
    QPainterPath check;
    check.moveTo(r.left() + w * 0.28, r.top() + h * 0.50);
    check.lineTo(r.left() + w * 0.45, r.top() + h * 0.66);
    check.lineTo(r.left() + w * 0.74, r.top() + h * 0.32);
    p.setPen(QPen(borde, qMax<qreal>(1.5, w / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
}

void Guardar(const QImage& img, const QString& path, const char* formato)
{
    if (!img.save(path, formato)) {
        std::fprintf(stderr, "genassets: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QImage Fondo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xD6, 0xE2, 0xF0));
    p.fillRect(img.rect(), g);
    // Soft bands across the lower part.
    for (int i = 0; i < 4; ++i) {
        QPainterPath band;
        const qreal y = h * (0.62 + i * 0.08);
        band.moveTo(0, y);
        band.cubicTo(w * 0.3, y - h * 0.12, w * 0.6, y + h * 0.10, w, y - h * 0.05);
        band.lineTo(w, h);
        band.lineTo(0, h);
        band.closeSubpath();
        QColor c = kCeleste;
        c.setAlpha(28 + i * 10);
        p.fillPath(band, c);
    }
    QColor marca = kAzul;
    marca.setAlpha(40);
    Escudo(p, QRectF(w * 0.5 - h * 0.16, h * 0.16, h * 0.32, h * 0.38), QColor(255, 255, 255, 60), marca);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(h / 18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(marca);
    p.drawText(QRect(0, int(h * 0.56), w, h / 12), Qt::AlignCenter, QStringLiteral("Superintendencia de Seguros"));
    return img;
}

QImage Inicio(int w, int h, const QString& linea1, const QString& linea2)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(w * 0.3, h * 0.3, w * 0.9);
    g.setColorAt(0, kCeleste);
    g.setColorAt(1, kAzul);
    p.fillRect(img.rect(), g);
    Escudo(p, QRectF(w * 0.08, h * 0.25, h * 0.42, h * 0.5), QColor(255, 255, 255, 210), kDorado);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(h / 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QRect texto(int(w * 0.08 + h * 0.5), int(h * 0.3), int(w * 0.9 - h * 0.5), h / 6);
    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, linea1);
    f.setPixelSize(h / 20);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0xF0, 0xE0, 0xB0));
    p.drawText(texto.translated(0, h / 6), Qt::AlignLeft | Qt::AlignVCenter, linea2);
    f.setPixelSize(h / 32);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 180));
    p.drawText(QRect(0, int(h * 0.88), int(w * 0.96), h / 12), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Haga clic para continuar"));
    return img;
}

QImage Glifo(int s)
{
    // Bitmaps carry no alpha: the corner colour is the transparent one.
    QImage img(s, s, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Escudo(p, QRectF(s * 0.1, s * 0.05, s * 0.8, s * 0.9), kAzul, kDorado);
    return img;
}

// A rounded tile in a colour with a symbol drawn over it.
enum class Simbolo { Edificio, Documento, Lupa, Planilla, Mapa, Grafico, Torta, Persona, Exportar, Carpeta, Ley, Flecha };

QImage Icono(int s, QColor color, Simbolo simbolo)
{
    QImage img(s, s, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(160), s / 16.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 5.0, s / 5.0);
    p.setPen(QPen(Qt::white, s / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal u = s / 16.0;
    auto R = [u](qreal x, qreal y, qreal w, qreal h) { return QRectF(x * u, y * u, w * u, h * u); };
    auto L = [&p, u](qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1 * u, y1 * u), QPointF(x2 * u, y2 * u)); };
    switch (simbolo) {
    case Simbolo::Edificio:
        p.drawRect(R(4, 6, 8, 7));
        L(3, 6, 8, 3);
        L(8, 3, 13, 6);
        L(6.5, 8, 6.5, 12);
        L(9.5, 8, 9.5, 12);
        break;
    case Simbolo::Documento:
        p.drawRect(R(4.5, 3, 7, 10));
        L(6, 6, 10, 6);
        L(6, 8.5, 10, 8.5);
        L(6, 11, 9, 11);
        break;
    case Simbolo::Lupa:
        p.drawEllipse(R(3.5, 3.5, 6, 6));
        L(8.5, 8.5, 12.5, 12.5);
        break;
    case Simbolo::Planilla:
        p.drawRect(R(3.5, 3.5, 9, 9));
        L(3.5, 6.5, 12.5, 6.5);
        L(3.5, 9.5, 12.5, 9.5);
        L(7, 3.5, 7, 12.5);
        break;
    case Simbolo::Mapa:
        L(3, 5, 6.5, 3.5);
        L(6.5, 3.5, 9.5, 5);
        L(9.5, 5, 13, 3.5);
        L(3, 5, 3, 12.5);
        L(13, 3.5, 13, 11);
        L(3, 12.5, 6.5, 11);
        L(6.5, 11, 9.5, 12.5);
        L(9.5, 12.5, 13, 11);
        break;
    case Simbolo::Grafico:
        L(4, 12.5, 4, 8);
        L(7, 12.5, 7, 5);
        L(10, 12.5, 10, 9);
        L(13, 12.5, 13, 4);
        break;
    case Simbolo::Torta:
        p.drawEllipse(R(3.5, 3.5, 9, 9));
        L(8, 8, 8, 3.5);
        L(8, 8, 12, 10);
        break;
    case Simbolo::Persona:
        p.drawEllipse(R(6, 3, 4, 4));
        p.drawArc(R(3.5, 8.5, 9, 8), 0, 180 * 16);
        break;
    case Simbolo::Exportar:
        L(8, 3, 8, 10);
        L(5, 7, 8, 10);
        L(11, 7, 8, 10);
        L(4, 13, 12, 13);
        break;
    case Simbolo::Carpeta:
        p.drawRect(R(3, 5.5, 10, 7));
        L(3, 5.5, 5, 3.5);
        L(5, 3.5, 8, 3.5);
        break;
    case Simbolo::Ley:
        L(8, 3, 8, 13);
        L(4, 5, 12, 5);
        p.drawArc(R(2.5, 6, 4, 4), 180 * 16, 180 * 16);
        p.drawArc(R(9.5, 6, 4, 4), 180 * 16, 180 * 16);
        L(5.5, 13, 10.5, 13);
        break;
    case Simbolo::Flecha:
        L(4, 8, 12, 8);
        L(9, 5, 12, 8);
        L(9, 11, 12, 8);
        break;
    }
    return img;
}

// An .ico with a 16 and a 32 pixel frame would need a writer of our own; Qt
// writes one frame, and the viewer shows icons at 16 pixels.
void GuardarIcono(const QString& carpeta, const char* nombre, QColor color, Simbolo s)
{
    Guardar(Icono(16, color, s), carpeta + QLatin1String(nombre), "ICO");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: genassets <deployment folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString imagenes = out + "/Imagenes/";
    const QString iconos = out + "/Iconos/";
    QDir().mkpath(imagenes);
    QDir().mkpath(iconos);

    Guardar(Fondo(1280, 800), imagenes + "Fondo.jpg", "JPG");
    Guardar(Inicio(1024, 640, QStringLiteral("Superintendencia de Seguros"),
                   QStringLiteral("Informaci\u00f3n p\u00fablica del mercado asegurador")),
            imagenes + "Inicio1.jpg", "JPG");
    Guardar(Inicio(1024, 640, QStringLiteral("Bienvenido al Visor Veq"),
                   QStringLiteral("Compa\u00f1\u00edas, circulares, documentos y organigrama")),
            imagenes + "Inicio2.jpg", "JPG");
    Guardar(Glifo(48), imagenes + "Glifo.bmp", "BMP");
    {
        // A header picture for deployments that prefer one to the gradient band.
        QImage cab(1200, 72, QImage::Format_RGB32);
        QPainter p(&cab);
        QLinearGradient g(0, 0, 1200, 0);
        g.setColorAt(0, kAzul);
        g.setColorAt(1, kCeleste);
        p.fillRect(cab.rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        Escudo(p, QRectF(14, 8, 48, 56), QColor(255, 255, 255, 220), kDorado);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(26);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(80, 0, 1100, 72), Qt::AlignVCenter, QStringLiteral("Superintendencia de Seguros"));
        p.end();
        Guardar(cab, imagenes + "Cabecera.bmp", "BMP");
    }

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
    return 0;
}
