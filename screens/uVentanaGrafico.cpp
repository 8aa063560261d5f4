/*
 * A dialog that shows one chart under a gradient header holding a title. Below the chart, two
 * check boxes turn the chart's marks and legend on and off, and a button closes the dialog.
 * LlenarConcepto takes the header colours from a given gradient and fills the chart from a tree
 * node's children. It gets each value from the caller's valor function. MostrarConcepto fills the
 * dialog, centres it on the first showing and runs it modally.
 */
#include "screens/uVentanaGrafico.h"

#include "components/dxButton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Chart.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/VentanaModal.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

TFrmVentanaGrafico::TFrmVentanaGrafico(const QString& nombre, veq::TChartKind tipo, QSize cliente, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(nombre);
    // Closing this dialog does not count toward Qt quitting the application when its last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Gráfico"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setSizeGripEnabled(true);
    resize(cliente);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    JvGradient = new veq::TJvGradient(this);
    JvGradient->setObjectName(QStringLiteral("JvGradient"));
    JvGradient->SetStyle(veq::TJvGradientStyle::grVertical);
    JvGradient->setFixedHeight(49);
    layout->addWidget(JvGradient);
    JvgLabel1 = new QLabel(QStringLiteral("Datos por Ramo"), JvGradient);
    JvgLabel1->setObjectName(QStringLiteral("JvgLabel1"));
    QFont titulo(QStringLiteral("Verdana"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    JvgLabel1->setFont(titulo);
    JvgLabel1->setAttribute(Qt::WA_TranslucentBackground);
    JvgLabel1->move(16, 7);
    // Sized to leave 16 pixels on each side. LlenarConcepto later resizes the label to fit its
    // text.
    JvgLabel1->resize(cliente.width() - 32, 32);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    Chart1 = new veq::TChart(tipo, Panel1);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->SetTitleText({QString()});
    panel->addWidget(Chart1);
    layout->addWidget(Panel1, 1);

    auto* pie = new QWidget(this);
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(8, 8, 8, 7);
    auto* cajas = new QVBoxLayout;
    cajas->setSpacing(0);
    JvXPCheckbox1 = new QCheckBox(QStringLiteral("Ver el texto con porcentaje en el gráfico"), pie);
    JvXPCheckbox1->setObjectName(QStringLiteral("JvXPCheckbox1"));
    JvXPCheckbox2 = new QCheckBox(QStringLiteral("Ver cuadro de colores"), pie);
    JvXPCheckbox2->setObjectName(QStringLiteral("JvXPCheckbox2"));
    for (QCheckBox* caja : {JvXPCheckbox1, JvXPCheckbox2}) {
        caja->setChecked(true);
        caja->setProperty("XPStyleControl", true);
        caja->setMinimumSize(217, 17);
        cajas->addWidget(caja);
    }
    fila->addLayout(cajas);
    fila->addStretch(1);
    dxButton21 = new veq::TdxButton2(pie);
    dxButton21->setObjectName(QStringLiteral("dxButton21"));
    dxButton21->SetCaption(QStringLiteral("&Cerrar"));
    dxButton21->SetCancel(true);
    dxButton21->setFixedSize(89, 28);
    fila->addWidget(dxButton21, 0, Qt::AlignBottom);
    layout->addWidget(pie);

    connect(JvXPCheckbox1, &QCheckBox::clicked, this, [this] { veq::RunGuarded([&] { JvXPCheckbox1Click(); }); });
    connect(JvXPCheckbox2, &QCheckBox::clicked, this, [this] { veq::RunGuarded([&] { JvXPCheckbox2Click(); }); });
    dxButton21->OnClick = [this] { dxButton21Click(); };
}

// Each check box acts on the chart only when it is clicked.
void TFrmVentanaGrafico::JvXPCheckbox1Click() { Chart1->SetMarksVisible(JvXPCheckbox1->isChecked()); }

void TFrmVentanaGrafico::JvXPCheckbox2Click() { Chart1->SetLegendVisible(JvXPCheckbox2->isChecked()); }

// close() hides the dialog, which ends its showing.
void TFrmVentanaGrafico::dxButton21Click() { close(); }

void TFrmVentanaGrafico::LlenarConcepto(const QString& caption, const QString& compania, const veq::TJvGradient* origen,
                                        QTreeWidgetItem* nodo, const std::function<double(const QTreeWidgetItem*)>& valor)
{
    setWindowTitle(caption);
    Chart1->Clear();
    Chart1->SetTitleText({});
    if (origen) {
        JvGradient->SetStartColor(origen->StartColor());
        JvGradient->SetEndColor(origen->EndColor());
    }
    JvgLabel1->setText(compania);
    JvgLabel1->adjustSize();
    // With a null node the chart stays empty, but the title and colours are already set.
    if (!nodo)
        return;
    // A node without children becomes the chart's single value.
    if (nodo->childCount() == 0) {
        Chart1->Add(valor(nodo), nodo->text(0));
        return;
    }
    // Only direct children count. Example: "Total" with children "A" and "B" gives two values,
    // valor(A) labelled "A" and valor(B) labelled "B".
    for (int i = 0; i < nodo->childCount(); ++i)
        Chart1->Add(valor(nodo->child(i)), nodo->child(i)->text(0));
}

void TFrmVentanaGrafico::MostrarConcepto(const QString& caption, const QString& compania, const veq::TJvGradient* origen,
                                         QTreeWidgetItem* nodo, const std::function<double(const QTreeWidgetItem*)>& valor)
{
    LlenarConcepto(caption, compania, origen, nodo, valor);
    // Only the first showing is centred, so later showings keep any place the user moved the
    // dialog to. Example: for an available area of 1920 by 1040 at (0, 0) and a 600 by 400 dialog,
    // the centres are (959, 519) and (299, 199), so the dialog moves to (660, 320).
    if (!FCentrada) {
        // Without a primary screen the dialog is not moved, yet it is still marked as centred.
        if (QScreen* pantalla = QGuiApplication::primaryScreen())
            move(pantalla->availableGeometry().center() - rect().center());
        FCentrada = true;
    }
    setWindowModality(Qt::ApplicationModal);
    // The owner of the modal showing is the window that holds the source gradient, or else the
    // dialog's parent.
    veq::EjecutarModal(*this, origen ? origen->window() : parentWidget());
}
