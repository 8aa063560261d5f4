/*
 * Implements the office link over UNO. A local component context is bootstrapped once per process
 * from the office's program folder; Conectar then resolves the office's own context through a
 * named pipe and makes a Desktop from it. Convertir loads a file hidden and read-only through that
 * desktop, sorts the document by the services it supports, picks an export filter for that kind
 * and format, stores to the destination and closes the document. Until Conectar succeeds,
 * Convertir reports an error and Precargar does nothing; a runtime exception during a conversion
 * clears the desktop, marking the office as gone.
 */
#include "platform/office/OfficeUno.h"

#include <QFileInfo>
#include <QUrl>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/GraphicExportFilter.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XGraphicExportFilter.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <mutex>

using namespace com::sun::star;
using com::sun::star::uno::Any;
using com::sun::star::uno::Reference;
using com::sun::star::uno::Sequence;
using com::sun::star::uno::UNO_QUERY;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace veq {

namespace {

// Copies the UTF-16 code units directly, since both string types hold UTF-16.
rtl::OUString ToOU(const QString& s)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(s.utf16()), s.size());
}

QString FromOU(const rtl::OUString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getStr()), s.getLength());
}

rtl::OUString Url(const QString& path) { return ToOU(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)); }

beans::PropertyValue Prop(const char* name, const Any& value)
{
    beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

enum class Clase { Texto, Hoja, Dibujo, Presentacion, Otra };

// The first matching service wins, so a document reporting both presentation and drawing services
// counts as a presentation; web documents count as text.
Clase ClaseDe(const Reference<lang::XComponent>& doc)
{
    Reference<lang::XServiceInfo> info(doc, UNO_QUERY);
    if (!info.is())
        return Clase::Otra;
    if (info->supportsService("com.sun.star.text.TextDocument") || info->supportsService("com.sun.star.text.WebDocument"))
        return Clase::Texto;
    if (info->supportsService("com.sun.star.sheet.SpreadsheetDocument"))
        return Clase::Hoja;
    if (info->supportsService("com.sun.star.presentation.PresentationDocument"))
        return Clase::Presentacion;
    if (info->supportsService("com.sun.star.drawing.DrawingDocument"))
        return Clase::Dibujo;
    return Clase::Otra;
}

// The export filter for a kind of document and a target format; empty when the
// office cannot write that document in that format.
QString Filtro(Clase clase, const QString& formato)
{
    // The prefix joins the format for pdf and png: a spreadsheet asked for "pdf" gives
    // "calc_pdf_Export". An unknown kind of document gives no filter for any format.
    const char* prefijo = clase == Clase::Texto ? "writer" : clase == Clase::Hoja ? "calc"
        : clase == Clase::Presentacion ? "impress" : clase == Clase::Dibujo ? "draw" : nullptr;
    if (!prefijo)
        return {};
    if (formato == QLatin1String("pdf") || formato == QLatin1String("png"))
        return QLatin1String(prefijo) + QLatin1Char('_') + formato + QLatin1String("_Export");
    if (formato == QLatin1String("html"))
        return clase == Clase::Texto ? QStringLiteral("HTML (StarWriter)") : clase == Clase::Hoja ? QStringLiteral("HTML (StarCalc)") : QString();
    if (formato == QLatin1String("doc"))
        return clase == Clase::Texto ? QStringLiteral("MS Word 97") : QString();
    if (formato == QLatin1String("xls"))
        return clase == Clase::Hoja ? QStringLiteral("MS Excel 97") : QString();
    if (formato == QLatin1String("jpg") || formato == QLatin1String("bmp") || formato == QLatin1String("wmf"))
        return clase == Clase::Dibujo ? QStringLiteral("draw_") + formato + QStringLiteral("_Export") : QString();
    return {};
}

// The local side of the bridge is made once per process.
Reference<uno::XComponentContext> ContextoLocal(const QString& programa, QString& error)
{
    static std::mutex m;
    // Shared by every link; a failed bootstrap leaves it empty, so the next Conectar tries again.
    static Reference<uno::XComponentContext> contexto;
    std::lock_guard<std::mutex> lock(m);
    if (contexto.is())
        return contexto;
    const QString unorc = programa + QStringLiteral("/unorc");
    // Checked first so the error names the missing file.
    if (!QFileInfo::exists(unorc)) {
        error = QStringLiteral("falta %1").arg(unorc);
        return {};
    }
    try {
        // the office's own API types, beside the basic ones unorc names
        rtl::Bootstrap::set("URE_MORE_TYPES", Url(programa + QStringLiteral("/types/offapi.rdb")));
        // Runs after URE_MORE_TYPES is set, so the bootstrap sees the extra types.
        contexto = cppu::defaultBootstrap_InitialComponentContext(Url(unorc));
    } catch (const uno::Exception& e) {
        // On failure contexto stays empty and is returned null with the message.
        error = FromOU(e.Message);
    }
    return contexto;
}

} // namespace

