#include "screens/uFrmDocWords.h"

#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/OleContainer.h"
#include "screens/uFrmDocWordsInt.h"
#include "screens/uFrmMostrarImagen.h"
#include "screens/uListaAnexos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TFrmDocWords* FrmDocWords = nullptr;

TFrmDocWords::TFrmDocWords(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDocWords"), TMarcoPantalla(12).ConCierre("dxButton21"), parent)
{
    BotonCerrar->SetTabStop(false);
    Panel1 = new QWidget(Cuerpo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* area = new QVBoxLayout(Cuerpo());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(Panel1);
    OleContainer1 = new veq::TOleContainer(Panel1);
    OleContainer1->setObjectName(QStringLiteral("OleContainer1"));
    OleContainer1->SetAutoActivate(veq::TAutoActivate::aaDoubleClick);
    OleContainer1->SetSizeMode(veq::TSizeMode::smClip);
    auto* ole = new QVBoxLayout(Panel1);
    ole->setContentsMargins(0, 0, 0, 0);
    ole->addWidget(OleContainer1);

    CrearListaAnexos(this, cbAnexos, Label1);
    connect(cbAnexos, qOverload<int>(&QComboBox::activated), this,
            [this] { veq::RunGuarded([this] { cbAnexosSelect(); }); });
}

void TFrmDocWords::CargarDocumento(const QString& Ruta, bool BuscarAnexos)
{
    const QString ext = veq::UpperCaseExt(Ruta);
    if (ext == QLatin1String(".DOC") || ext == QLatin1String(".XLS")) {
        FCarga.Cargar(
            this, Panel1,
            [&] {
                FArchivo = Ruta;
                if (BuscarAnexos)
                    ListarAnexos();
            },
            // a Word document opens for viewing at once; a workbook shows its
            // picture until it is double-clicked
            [&] { CargarObjeto(OleContainer1, Ruta, ext == QLatin1String(".DOC"), FDocumentoCargado); });
    } else if (ext == QLatin1String(".JPG") || ext == QLatin1String(".BMP")) {
        FVisorImagen = FrmMostrarImagen;
        MostrarEnVisor(this, FrmMostrarImagen);
        FrmMostrarImagen->CargarImagen(Ruta);
    }
    // any other file is not shown here
}

void TFrmDocWords::ListarAnexos() { ListarAnexosEn(FArchivo, cbAnexos, Label1); }

void TFrmDocWords::cbAnexosSelect()
{
    CargarDocumento(RutaAnexo(FArchivo, cbAnexos->currentText()), false);
}

void TFrmDocWords::BotonCerrarClick()
{
    CerrarConVisor(this, FVisorImagen);
}

void TFrmDocWords::FormClose()
{
    CerrarObjeto(OleContainer1, FDocumentoCargado);
}

void TFrmDocWords::closeEvent(QCloseEvent* event)
{
    veq::RunGuarded([this] { FormClose(); });
    TFrmMarco::closeEvent(event);
}
