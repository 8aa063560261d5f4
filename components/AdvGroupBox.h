#pragma once
// A group box that can show an icon from an image list before or after its
// caption and draw its frame with rounded corners. It draws itself, under
// whatever Qt style the program runs, the way the box looks on the classic
// Windows desktop: the caption at x 8 on the box colour, cut into a two-tone
// frame whose top line lies at half the caption's height.
#include "platform/ui/ImageList.h"
#include "components/StoreChanged.h"

#include <QGroupBox>
#include <QPointer>

namespace veq {

enum TIconPlace { ipLeft, ipRight };

class TAdvGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TAdvGroupBox(QWidget* parent = nullptr);
    ~TAdvGroupBox() override;

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    // Two-tone (highlight and shadow) frame; a single dark frame when off.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);

    TIconPlace IconPlace() const { return FIconPlace; }
    void SetIconPlace(TIconPlace value);
    // Blanks between icon and caption for ipLeft, pixels for ipRight.
    int IconTextSpace() const { return FIconTextSpace; }
    void SetIconTextSpace(int value);
    // Blanks before the icon.
    int IconMargin() const { return FIconMargin; }
    void SetIconMargin(int value);
    // -1: no icon. Reset to -1 by painting while no image list is set.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);
    bool RoundCorners() const { return FRoundCorners; }
    void SetRoundCorners(bool value);
    // Width and height of the corner ellipse.
    int RoundIndex() const { return FRoundIndex; }
    void SetRoundIndex(int value);

    void ImageListChange();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T>
    void Store(T& field, T value)
    {
        if (StoreChanged(field, value))
            update();
    }

    int FImageIndex = -1;
    QPointer<TCustomImageList> FImages;
    QMetaObject::Connection FChangeLink;
    QMetaObject::Connection FDestroyLink;
    TIconPlace FIconPlace = ipLeft;
    int FIconTextSpace = 2;
    int FIconMargin = 1;
    bool FRoundCorners = false;
    int FRoundIndex = 0;
    bool FCtl3D = true;
};

} // namespace veq
