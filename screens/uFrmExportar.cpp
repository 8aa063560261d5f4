/*
 * Writes every row of one chosen table to a CSV file, limited to the company in FCiaId when the
 * table has a CIAID column. dxButton21Click checks that a table is selected and a file is named,
 * then normalizes the name. Exportar then probes the columns with a one-row query and counts the
 * rows to size the progress bar. It streams a full select row by row into TArchivoCsv and calls
 * Confirmar only after the last row. The table list comes from kTablas, and TAnclas places the
 * controls from design rectangles.
 */
#include "screens/uFrmExportar.h"

#include "components/AdvGroupBox.h"
#include "components/dxButton.h"
#include "platform/core/CsvFile.h"
#include "platform/core/Trim.h"
#include "platform/ui/Anchors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvFilenameEdit.h"
#include "platform/ui/JvXPProgressBar.h"
#include "screens/uAnfitrion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>

TFrmExportar* FrmExportar = nullptr;

namespace {
// The tables of the database, in the list's order.
const char* const kTablas[] = {"BALANCESGRAL", "CIRCULARES", "CUENTASRAMOS", "DATOSINDICADORES", "ENTIDADMEMORIAS",
                               "FACTIVIDADES", "FINDICADORES", "FRAMOS", "FTIPOJURIDICO", "INDICADORES", "RAMOS",
                               "TOTALES"};
// How often a long export lets the window paint.
constexpr qint64 kPintarCadaMs = 100;
} // namespace

