#pragma once
// Drawing of a widget suspended while the bracket lives: the widget redraws
// once, when it closes, also when the work inside fails halfway.
#include <QWidget>

namespace veq {

class TActualizacion {
public:
    explicit TActualizacion(QWidget* widget) : FWidget(widget) { FWidget->setUpdatesEnabled(false); }
    ~TActualizacion() { FWidget->setUpdatesEnabled(true); }
    TActualizacion(const TActualizacion&) = delete;
    TActualizacion& operator=(const TActualizacion&) = delete;

private:
    QWidget* FWidget;
};

} // namespace veq
