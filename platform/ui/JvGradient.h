#pragma once
// A band painted with a two-colour gradient, as the header strip of the screens.
#include <QColor>
#include <QWidget>

namespace veq {

enum class TJvGradientStyle { grHorizontal, grVertical };

class TJvGradient : public QWidget {
    Q_OBJECT
public:
    explicit TJvGradient(QWidget* parent = nullptr);

    QColor StartColor() const { return FStartColor; }
    QColor EndColor() const { return FEndColor; }
    TJvGradientStyle Style() const { return FStyle; }
    void SetStartColor(const QColor& value);
    void SetEndColor(const QColor& value);
    void SetStyle(TJvGradientStyle value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FStartColor = Qt::white;
    QColor FEndColor = Qt::black;
    TJvGradientStyle FStyle = TJvGradientStyle::grHorizontal;
};

} // namespace veq
