#pragma once
// A flat progress bar: a frame and a filled part whose width follows Position
// between Min and Max. It repaints only when the filled width changes, so that
// setting the position for every few rows of a long export costs no drawing.
#include <QColor>
#include <QWidget>

namespace veq {

class TJvXPProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit TJvXPProgressBar(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    // Max is raised to Min when smaller, Position held within Min..Max.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    // Draws at once when the filled width differs from the one on screen.
    void Repaint();

    // Width in pixels of the filled part for the current values.
    int AnchoLleno() const;
    // How many times the bar has been drawn (for the repaint economy's tests).
    int Pintadas() const { return FPintadas; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Cambio();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FAnchoPintado = -1;
    int FPintadas = 0;
};

} // namespace veq
