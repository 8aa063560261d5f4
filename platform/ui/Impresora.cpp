/*
 * Decides where a job goes and prints PDF files on it. One process-wide divert path, set by
 * DesviarImpresion, makes ImpresoraPredeterminada return a PDF-writing printer instead of the
 * system default. ImprimirPdf then rasterises each page and paints it on whatever printer it is
 * given, so the caller creates the printer first.
 */
#include "platform/ui/Impresora.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <poppler-qt6.h>

namespace veq {

namespace {
QString& Desvio()
{
    // A function-local static: every call shares it, and it stays empty until DesviarImpresion
    // sets it.
    static QString pdf;
    return pdf;
}
} // namespace

void DesviarImpresion(const QString& pdf) { Desvio() = pdf; }

std::unique_ptr<QPrinter> ImpresoraPredeterminada(const QString& titulo)
{
    std::unique_ptr<QPrinter> impresora;
    if (!Desvio().isEmpty()) {
        impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(Desvio());
    } else {
        const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
        if (predeterminada.isNull())
            throw EPrinterError(QStringLiteral("No hay ninguna impresora predeterminada configurada; no se imprimió \"%1\".").arg(titulo));
        impresora = std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
    }
    impresora->setDocName(titulo);
    impresora->setCopyCount(1);
    impresora->setCollateCopies(false);
    impresora->setPrintRange(QPrinter::AllPages);
    return impresora;
}

void ImprimirPdf(const QString& pdf, QPrinter& impresora)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    if (!doc || doc->isLocked() || doc->numPages() == 0)
        throw EFOpenError(QStringLiteral("No se puede leer el archivo \"%1\".").arg(pdf));
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    QPainter pintor;
    if (!pintor.begin(&impresora))
        throw EPrinterError(QStringLiteral("No se puede imprimir en \"%1\".").arg(impresora.printerName()));
    // Rendering is capped at 300 dpi: a 600 dpi printer gets 300-dpi images, and a 200 dpi one
    // gets 200.
    const int dpi = qMin(300, impresora.resolution());
    for (int i = 0; i < doc->numPages(); ++i) {
        if (i > 0)
            impresora.newPage();
        std::unique_ptr<Poppler::Page> pagina = doc->page(i);
        const QImage imagen = pagina->renderToImage(dpi, dpi);
        const QRect area = pintor.viewport();
        QSize tam = imagen.size();
        // Fits the page inside the viewport while keeping its shape: a 2550x3300 image in a
        // 4800x6000 area becomes 4636x6000, drawn from the top left.
        tam.scale(area.size(), Qt::KeepAspectRatio);
        pintor.drawImage(QRect(area.topLeft(), tam), imagen);
    }
    pintor.end();
}

} // namespace veq
