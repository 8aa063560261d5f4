#pragma once
// The drawings of the sample deployment's pictures and icons. Every text is
// fitted to its box: wrapped at blanks where the box allows, and shrunk until
// all of it fits, so nothing is cut off.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace genassets {

// Draws the whole text in the box, in the font's pixel size or the largest
// smaller one at which it fits (with Qt::TextWordWrap in flags, on several lines).
void TextoAjustado(QPainter& p, const QRect& box, int flags, const QString& text, QFont font);

QImage Fondo(int w, int h);
// A start picture: the regulator's shield, a title and a line below it.
QImage Inicio(int w, int h, const QString& linea1, const QString& linea2);
// The column of a start picture that its texts are fitted into, right of the shield.
QRect ColumnaInicio(int w, int h);
QImage Glifo(int s);
QImage Cabecera(int w, int h);

// A rounded tile in a colour with a symbol drawn over it.
enum class Simbolo { Edificio, Documento, Lupa, Planilla, Mapa, Grafico, Torta, Persona, Exportar, Carpeta, Ley, Flecha };
QImage Icono(int s, QColor color, Simbolo simbolo);

} // namespace genassets
