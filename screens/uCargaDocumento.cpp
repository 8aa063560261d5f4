#include "screens/uCargaDocumento.h"

#include "platform/ui/Application.h"
#include "platform/ui/OleContainer.h"
#include "screens/uFrmMarco.h"

#include <QLabel>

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
    FFallida = true;
    antes();
    pantalla->repaint();
    cargar();
    foco->setFocus();
    titulo->setText(FTitulo);
    titulo->repaint();
    FFallida = false;
}

void CargarObjeto(veq::TOleContainer* contenedor, const QString& ruta, bool mostrar, bool& cargado)
{
    contenedor->CreateObjectFromFile(ruta);
    if (mostrar)
        contenedor->DoVerb(-1);
    cargado = true;
}

void CerrarObjeto(veq::TOleContainer* contenedor, bool& cargado)
{
    if (cargado)
        contenedor->DestroyObject();
    cargado = false;
}

void CerrarConVisor(TFrmMarco* pantalla, TFrmMarco* visor)
{
    veq::RunGuarded([&] {
        if (visor)
            visor->Close();
        pantalla->Close();
    });
}
