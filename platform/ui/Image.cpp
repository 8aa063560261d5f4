/*
 * Shows one pixmap, which SetPicture or LoadFromFile replaces. Each change of picture or AutoSize
 * goes through applyAutoSize, which resizes the widget to the picture only when AutoSize is on, a
 * picture is set and the widget is outside its parent's layout. Painting reads FPicture and
 * FStretch on every repaint.
 */
#include "platform/ui/Image.h"

#include "platform/core/Picture.h"
#include "platform/ui/Application.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLayout>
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

namespace {

// Searches the layout, and depth first every layout nested in it, for the widget.
bool InLayout(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && InLayout(item->layout(), widget)))
            return true;
    }
    return false;
}

} // namespace

// A control aligned by its parent's layout (alClient and the like) keeps the
// place the layout gives it: auto-sizing cannot move or shrink it.
bool TImage::Aligned() const
{
    const QWidget* parent = parentWidget();
    return parent && parent->layout() && InLayout(parent->layout(), this);
}

void TImage::applyAutoSize()
{
    // Turning AutoSize off, or clearing the picture, leaves the current size as it is.
    if (FAutoSize && !FPicture.isNull() && !Aligned())
        resize(FPicture.size());
}

void TImage::paintEvent(QPaintEvent*)
{
    RunGuarded([&] {
        if (FPicture.isNull())
            return;
        QPainter p(this);
        // Stretch fills the whole rect and ignores the picture's aspect. Otherwise the picture
        // sits at the top left at its own size and is clipped by the widget.
        if (FStretch)
            p.drawPixmap(rect(), FPicture);
        else
            p.drawPixmap(0, 0, FPicture);
    });
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    // The one place every picture's OnClick is run from.
    RunGuarded([&] {
        // Only a left-button release inside the widget's rect runs OnClick; the base handler runs
        // afterwards in every case.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
            OnClick();
        QWidget::mouseReleaseEvent(event);
    });
}

} // namespace veq
