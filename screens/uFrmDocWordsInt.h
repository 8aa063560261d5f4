#pragma once
// Word documents shown as text, with their attachments.
#include <QString>
#include <QWidget>

class TFrmDocWordsInt : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDocWordsInt(QWidget* owner = nullptr);

    QString FAyuda; // help text, read once at creation

private:
    void FormCreate();
};

extern TFrmDocWordsInt* FrmDocWordsInt;
