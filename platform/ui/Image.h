#pragma once
// A picture on a form: shown at its own size (AutoSize) or stretched over the
// control (Stretch), optionally clickable. A control placed by its parent's
// layout keeps the layout's geometry whatever AutoSize says.
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace veq {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Raises EFOpenError when the file cannot be opened (missing, a folder)
    // and EInvalidGraphic when it holds no picture we can read.
    void LoadFromFile(const QString& path);
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return FPicture; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Aligned() const;
    void applyAutoSize();

    QPixmap FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FTransparent = false;
};

} // namespace veq
