#pragma once
// Bar chart window of a concept's children.
#include <QString>
#include <QWidget>

class TFrmGraficoBarras : public QWidget {
    Q_OBJECT
public:
    explicit TFrmGraficoBarras(QWidget* owner = nullptr);
};

extern TFrmGraficoBarras* FrmGraficoBarras;
