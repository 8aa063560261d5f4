/*
 * Supports document screens. Cargar shows a loading caption over the title while a screen's
 * callbacks run. TFrmDocumento puts Panel1 in the body and lists attachments. Entregar and
 * MostrarEnVisor hand a file to another screen. FVisor remembers that screen so closing this one
 * closes it too, and FDocumentoCargado pairs CargarObjeto with CerrarObjeto.
 */
#include "screens/uCargaDocumento.h"

#include "platform/ui/Application.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/OleContainer.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uListaAnexos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kCargando = QStringLiteral("Cargando documento...");
}

void TCargaDocumento::Cargar(TFrmMarco* pantalla, QWidget* foco, const std::function<void()>& antes,
                             const std::function<void()>& cargar)
{
    QLabel* titulo = pantalla->JvgLabel1;
    // after a failure the loading title is still up: the opener's is the one kept then
    if (!FFallida || titulo->text() != kCargando)
        FTitulo = titulo->text();
    titulo->setText(kCargando);
    titulo->repaint();
    // Set before the callbacks and cleared only after both return. An exception from antes or
    // cargar leaves it true and the loading title on show, so the next call does not keep that
    // title as the one to restore.
    FFallida = true;
    antes();
    pantalla->repaint();
    cargar();
    foco->setFocus();
    titulo->setText(FTitulo);
    titulo->repaint();
    FFallida = false;
}

TFrmDocumento::TFrmDocumento(const QString& nombre, const TMarcoPantalla& marco, bool anexos, QWidget* parent)
    : TFrmMarco(nombre, marco, parent)
{
    Panel1 = new QWidget(Cuerpo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* area = new QVBoxLayout(Cuerpo());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(Panel1);
    if (anexos) {
        CrearListaAnexos(this, cbAnexos, Label1);
        connect(cbAnexos, qOverload<int>(&QComboBox::activated), this,
                [this] { veq::RunGuarded([this] { cbAnexosSelect(); }); });
    }
}

void TFrmDocumento::CargarArchivo(const QString& ruta, bool buscarAnexos, const std::function<void()>& cargar,
                                  const std::function<void()>& antes)
{
    FCarga.Cargar(
        this, Panel1,
        [&] {
            // FArchivo must be set before ListarAnexos, which lists the attachments of FArchivo.
            // Capturing by reference holds because Cargar runs this lambda before it returns.
            FArchivo = ruta;
            if (antes)
                antes();
            if (buscarAnexos)
                ListarAnexos();
        },
        cargar);
}

void TFrmDocumento::ListarAnexos()
{
    if (cbAnexos)
        ListarAnexosEn(FArchivo, cbAnexos, Label1);
}

void TFrmDocumento::cbAnexosSelect()
{
    CargarAnexo(RutaAnexo(FArchivo, cbAnexos->currentText()));
}

void TFrmDocumento::Entregar(TFrmMarco* visor, const std::function<void()>& cargar)
{
    // Recorded before showing, so the close button also closes this viewer; as a QPointer it reads
    // null once the viewer is destroyed.
    FVisor = visor;
    MostrarEnVisor(this, visor);
    cargar();
}

void TFrmDocumento::MostrarImagen(const QString& ruta)
{
    Entregar(FrmMostrarImagen, [&] { FrmMostrarImagen->CargarImagen(ruta); });
}

void TFrmDocumento::BotonCerrarClick()
{
    veq::RunGuarded([&] {
        if (FVisor)
            FVisor->Close();
        Close();
    });
}

void TFrmDocumento::CargarObjeto(veq::TOleContainer* contenedor, const QString& ruta, bool mostrar)
{
    contenedor->CreateObjectFromFile(ruta);
    if (mostrar)
        contenedor->DoVerb(-1);
    // Reached only when creating the object, and showing it if asked, did not throw, so
    // CerrarObjeto destroys only an object that was made.
    FDocumentoCargado = true;
}

void TFrmDocumento::CerrarObjeto(veq::TOleContainer* contenedor)
{
    if (FDocumentoCargado)
        contenedor->DestroyObject();
    FDocumentoCargado = false;
}

void TFrmDocumento::closeEvent(QCloseEvent* event)
{
    veq::RunGuarded([this] { FormClose(); });
    TFrmMarco::closeEvent(event);
}

bool EsImagen(const QString& extension)
{
    // Only the upper-case extensions match; ".jpg" is not taken as a picture here.
    return extension == QLatin1String(".JPG") || extension == QLatin1String(".BMP");
}

void MostrarEnVisor(TFrmMarco* origen, TFrmMarco* visor)
{
    visor->JvGradient->SetStartColor(origen->JvGradient->StartColor());
    visor->JvGradient->SetEndColor(origen->JvGradient->EndColor());
    visor->JvgLabel1->setText(origen->JvgLabel1->text());
    visor->setParent(origen->parentWidget());
    // The geometry is copied only when the source has a parent, and the viewer then takes its
    // place.
    if (origen->parentWidget())
        visor->setGeometry(origen->geometry());
    visor->Show();
}