// The link itself, made only through the module's entry.
class TOfficeUnoSdk final : public TOfficeUno {
public:
    // Releases the references only; the office keeps running.
    ~TOfficeUnoSdk() override { Olvidar(); }
    bool Conectar(const QString& programa, const QString& tuberia, QString& error) override;
    // Tells only whether a desktop is held, not whether the office still answers; Convertir clears
    // it once a call fails at runtime.
    bool Conectado() const override { return FEscritorio.is(); }
    bool Convertir(const QString& origen, const QString& destino, const QString& formato, const QString& importar,
                   QString& error, QString* leido) override;
    void Precargar() override;
    void Terminar() override;
    void Olvidar() override;

private:
    // The office's context, used to make the graphic export filter inside the office.
    Reference<uno::XComponentContext> FContexto;
    Reference<frame::XDesktop2> FEscritorio;
};

namespace {
// A picture opened in Draw sits on a whole page: the picture alone is
// exported, at its own size.
bool ExportarDibujo(const Reference<uno::XComponentContext>& contexto, const Reference<lang::XComponent>& doc,
                    const QString& destino)
{
    Reference<drawing::XDrawPagesSupplier> paginas(doc, UNO_QUERY);
    if (!paginas.is() || paginas->getDrawPages()->getCount() < 1)
        return false;
    Reference<drawing::XDrawPage> pagina(paginas->getDrawPages()->getByIndex(0), UNO_QUERY);
    // Any page other than exactly one shape returns false, so Convertir falls back to exporting
    // the whole page.
    if (!pagina.is() || pagina->getCount() != 1)
        return false;
    Reference<lang::XComponent> figura(pagina->getByIndex(0), UNO_QUERY);
    // Made in the office's context, so the export runs in the office.
    Reference<drawing::XGraphicExportFilter> filtro = drawing::GraphicExportFilter::create(contexto);
    filtro->setSourceDocument(figura);
    beans::PropertyValue args[] = {Prop("URL", Any(Url(destino))), Prop("MediaType", Any(rtl::OUString("image/png")))};
    return filtro->filter(Sequence<beans::PropertyValue>(args, 2));
}
} // namespace

bool TOfficeUnoSdk::Conectar(const QString& programa, const QString& tuberia, QString& error)
{
    Reference<uno::XComponentContext> local = ContextoLocal(programa, error);
    if (!local.is())
        return false;
    try {
        Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
        Reference<uno::XInterface> remoto
            = resolver->resolve(ToOU(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(tuberia)));
        Reference<uno::XComponentContext> contexto(remoto, UNO_QUERY_THROW);
        // Members are set only after the context and desktop are both obtained, so a failed
        // attempt leaves an earlier connection as it was.
        FEscritorio = frame::Desktop::create(contexto);
        FContexto = contexto;
        return true;
    } catch (const uno::Exception& e) {
        error = FromOU(e.Message);
        return false;
    }
}

