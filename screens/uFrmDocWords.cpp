/*
 * Shows .DOC and .XLS files in an embedded-document container that fills Panel1, and images
 * through the base screen's image display. CargarDocumento chooses the route by upper-cased
 * extension, handing CargarArchivo the loading step as a callback; FormClose closes the
 * container's object.
 */
#include "screens/uFrmDocWords.h"

#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/OleContainer.h"

#include <QVBoxLayout>

TFrmDocWords* FrmDocWords = nullptr;

TFrmDocWords::TFrmDocWords(QWidget* parent)
    : TFrmDocumento(QStringLiteral("FrmDocWords"), TMarcoPantalla(12).ConCierre("dxButton21"), true, parent)
{
    BotonCerrar->SetTabStop(false);
    OleContainer1 = new veq::TOleContainer(Panel1);
    OleContainer1->setObjectName(QStringLiteral("OleContainer1"));
    OleContainer1->SetAutoActivate(veq::TAutoActivate::aaDoubleClick);
    OleContainer1->SetSizeMode(veq::TSizeMode::smClip);
    auto* ole = new QVBoxLayout(Panel1);
    ole->setContentsMargins(0, 0, 0, 0);
    ole->addWidget(OleContainer1);
}

void TFrmDocWords::CargarDocumento(const QString& Ruta, bool BuscarAnexos)
{
    const QString ext = veq::UpperCaseExt(Ruta);
    // Comparing the upper-cased extension makes a.doc and a.DOC take the same route.
    if (ext == QLatin1String(".DOC") || ext == QLatin1String(".XLS"))
        // a Word document opens for viewing at once; a workbook shows its
        // picture until it is double-clicked
        CargarArchivo(Ruta, BuscarAnexos, [&] { CargarObjeto(OleContainer1, Ruta, ext == QLatin1String(".DOC")); });
    else if (EsImagen(ext))
        MostrarImagen(Ruta);
    // any other file is not shown here
}

void TFrmDocWords::FormClose() { CerrarObjeto(OleContainer1); }
