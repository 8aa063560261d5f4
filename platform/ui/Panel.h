#pragma once
// A panel with a lowered inner bevel whose child widgets fill it, as controls
// aligned to the client area do.
#include <QFrame>

namespace veq {

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillChildren();
};

} // namespace veq
