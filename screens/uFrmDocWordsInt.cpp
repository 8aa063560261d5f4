#include "screens/uFrmDocWordsInt.h"

#include "components/dxButton.h"
#include "platform/core/Conversor.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/JvGradient.h"
#include "screens/uFrmExcel.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uListaAnexos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TFrmDocWordsInt* FrmDocWordsInt = nullptr;

void MostrarEnVisor(TFrmMarco* origen, TFrmMarco* visor)
{
    visor->JvGradient->SetStartColor(origen->JvGradient->StartColor());
    visor->JvGradient->SetEndColor(origen->JvGradient->EndColor());
    visor->JvgLabel1->setText(origen->JvgLabel1->text());
    visor->setParent(origen->parentWidget());
    if (origen->parentWidget())
        visor->setGeometry(origen->geometry());
    visor->Show();
}

TFrmDocWordsInt::TFrmDocWordsInt(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDocWordsInt"), TMarcoPantalla(0).ConImpresion().ConCierre("dxButton21"), parent)
{
    setWindowTitle(QStringLiteral("Ver words interno"));
    BotonCerrar->SetTabStop(false);
    SpeedButton1 = AgregarBotonCabecera(QStringLiteral("SpeedButton1"), QStringLiteral(":/marco/abrir.raw"),
                                        QStringLiteral("Abrir este documento con word"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { veq::RunGuarded([this] { SpeedButton1Click(); }); });

    Panel1 = new QWidget(Cuerpo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* area = new QVBoxLayout(Cuerpo());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(Panel1);
    JvRichEdit1 = new QTextEdit(Panel1);
    JvRichEdit1->setObjectName(QStringLiteral("JvRichEdit1"));
    // the user may edit the text; nothing is ever saved
    JvRichEdit1->setReadOnly(false);
    auto* texto = new QVBoxLayout(Panel1);
    texto->setContentsMargins(0, 0, 0, 0);
    texto->addWidget(JvRichEdit1);

    CrearListaAnexos(this, cbAnexos, Label1);
    connect(cbAnexos, qOverload<int>(&QComboBox::activated), this,
            [this] { veq::RunGuarded([this] { cbAnexosSelect(); }); });
}

void TFrmDocWordsInt::CargarDocumento(const QString& Ruta, bool BuscarAnexos)
{
    const QString ext = veq::UpperCaseExt(Ruta);
    if (ext == QLatin1String(".DOC")) {
        FCarga.Cargar(
            this, Panel1,
            [&] {
                FArchivo = Ruta;
                if (BuscarAnexos)
                    ListarAnexos();
            },
            [&] {
                const QString html = veq::Conversor().Convertir(Ruta, veq::TFormatoDoc::Html);
                QFile archivo(html);
                if (!archivo.open(QIODevice::ReadOnly))
                    throw veq::EFOpenError(QStringLiteral("No se puede abrir el archivo \"%1\".").arg(html));
                JvRichEdit1->setHtml(QString::fromUtf8(archivo.readAll()));
                FDocumentoCargado = true;
            });
    } else if (ext == QLatin1String(".JPG") || ext == QLatin1String(".BMP")) {
        FVisor = FrmMostrarImagen;
        MostrarEnVisor(this, FrmMostrarImagen);
        FrmMostrarImagen->CargarImagen(Ruta);
    } else {
        FVisor = FrmExcel;
        MostrarEnVisor(this, FrmExcel);
        FrmExcel->CargarDocumento(Ruta);
    }
}

void TFrmDocWordsInt::ListarAnexos() { ListarAnexosEn(FArchivo, cbAnexos, Label1); }

void TFrmDocWordsInt::cbAnexosSelect()
{
    CargarDocumento(RutaAnexo(FArchivo, cbAnexos->currentText()), false);
}

void TFrmDocWordsInt::SpeedButton1Click()
{
    // nothing loaded yet: nothing to open
    if (FArchivo.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(FArchivo));
}

void TFrmDocWordsInt::SpeedButton2Click()
{
    // an empty viewer prints no blank page
    if (!FDocumentoCargado)
        return;
    std::unique_ptr<QPrinter> impresora = veq::ImpresoraPredeterminada(JvgLabel1->text());
    JvRichEdit1->print(impresora.get());
}

void TFrmDocWordsInt::BotonCerrarClick()
{
    CerrarConVisor(this, FVisor);
}

void TFrmDocWordsInt::closeEvent(QCloseEvent* event)
{
    veq::TCloseAction accion = veq::caHide;
    veq::RunGuarded([&] {
        if (OnClose)
            OnClose(this, accion);
    });
    if (accion == veq::caNone) {
        event->ignore();
        return;
    }
    TFrmMarco::closeEvent(event);
}
