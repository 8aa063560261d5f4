#pragma once
// A fixed-size text field with a sunken border, read only: what the forms use
// to show a value beside its caption.
#include <QLabel>

namespace veq {

class TStaticText : public QLabel {
    Q_OBJECT
public:
    // At (left, top), width x 17, text left- or right-justified.
    TStaticText(QWidget* parent, const QString& name, int left, int top, int width, bool rightJustify = false);
};

} // namespace veq
