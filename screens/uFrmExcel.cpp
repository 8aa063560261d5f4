#include "screens/uFrmExcel.h"

#include "platform/core/Conversor.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/OleContainer.h"

#include <QFileInfo>
#include <QPrinter>
#include <QToolButton>

TFrmExcel* FrmExcel = nullptr;

TFrmExcel::TFrmExcel(QWidget* parent)
    : TFrmDocumento(QStringLiteral("FrmExcel"), TMarcoPantalla(1).ConImpresion().ConCierre("dxButton21"), false,
                    parent)
{
    // no layout inside: the container takes the object's own size and the
    // panel cuts it at its edges
    OleContainer1 = new veq::TOleContainer(Panel1);
    OleContainer1->setObjectName(QStringLiteral("OleContainer1"));
    OleContainer1->SetAutoActivate(veq::TAutoActivate::aaManual);
    OleContainer1->SetSizeMode(veq::TSizeMode::smAutoSize);
    OleContainer1->SetAutoVerbMenu(false);
}

void TFrmExcel::CargarDocumento(const QString& Ruta)
{
    CargarArchivo(
        Ruta, false, [&] { CargarObjeto(OleContainer1, Ruta, false); },
        [&] { SpeedButton2->setVisible(veq::UpperCaseExt(Ruta) == QLatin1String(".XLS")); });
}

void TFrmExcel::SpeedButton2Click()
{
    // only what is on the screen prints: with the container empty (a missing
    // action file) an earlier path would print a document nobody sees
    if (!FDocumentoCargado || FArchivo.isEmpty())
        return;
    // the whole workbook, every sheet, as the office lays it out on pages
    const QString pdf = veq::Conversor().Convertir(FArchivo, veq::TFormatoDoc::Pdf);
    std::unique_ptr<QPrinter> impresora = veq::ImpresoraPredeterminada(QFileInfo(FArchivo).fileName());
    veq::ImprimirPdf(pdf, *impresora);
}

void TFrmExcel::FormClose() { CerrarObjeto(OleContainer1); }