TFrmExportar::TFrmExportar(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmExportar"), TMarcoPantalla(10).ConCierre("dxButton22"), parent)
{
    setWindowTitle(QStringLiteral("Herramienta de exportación"));
    JvgLabel1->setText(QStringLiteral("Exportación"));
    resize(688, 453);

    QWidget* cuerpo = Cuerpo();
    // design places of the form, less the 41-pixel header; the body is the form
    // without the header and the bottom row of the close button
    auto* anclas = new veq::TAnclas(cuerpo, QSize(688, 372));

    Label1 = new QLabel(QStringLiteral("Tablas"), cuerpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    anclas->Colocar(Label1, QRect(16, 7, 150, 14));
    Label2 = new QLabel(QStringLiteral("Nombre del archivo para exportar la tabla seleccionada"), cuerpo);
    Label2->setObjectName(QStringLiteral("Label2"));
    anclas->Colocar(Label2, QRect(176, 7, 400, 14));

    lbTablas = new QListWidget(cuerpo);
    lbTablas->setObjectName(QStringLiteral("lbTablas"));
    lbTablas->setSelectionMode(QAbstractItemView::SingleSelection);
    // Filled in kTablas order; the current row and selection are then cleared, so an export needs
    // an explicit choice.
    for (const char* t : kTablas)
        lbTablas->addItem(QString::fromLatin1(t));
    lbTablas->setCurrentRow(-1);
    lbTablas->clearSelection();
    anclas->Colocar(lbTablas, QRect(8, 23, 153, 345), veq::akLeft | veq::akTop | veq::akBottom);

    JvFilenameEdit = new veq::TJvFilenameEdit(cuerpo);
    JvFilenameEdit->setObjectName(QStringLiteral("JvFilenameEdit"));
    JvFilenameEdit->Filter = QStringLiteral("Archivos csv (*.csv)|*.csv");
    JvFilenameEdit->OnAfterDialog = [this](QString& Name, bool& Action) { JvFilenameEditAfterDialog(Name, Action); };
    anclas->Colocar(JvFilenameEdit, QRect(176, 23, 505, 21), veq::akLeft | veq::akTop | veq::akRight);

    dxButton21 = new veq::TdxButton2(cuerpo);
    dxButton21->setObjectName(QStringLiteral("dxButton21"));
    dxButton21->SetCaption(QStringLiteral("&Exportar"));
    dxButton21->OnClick = [this] { veq::RunGuarded([&] { dxButton21Click(); }); };
    anclas->Colocar(dxButton21, QRect(592, 55, 89, 28), veq::akTop | veq::akRight);

    AdvGroupBox1 = new veq::TAdvGroupBox(cuerpo);
    AdvGroupBox1->setObjectName(QStringLiteral("AdvGroupBox1"));
    AdvGroupBox1->SetCaption(QStringLiteral("Total realizado de la exportación"));
    anclas->Colocar(AdvGroupBox1, QRect(176, 103, 505, 57), veq::akLeft | veq::akTop | veq::akRight);

    JvXPProgressBar1 = new veq::TJvXPProgressBar(AdvGroupBox1);
    JvXPProgressBar1->setObjectName(QStringLiteral("JvXPProgressBar1"));
    // The bar has its own anchoring relative to the group box, so it stretches with the box's
    // width.
    auto* anclasCaja = new veq::TAnclas(AdvGroupBox1, QSize(505, 57));
    anclasCaja->Colocar(JvXPProgressBar1, QRect(10, 15, 487, 34), veq::akLeft | veq::akTop | veq::akRight);

    setTabOrder(lbTablas, JvFilenameEdit);
    setTabOrder(JvFilenameEdit, dxButton21);
    setTabOrder(dxButton21, AdvGroupBox1);
    setTabOrder(AdvGroupBox1, BotonCerrar);
}

// A name picked in the dialog is rewritten by NombreArchivoCsv with the same false argument the
// click uses before exporting.
void TFrmExportar::JvFilenameEditAfterDialog(QString& Name, bool&) { Name = veq::NombreArchivoCsv(Name, false); }

void TFrmExportar::dxButton21Click()
{
    // Null when nothing is selected; single selection leaves at most one item.
    QListWidgetItem* tabla = lbTablas->selectedItems().isEmpty() ? nullptr : lbTablas->selectedItems().first();
    if (!tabla) {
        veq::MessageDlg(QStringLiteral("Debe seleccionar una tabla para realizar la exportación"),
                        veq::TMsgDlgType::mtInformation, veq::mbOK);
        lbTablas->setFocus();
        return;
    }
    // The trimmed text is written back, so a name of only spaces counts as empty.
    JvFilenameEdit->setText(veq::Trim(JvFilenameEdit->text()));
    if (JvFilenameEdit->text().isEmpty()) {
        veq::MessageDlg(QStringLiteral("Debe especificar un archivo para realizar la exportación"),
                        veq::TMsgDlgType::mtInformation, veq::mbOK);
        JvFilenameEdit->setFocus();
        return;
    }
    // the user sees the name actually written
    JvFilenameEdit->setText(veq::NombreArchivoCsv(JvFilenameEdit->text(), false));
    Exportar(tabla->text(), JvFilenameEdit->text());
    veq::MessageDlg(QStringLiteral("Exportación finalizada correctamente"), veq::TMsgDlgType::mtInformation, veq::mbOK);
    // After the success message, the bar returns to 1, its minimum.
    JvXPProgressBar1->SetPosition(1);
    JvXPProgressBar1->Repaint();
}

void TFrmExportar::Exportar(const QString& Tabla, const QString& Ruta)
{
    veq::TSQLConnection& conexion = Conexion();
    // This probe only supplies column names and is released before the count and data queries run.
    auto prueba = conexion.Execute(QStringLiteral("select first 1 * from ") + Tabla);
    veq::TArchivoCsv archivo(Ruta);
    bool conCompania = false;
    for (int i = 0; i < prueba->FieldCount(); ++i) {
        // Names are compared after trimming and upper-casing, so "ciaid " also marks the table as
        // per company.
        if (veq::Trim(prueba->Fields(i).FieldName()).toUpper() == QLatin1String("CIAID")) {
            conCompania = true;
            break;
        }
    }
    prueba.reset();

    // Without a CIAID column the filter is empty and the whole table is exported.
    const QString donde = conCompania ? QStringLiteral(" where CIAID=") + QString::number(FCiaId) : QString();
    auto cuenta = conexion.Execute(QStringLiteral("select count (*) from ") + Tabla + donde);
    JvXPProgressBar1->SetMin(1);
    JvXPProgressBar1->SetMax(cuenta->FieldByName(QStringLiteral("COUNT")).AsInteger());
    JvXPProgressBar1->SetPosition(1);
    cuenta.reset();

    // k starts at 1 and grows after each row, so n rows end at n+1. Example: 25 rows set positions
    // 10 and 20 in the loop and 26 at the end.
    int k = 1;
    QElapsedTimer reloj;
    reloj.start();
    auto datos = conexion.Execute(QStringLiteral("select * from ") + Tabla + donde);
    QStringList fila; // one row's texts, its room reused row after row
    while (!datos->Eof()) {
        fila.clear();
        for (int i = 0; i < datos->FieldCount(); ++i)
            fila << datos->Fields(i).AsString();
        archivo.EscribirFila(fila);
        ++k;
        if (k % 10 == 0) {
            JvXPProgressBar1->SetPosition(k);
            JvXPProgressBar1->Repaint();
        }
        // the windows keep painting; the user's input waits for the end
        if ((k & 0xFF) == 0 && reloj.elapsed() >= kPintarCadaMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            reloj.restart();
        }
        datos->Next();
    }
    JvXPProgressBar1->SetPosition(k);
    JvXPProgressBar1->Repaint();
    // Reached only when every row was read and written; an error thrown earlier skips it.
    archivo.Confirmar();
}
