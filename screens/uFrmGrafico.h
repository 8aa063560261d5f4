#pragma once
// Pie chart window of a concept's children.
#include <QString>
#include <QWidget>

class TFrmGrafico : public QWidget {
    Q_OBJECT
public:
    explicit TFrmGrafico(QWidget* owner = nullptr);
};

extern TFrmGrafico* FrmGrafico;
