/*
 * Keeps images at one size: Add and Replace pass each image through Fit, and every change to the
 * list emits Change for whatever shows the images. Actions reach the images through their
 * TActionList.
 */
#include "platform/ui/ImageList.h"

namespace veq {

TCustomImageList::TCustomImageList(int width, int height, QObject* parent)
    : QObject(parent), FWidth(width), FHeight(height)
{
}

QImage TCustomImageList::Fit(const QImage& image) const
{
    if (image.isNull() || (image.width() == FWidth && image.height() == FHeight))
        return image;
    // scaled ignores the aspect ratio here: a 32x24 image becomes a stretched 16x16 in a 16x16
    // list.
    return image.scaled(FWidth, FHeight);
}

int TCustomImageList::Add(const QImage& image)
{
    FImages.push_back(Fit(image));
    emit Change();
    return Count() - 1;
}

void TCustomImageList::Replace(int index, const QImage& image)
{
    // An out-of-range index changes nothing and emits no Change.
    if (index < 0 || index >= Count())
        return;
    FImages[size_t(index)] = Fit(image);
    emit Change();
}

void TCustomImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FImages.erase(FImages.begin() + index);
    emit Change();
}

void TCustomImageList::Clear()
{
    FImages.clear();
    // Emits Change even when the list was already empty.
    emit Change();
}

QImage TCustomImageList::GetBitmap(int index) const
{
    if (index < 0 || index >= Count())
        return QImage();
    return FImages[size_t(index)];
}

TActionList::TActionList(QObject* parent) : QObject(parent) {}

void TActionList::SetImages(TCustomImageList* images)
{
    FImages = images;
}

// An action given no parent of its own is owned by its list.
TCustomAction::TCustomAction(TActionList* list, const QString& caption, QObject* parent)
    : QAction(caption, parent ? parent : list), FActionList(list)
{
}

void TCustomAction::SetImageIndex(int index)
{
    if (index == FImageIndex)
        return;
    FImageIndex = index;
    emit ImageIndexChanged(index);
    emit changed();
}

} // namespace veq
