#pragma once
// Word documents shown as embedded objects, with their attachments.
#include <QString>
#include <QWidget>

class TFrmDocWords : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDocWords(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmDocWords* FrmDocWords;
