/*
 * Shows .DOC files as editable rich text by converting them to HTML and loading that HTML into a
 * text edit; images go to the base screen's image display and any other extension is handed to
 * FrmExcel. FDocumentoCargado, set only once a conversion has loaded, gates printing, and an empty
 * FArchivo stops opening with the external program. closeEvent lets an owner's OnClose pick the
 * close action before the base handles the event.
 */
#include "screens/uFrmDocWordsInt.h"

#include "components/dxButton.h"
#include "platform/core/Conversor.h"
#include "platform/core/MotivoSistema.h"
#include "platform/core/Paths.h"
#include "platform/ui/AbrirConPrograma.h"
#include "platform/ui/Application.h"
#include "platform/ui/Impresora.h"
#include "screens/uFrmExcel.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFrmDocWordsInt* FrmDocWordsInt = nullptr;

TFrmDocWordsInt::TFrmDocWordsInt(QWidget* parent)
    : TFrmDocumento(QStringLiteral("FrmDocWordsInt"), TMarcoPantalla(0).ConImpresion().ConCierre("dxButton21"), true,
                    parent)
{
    setWindowTitle(QStringLiteral("Ver words interno"));
    BotonCerrar->SetTabStop(false);
    SpeedButton1 = AgregarBotonCabecera(QStringLiteral("SpeedButton1"), QStringLiteral(":/marco/abrir.raw"),
                                        QStringLiteral("Abrir este documento con word"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { veq::RunGuarded([this] { SpeedButton1Click(); }); });

    JvRichEdit1 = new QTextEdit(Panel1);
    JvRichEdit1->setObjectName(QStringLiteral("JvRichEdit1"));
    // the user may edit the text; nothing is ever saved
    JvRichEdit1->setReadOnly(false);
    auto* texto = new QVBoxLayout(Panel1);
    texto->setContentsMargins(0, 0, 0, 0);
    texto->addWidget(JvRichEdit1);
}

void TFrmDocWordsInt::CargarDocumento(const QString& Ruta, bool BuscarAnexos)
{
    const QString ext = veq::UpperCaseExt(Ruta);
    if (ext == QLatin1String(".DOC")) {
        CargarArchivo(Ruta, BuscarAnexos, [&] {
            // The converter returns the path of an HTML file, read as UTF-8; if it cannot be
            // opened, the throw leaves FDocumentoCargado unset and the text unchanged.
            const QString html = veq::Conversor().Convertir(Ruta, veq::TFormatoDoc::Html);
            QFile archivo(html);
            if (!archivo.open(QIODevice::ReadOnly))
                throw veq::EFOpenError(veq::NoSePuedeAbrirArchivo(html));
            JvRichEdit1->setHtml(QString::fromUtf8(archivo.readAll()));
            FDocumentoCargado = true;
        });
    } else if (EsImagen(ext)) {
        MostrarImagen(Ruta);
    } else {
        // Neither a .DOC nor an image: FrmExcel loads the file instead of this screen.
        Entregar(FrmExcel, [&] { FrmExcel->CargarDocumento(Ruta); });
    }
}

void TFrmDocWordsInt::SpeedButton1Click()
{
    // nothing loaded yet: nothing to open
    if (FArchivo.isEmpty())
        return;
    veq::AbrirCopiaConPrograma(FArchivo);
}

void TFrmDocWordsInt::SpeedButton2Click()
{
    // an empty viewer prints no blank page
    if (!FDocumentoCargado)
        return;
    std::unique_ptr<QPrinter> impresora = veq::ImpresoraPredeterminada(JvgLabel1->text());
    JvRichEdit1->print(impresora.get());
}

void TFrmDocWordsInt::closeEvent(QCloseEvent* event)
{
    // The action starts as caHide; only caNone from OnClose keeps the window open, and any other
    // value goes on to the base closeEvent.
    veq::TCloseAction accion = veq::caHide;
    veq::RunGuarded([&] {
        if (OnClose)
            OnClose(this, accion);
    });
    if (accion == veq::caNone) {
        event->ignore();
        return;
    }
    TFrmDocumento::closeEvent(event);
}
