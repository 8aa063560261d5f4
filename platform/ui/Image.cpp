#include "platform/ui/Image.h"

#include "platform/core/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace veq {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::LoadFromFile(const QString& path)
{
    SetPicture(QPixmap::fromImage(LoadPictureFile(path)));
}

void TImage::SetPicture(const QPixmap& picture)
{
    FPicture = picture;
    applyAutoSize();
    update();
}

void TImage::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    applyAutoSize();
}

void TImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    update();
}

void TImage::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    setAttribute(Qt::WA_TranslucentBackground, value);
    update();
}

void TImage::applyAutoSize()
{
    if (FAutoSize && !FPicture.isNull())
        resize(FPicture.size());
}

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter p(this);
    if (FStretch)
        p.drawPixmap(rect(), FPicture);
    else
        p.drawPixmap(0, 0, FPicture);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
    QWidget::mouseReleaseEvent(event);
}

} // namespace veq
