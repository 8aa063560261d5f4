/*
 * Shows one picture file in the frame's body, stretched over the area at first. A check box in the
 * bottom row turns the stretching on and off. CargarImagen reads the file through
 * LoadPictureByExtension, which picks a loader from the file's extension. While the file loads,
 * the header title reads "Cargando...".
 */
#include "screens/uFrmMostrarImagen.h"

#include "platform/core/Conversor.h"
#include "platform/core/Paths.h"
#include "platform/core/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmMostrarImagen* FrmMostrarImagen = nullptr;

QImage veq::LoadPictureByExtension(const QString& path)
{
    // The comparisons below expect the dot and capital letters, as in ".JPG".
    const QString ext = UpperCaseExt(path);
    if (ext == QLatin1String(".BMP") || ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG"))
        return LoadPictureFile(path);
    if (ext == QLatin1String(".ICO"))
        return LoadIconFile(path, 32);
    if (ext == QLatin1String(".WMF") || ext == QLatin1String(".EMF"))
        return LoadPictureFile(Conversor().Convertir(path, TFormatoDoc::Png));
    // The message uses the suffix as QFileInfo gives it, without the dot and in its own case:
    // "logo.gif" gives "(.gif)".
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(path).suffix()));
}

TFrmMostrarImagen::TFrmMostrarImagen(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmMostrarImagen"), TMarcoPantalla(2).ConIcono().ConCierre("dxbtnCerrar"), parent)
{
    Image = new veq::TImage(Cuerpo());
    Image->setObjectName(QStringLiteral("Image"));
    // Stretching starts on, to match the check box, which starts checked.
    Image->SetStretch(true);
    auto* area = new QVBoxLayout(Cuerpo());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(Image);

    Pie()->setObjectName(QStringLiteral("Panel1"));
    JvXPCheckbox1 = new QCheckBox(QStringLiteral("Ajustar imagen a la pantalla"), Pie());
    JvXPCheckbox1->setObjectName(QStringLiteral("JvXPCheckbox1"));
    JvXPCheckbox1->setChecked(true);
    // Index 0 puts the check box at the left of the bottom row, ahead of the close button the
    // frame placed there.
    PieLayout()->insertWidget(0, JvXPCheckbox1);
    connect(JvXPCheckbox1, &QCheckBox::clicked, this, [this] { veq::RunGuarded([this] { JvXPCheckbox1Click(); }); });
}

void TFrmMostrarImagen::CargarImagen(const QString& Ruta)
{
    // The current title is kept so that it can be put back once the picture is set.
    const QString titulo = JvgLabel1->text();
    JvgLabel1->setText(QStringLiteral("Cargando..."));
    // repaint() paints at once, so "Cargando..." is on screen before the load blocks.
    repaint();
    Image->SetPicture(QPixmap::fromImage(veq::LoadPictureByExtension(Ruta)));
    JvgLabel1->setText(titulo);
}

void TFrmMostrarImagen::JvXPCheckbox1Click() { Image->SetStretch(JvXPCheckbox1->isChecked()); }
