#include "screens/uFrmOrganigrama.h"

#include "platform/ui/Colors.h"
#include "platform/ui/JvGradient.h"

TFrmOrganigrama* FrmOrganigrama = nullptr;

namespace {
TMarcoPantalla marco()
{
    TMarcoPantalla m;
    m.NumeroAyuda = 13;
    m.IconoCabecera = true;
    m.BotonCerrar = QStringLiteral("dxbtnCerrar");
    return m;
}
} // namespace

TFrmOrganigrama::TFrmOrganigrama(QWidget* parent) : TFrmMarco(QStringLiteral("FrmOrganigrama"), marco(), parent)
{
    JvGradient->setObjectName(QStringLiteral("JvGradient1"));
}

void TFrmOrganigrama::SetAspecto(TAspecto Aspecto)
{
    JvGradient->SetStartColor(veq::ToQColor(Aspecto.BotonDesde));
    JvGradient->SetEndColor(veq::ToQColor(Aspecto.BotonHasta));
}

void TFrmOrganigrama::MostrarOrganigrama(TOrganigramaApp* Primero) {}
