#pragma once
// A heading's label: one line of plain text that, wider than the label, shows
// its start and "…". The text itself stays whole for whoever reads it back.
#include <QLabel>

namespace veq {

class TJvgLabel : public QLabel {
    Q_OBJECT
public:
    explicit TJvgLabel(QWidget* parent = nullptr);
    TJvgLabel(const QString& text, QWidget* parent);

    // What the label shows of its text at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veq
