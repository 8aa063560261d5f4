#pragma once
// Search of the regulator's circulars by topic or text.
#include <QString>
#include <QWidget>

class TFrmCirculares : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCirculares(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmCirculares* FrmCirculares;
