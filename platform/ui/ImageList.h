#pragma once
// Image lists and actions that carry an image index, for the components that
// show an icon from a list (the push button through its action, the group box).
#include <QAction>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <vector>

namespace veq {

// A list of equally sized images; Change is emitted whenever the images change.
class TCustomImageList : public QObject {
    Q_OBJECT
public:
    explicit TCustomImageList(int width = 16, int height = 16, QObject* parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Images of another size are scaled to the list's size. Returns the index.
    int Add(const QImage& image);
    void Replace(int index, const QImage& image);
    void Delete(int index);
    void Clear();
    // The image at index, or a null image when index is out of range.
    QImage GetBitmap(int index) const;

signals:
    void Change();

private:
    QImage Fit(const QImage& image) const;

    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
};

// The list an action belongs to; it supplies the actions' images.
class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject* parent = nullptr);

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

private:
    QPointer<TCustomImageList> FImages;
};

// An action with an image index into its action list's images.
class TCustomAction : public QAction {
    Q_OBJECT
public:
    explicit TCustomAction(TActionList* list, const QString& caption = QString(), QObject* parent = nullptr);

    TActionList* ActionList() const { return FActionList; }
    int ImageIndex() const { return FImageIndex; }
    // Emits ImageIndexChanged, then QAction::changed, when the index differs.
    void SetImageIndex(int index);

signals:
    void ImageIndexChanged(int index);

private:
    QPointer<TActionList> FActionList;
    int FImageIndex = -1;
};

} // namespace veq
