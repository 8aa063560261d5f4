#pragma once
// A list of equally sized images addressed by index, shared by the controls
// that show icons from it.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <vector>

namespace veq {

class TImageList {
public:
    explicit TImageList(int width = 16, int height = 16) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    // Images of another size are scaled to the list's. Returns the new index.
    int Add(const QImage& image);
    // A null pixmap for an index out of range (-1 included).
    QPixmap Pixmap(int index) const;
    QIcon Icon(int index) const;
    void Clear() { FImages.clear(); }

private:
    int FWidth;
    int FHeight;
    std::vector<QPixmap> FImages;
};

} // namespace veq