bool TOfficeUnoSdk::Convertir(const QString& origen, const QString& destino, const QString& formato,
                           const QString& importar, QString& error, QString* leido)
{
    if (!FEscritorio.is()) {
        error = QStringLiteral("sin conexión con LibreOffice");
        return false;
    }
    Reference<lang::XComponent> doc;
    bool ok = false;
    try {
        beans::PropertyValue carga[] = {Prop("Hidden", Any(true)), Prop("ReadOnly", Any(true)),
                                        Prop("FilterName", Any(ToOU(importar)))};
        // The sequence takes the first 2 or 3 entries of carga, so an empty import filter name
        // never reaches the office.
        doc = FEscritorio->loadComponentFromURL(Url(origen), "_blank", 0,
                                                  Sequence<beans::PropertyValue>(carga, importar.isEmpty() ? 2 : 3));
        if (!doc.is()) {
            error = QStringLiteral("LibreOffice no pudo leerlo");
        } else {
            Reference<frame::XModel> modelo(doc, UNO_QUERY);
            // The last FilterName among the document's arguments wins; leido is left unchanged
            // when there is none.
            if (leido && modelo.is()) {
                const Sequence<beans::PropertyValue> args = modelo->getArgs();
                for (sal_Int32 i = 0; i < args.getLength(); ++i)
                    if (args[i].Name == "FilterName") {
                        rtl::OUString nombre;
                        args[i].Value >>= nombre;
                        *leido = FromOU(nombre);
                    }
            }
            const QString filtro = Filtro(ClaseDe(doc), formato);
            // A png from a drawing tries the single-picture export first; when that declines, the
            // page filter draw_png_Export below is used.
            if (formato == QLatin1String("png") && ClaseDe(doc) == Clase::Dibujo && ExportarDibujo(FContexto, doc, destino)) {
                ok = true;
            } else if (filtro.isEmpty()) {
                error = QStringLiteral("LibreOffice no puede guardarlo como %1").arg(formato);
            } else {
                // pictures inside the page, so the result is one file
                beans::PropertyValue guardar[] = {Prop("FilterName", Any(ToOU(filtro))),
                                                  Prop("FilterOptions", Any(rtl::OUString("EmbedImages")))};
                Reference<frame::XStorable>(doc, UNO_QUERY_THROW)
                    ->storeToURL(Url(destino), Sequence<beans::PropertyValue>(guardar, formato == QLatin1String("html") ? 2 : 1));
                ok = true;
            }
        }
    } catch (const uno::RuntimeException& e) {
        // the office went away (killed on a time limit, crashed)
        error = FromOU(e.Message);
        if (error.isEmpty())
            error = QStringLiteral("LibreOffice dejó de responder");
        // Makes Conectado false so the caller can reconnect; returning here skips closing the
        // document in an office taken as gone.
        FEscritorio.clear();
        return false;
    } catch (const uno::Exception& e) {
        // Other failures keep the connection and fall through, so the document is still closed.
        error = FromOU(e.Message);
        if (error.isEmpty())
            error = QStringLiteral("LibreOffice no pudo leerlo");
    }
    // Runs on success and failure alike; a component without XCloseable is disposed, and errors
    // while closing are dropped so they cannot change the result.
    if (doc.is()) {
        try {
            Reference<util::XCloseable> cerrable(doc, UNO_QUERY);
            if (cerrable.is())
                cerrable->close(true);
            else
                doc->dispose();
        } catch (const uno::Exception&) {
        }
    }
    return ok;
}

void TOfficeUnoSdk::Precargar()
{
    if (!FEscritorio.is())
        return;
    // Each factory has its own try, so a failure with Writer still lets Calc load.
    for (const char* fabrica : {"private:factory/swriter", "private:factory/scalc"}) {
        try {
            beans::PropertyValue oculto[] = {Prop("Hidden", Any(true))};
            Reference<lang::XComponent> doc = FEscritorio->loadComponentFromURL(
                rtl::OUString::createFromAscii(fabrica), "_blank", 0, Sequence<beans::PropertyValue>(oculto, 1));
            Reference<util::XCloseable> cerrable(doc, UNO_QUERY);
            if (cerrable.is())
                cerrable->close(true);
        } catch (const uno::Exception&) {
        }
    }
}

// Always ends in Olvidar, so the connection is dropped even when terminate throws.
void TOfficeUnoSdk::Terminar()
{
    if (FEscritorio.is()) {
        try {
            FEscritorio->terminate();
        } catch (const uno::Exception&) {
            // the office closes its end of the pipe as it goes
        }
    }
    Olvidar();
}

void TOfficeUnoSdk::Olvidar()
{
    // Exceptions from releasing the office's references are swallowed, so Olvidar can run from the
    // destructor.
    try {
        FEscritorio.clear();
        FContexto.clear();
    } catch (const uno::Exception&) {
    }
}

} // namespace veq

// Looked up by name in CrearOfficeUno; the caller owns the new object.
veq::TOfficeUno* VeqCrearOfficeUno()
{
    return new veq::TOfficeUnoSdk;
}
