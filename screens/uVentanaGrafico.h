#pragma once
// What the pie and the bar chart windows share: the header with the company's
// name, the chart, the two check boxes and the close button, and the filling
// and modal showing that the statements and data-by-line screens ask for.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QTreeWidgetItem;

namespace veq {
class TChart;
class TdxButton2;
class TJvGradient;
enum class TChartKind;
} // namespace veq

class TFrmVentanaGrafico : public QDialog {
    Q_OBJECT
public:
    TFrmVentanaGrafico(const QString& nombre, veq::TChartKind tipo, QSize cliente, QWidget* owner);

    veq::TJvGradient* JvGradient;
    QLabel* JvgLabel1;
    QWidget* Panel1;
    veq::TChart* Chart1;
    QCheckBox* JvXPCheckbox1;
    QCheckBox* JvXPCheckbox2;
    veq::TdxButton2* dxButton21;

    void JvXPCheckbox1Click();
    void JvXPCheckbox2Click();
    void dxButton21Click();

    // Fills the window with the node's direct children (the node itself when it
    // has none), `valor` giving a node's stored value, and shows it modally;
    // header colours from `origen`, the header names `compania`, the company
    // of the screen that charts.
    void MostrarConcepto(const QString& caption, const QString& compania, const veq::TJvGradient* origen,
                         QTreeWidgetItem* nodo, const std::function<double(const QTreeWidgetItem*)>& valor);
    // Fills without showing (MostrarConcepto's steps 1 to 7).
    void LlenarConcepto(const QString& caption, const QString& compania, const veq::TJvGradient* origen,
                        QTreeWidgetItem* nodo, const std::function<double(const QTreeWidgetItem*)>& valor);

private:
    bool FCentrada = false;
};
