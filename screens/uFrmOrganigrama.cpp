#include "screens/uFrmOrganigrama.h"

#include "platform/ui/Colors.h"
#include "platform/ui/JvGradient.h"

TFrmOrganigrama* FrmOrganigrama = nullptr;

TFrmOrganigrama::TFrmOrganigrama(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmOrganigrama"), TMarcoPantalla(13).ConIcono().ConCierre("dxbtnCerrar"), parent)
{
    JvGradient->setObjectName(QStringLiteral("JvGradient1"));
}

void TFrmOrganigrama::SetAspecto(TAspecto Aspecto)
{
    JvGradient->SetStartColor(veq::ToQColor(Aspecto.BotonDesde));
    JvGradient->SetEndColor(veq::ToQColor(Aspecto.BotonHasta));
}

void TFrmOrganigrama::MostrarOrganigrama(TOrganigramaApp* Primero) {}
