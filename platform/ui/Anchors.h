#pragma once
// Controls placed at design coordinates in a container and kept there as the
// container resizes: an edge anchored to the right or bottom keeps its distance
// from that edge of the container, as the forms' anchors do.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace veq {

enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TAnclas : public QObject {
public:
    // `diseno` is the container's design size the rectangles refer to.
    TAnclas(QWidget* contenedor, QSize diseno);

    void Colocar(QWidget* control, QRect diseno, unsigned anclas = akLeft | akTop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect diseno;
        unsigned anclas;
    };
    void Ajustar(const Control& c) const;

    QWidget* FContenedor;
    QSize FDiseno;
    std::vector<Control> FControles;
};

} // namespace veq
