#include "platform/ui/ImageList.h"

namespace veq {

int TImageList::Add(const QImage& image)
{
    QImage fitted = image;
    if (fitted.size() != QSize(FWidth, FHeight))
        fitted = fitted.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.push_back(QPixmap::fromImage(fitted));
    return int(FImages.size()) - 1;
}

QPixmap TImageList::Pixmap(int index) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    return FImages[size_t(index)];
}

QIcon TImageList::Icon(int index) const
{
    const QPixmap p = Pixmap(index);
    if (p.isNull())
        return QIcon();
    QIcon icon;
    // The same picture when selected: no highlighted variant.
    icon.addPixmap(p, QIcon::Normal);
    icon.addPixmap(p, QIcon::Selected);
    return icon;
}

} // namespace veq
