#pragma once
// Printing without a dialog: the default printer, or a PDF file while tests
// divert the jobs there.
#include "platform/core/Exception.h"

#include <QString>
#include <memory>

class QPrinter;

namespace veq {

// No printer to print on.
class EPrinterError : public Exception { using Exception::Exception; };

// The default printer, the job named `titulo`; raises EPrinterError when the
// system has none configured.
std::unique_ptr<QPrinter> ImpresoraPredeterminada(const QString& titulo);

// Every later job goes to this PDF file instead; empty sends them to printers again.
void DesviarImpresion(const QString& pdf);

// Prints the pages of a PDF file, each fitted to the printer's page: one copy,
// all pages. Raises EFOpenError when the file does not read as a PDF.
void ImprimirPdf(const QString& pdf, QPrinter& impresora);

} // namespace veq
