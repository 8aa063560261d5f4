/*
 * Loads a file by having the converter produce a PDF, then renders up to 40 of its pages with
 * Poppler at the widget's horizontal logical DPI and keeps the images; HasObject is true while any
 * page is kept. When not active, paintEvent draws the pages stacked from the top-left corner.
 * DoVerb with any verb but 1 builds a QScrollArea child over the whole widget that shows the pages
 * stacked into one image, and while that view exists the widget paints nothing of its own. Verb 1
 * hands the source path to AbrirCopiaConPrograma. DestroyObject deletes the view and clears the
 * pages and path, and resizeEvent keeps the view covering the widget.
 */
#include "platform/ui/OleContainer.h"

#include "platform/core/Conversor.h"
#include "platform/ui/AbrirConPrograma.h"
#include "platform/ui/Application.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <poppler-qt6.h>

namespace veq {

namespace {
constexpr int kSeparacion = 8;  // between pages
constexpr int kMaxPaginas = 40; // a picture, not a reader: the rest opens in its program

QImage Apilar(const std::vector<QImage>& paginas, const QColor& fondo)
{
    int ancho = 0, alto = 0;
    for (const QImage& p : paginas) {
        ancho = qMax(ancho, p.width());
        // The height adds each page plus an 8-pixel gap after the first: pages 100 and 200 high
        // give 100 + 8 + 200 = 308.
        alto += p.height() + (alto ? kSeparacion : 0);
    }
    // At least 1 by 1, so an empty list still yields a valid image filled with the background.
    QImage todo(qMax(1, ancho), qMax(1, alto), QImage::Format_RGB32);
    todo.fill(fondo);
    QPainter pintor(&todo);
    int y = 0;
    for (const QImage& p : paginas) {
        pintor.drawImage(0, y, p);
        y += p.height() + kSeparacion;
    }
    return todo;
}
} // namespace

TOleContainer::TOleContainer(QWidget* parent) : QWidget(parent) {}

TOleContainer::~TOleContainer() = default;

void TOleContainer::CreateObjectFromFile(const QString& path)
{
    // Emptied first, so a failed conversion or load leaves the container without an object.
    DestroyObject();
    const QString pdf = Conversor().Convertir(path, TFormatoDoc::Pdf);
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    if (!doc || doc->numPages() == 0)
        throw EConversionError(QStringLiteral("No se puede mostrar el archivo \"%1\".").arg(path));
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    std::vector<QImage> paginas;
    // Renders at the widget's logical DPI, falling back to 96 when none is reported.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    for (int i = 0; i < qMin(doc->numPages(), kMaxPaginas); ++i)
        paginas.push_back(doc->page(i)->renderToImage(dpi, dpi));
    // Pages and path are stored only after every page has rendered.
    FPaginas = std::move(paginas);
    FArchivo = path;
    applyAutoSize();
    update();
}

void TOleContainer::DestroyObject()
{
    // Deleting the scroll view also deletes the label it holds.
    delete FVista;
    FVista = nullptr;
    FPaginas.clear();
    FArchivo.clear();
    update();
}

void TOleContainer::DoVerb(int verb)
{
    if (!HasObject())
        return;
    // Any verb other than 1, such as -1, shows the pages in place.
    if (verb == 1) {
        AbrirCopiaConPrograma(FArchivo);
        return;
    }
    // A second show while active does nothing.
    if (FVista)
        return;
    FVista = new QScrollArea(this);
    FVista->setObjectName(QStringLiteral("VistaPaginas"));
    FVista->setFrameShape(QFrame::NoFrame);
    FVista->setBackgroundRole(QPalette::Dark);
    auto* hoja = new QLabel;
    hoja->setPixmap(QPixmap::fromImage(Apilar(FPaginas, palette().color(QPalette::Dark))));
    hoja->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FVista->setWidget(hoja);
    FVista->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Covers the container's own rectangle, and resizeEvent keeps it that way.
    FVista->setGeometry(rect());
    FVista->show();
    FVista->setFocus();
}

QStringList TOleContainer::ObjectVerbs() const
{
    return {QStringLiteral("&Mostrar"), QStringLiteral("&Abrir")};
}

void TOleContainer::SetSizeMode(TSizeMode value)
{
    FSizeMode = value;
    applyAutoSize();
}

QSize TOleContainer::PictureSize() const
{
    int ancho = 0, alto = 0;
    for (const QImage& p : FPaginas) {
        ancho = qMax(ancho, p.width());
        alto += p.height() + (alto ? kSeparacion : 0);
    }
    return {ancho, alto};
}

void TOleContainer::applyAutoSize()
{
    if (FSizeMode == TSizeMode::smAutoSize && HasObject())
        resize(PictureSize());
}

void TOleContainer::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        if (!HasObject() || FVista)
            return;
        // drawn at its own size from the top-left corner, cut at the edges
        QPainter pintor(this);
        int y = 0;
        for (const QImage& p : FPaginas) {
            // Pages that start below the bottom edge are skipped.
            if (y > height())
                break;
            pintor.drawImage(0, y, p);
            y += p.height() + kSeparacion;
        }
    });
}

void TOleContainer::mouseDoubleClickEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        if (FAutoActivate == TAutoActivate::aaDoubleClick && event->button() == Qt::LeftButton)
            DoVerb(-1);
    });
}

void TOleContainer::contextMenuEvent(QContextMenuEvent* event)
{
    RunGuarded([&] {
        if (!FAutoVerbMenu || !HasObject())
            return;
        QMenu menu(this);
        const QStringList verbos = ObjectVerbs();
        QAction* mostrar = menu.addAction(verbos.value(0));
        QAction* abrir = menu.addAction(verbos.value(1));
        // Show is offered only while the object is not already active.
        mostrar->setEnabled(!FVista);
        QAction* elegida = menu.exec(event->globalPos());
        if (elegida == mostrar)
            DoVerb(-1);
        else if (elegida == abrir)
            DoVerb(1);
    });
}

void TOleContainer::resizeEvent(QResizeEvent* event)
{
    RunGuarded([&] {
        if (FVista)
            FVista->setGeometry(rect());
    });
    QWidget::resizeEvent(event);
}

} // namespace veq
