/*
 * Shows one group of the company's indicators at a time. SetCiaId stores the company and fills the
 * outlook bar with one button per DATOSINDICADORES row, each button's Tag holding the group id. A
 * click passes that Tag to MostrarIndicador, which lists the group's names from findicadores. It
 * then fills the second column from the company's indicadores row, whose INDICADOR1..INDICADORn
 * columns match the names by position. FIndicadorId keeps the last group shown for the print
 * report.
 */
#include "screens/uFrmIndicadores.h"

#include "platform/report/ReportFormat.h"
#include "platform/ui/Actualizacion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "screens/uAnfitrion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

TFrmIndicadores* FrmIndicadores = nullptr;

namespace {

// Fixed width of the value column; MostrarIndicador gives the name column the rest.
constexpr int AnchoValor = 120;

} // namespace

TFrmIndicadores::TFrmIndicadores(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmIndicadores"), TMarcoPantalla(8).ConIcono().ConImpresion().ConCierre("dxButton21"), parent)
{
    setWindowTitle(QStringLiteral("Indicadores"));
    JvgLabel1->setText(QStringLiteral("Indicadores"));

    auto* fila = new QHBoxLayout(Cuerpo());
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);

    JvOutlookBar1 = new veq::TJvOutlookBar(Cuerpo());
    JvOutlookBar1->setObjectName(QStringLiteral("JvOutlookBar1"));
    JvOutlookBar1->setFixedWidth(145);
    JvOutlookBar1->SetButtonSize(veq::olbsLarge);
    JvOutlookBar1->ThemedBackground = false;
    veq::TJvOutlookBarPage* pagina = JvOutlookBar1->AddPage();
    pagina->SetCaption(QStringLiteral("Indicadores"));
    pagina->SetFont(font(), Qt::white);
    fila->addWidget(JvOutlookBar1);

    JvOutlookSplitter1 = new veq::TJvOutlookSplitter(Cuerpo());
    JvOutlookSplitter1->setObjectName(QStringLiteral("JvOutlookSplitter1"));
    JvOutlookSplitter1->SetColors(QColor(0xC6, 0xC3, 0xC6), QColor(0x8C, 0x8E, 0x8C));
    JvOutlookSplitter1->SetControl(JvOutlookBar1);
    JvOutlookSplitter1->SetStyleManager(Anfitrion().EstiloPanel());
    fila->addWidget(JvOutlookSplitter1);

    Panel1 = new QWidget(Cuerpo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    fila->addWidget(Panel1, 1);
    auto* columna = new QVBoxLayout(Panel1);
    columna->setContentsMargins(7, 8, 8, 0);
    columna->setSpacing(4);

    lblIndicador = new QLabel(QStringLiteral("Indicador"), Panel1);
    lblIndicador->setObjectName(QStringLiteral("lblIndicador"));
    QFont titulo(QStringLiteral("Verdana"));
    titulo.setPixelSize(19);
    titulo.setBold(true);
    lblIndicador->setFont(titulo);
    lblIndicador->setIndent(1);
    columna->addWidget(lblIndicador);

    lvIndicadores = new QTreeWidget(Panel1);
    lvIndicadores->setObjectName(QStringLiteral("lvIndicadores"));
    lvIndicadores->setColumnCount(2);
    lvIndicadores->setHeaderLabels({QStringLiteral("Indicador"), QStringLiteral("Valor")});
    lvIndicadores->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvIndicadores->header()->setSectionsClickable(false);
    lvIndicadores->header()->setSectionsMovable(false);
    lvIndicadores->header()->setStretchLastSection(false);
    lvIndicadores->setRootIsDecorated(false);
    lvIndicadores->setItemsExpandable(false);
    lvIndicadores->setUniformRowHeights(true);
    lvIndicadores->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvIndicadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvIndicadores->setColumnWidth(0, 100);
    lvIndicadores->setColumnWidth(1, AnchoValor);
    columna->addWidget(lvIndicadores, 1);
}

void TFrmIndicadores::SetCiaId(int32_t CiaId)
{
    FCiaId = CiaId;
    CargarIndicadores();
}

void TFrmIndicadores::CargarIndicadores()
{
    veq::TJvOutlookBarPage* pagina = JvOutlookBar1->Page(0);
    // Built once per run, at the first opening that finds groups.
    if (pagina->Buttons().Count() > 0)
        return;
    // Each group row becomes a button whose Tag is INDICADORID, the key MostrarIndicador queries
    // with.
    auto grupos = Conexion().Execute(QStringLiteral("select * from DATOSINDICADORES order by INDICADORID"));
    for (; !grupos->Eof(); grupos->Next()) {
        veq::TJvOutlookBarButton* boton = pagina->Buttons().Add();
        boton->Tag = grupos->FieldByName(QStringLiteral("INDICADORID")).AsInteger();
        boton->SetCaption(grupos->FieldByName(QStringLiteral("DESCRIPCION")).AsString());
        boton->OnClick = [this](QObject* sender) { OutLookBarButtonClick(sender); };
    }
}

void TFrmIndicadores::OutLookBarButtonClick(QObject* Sender)
{
    MostrarIndicador(static_cast<veq::TJvOutlookBarButton*>(Sender)->Tag);
}

void TFrmIndicadores::MostrarIndicador(int32_t Id)
{
    FIndicadorId = Id;
    // Example: a list 500 wide with a 120-wide value column gets a 360-wide name column, leaving
    // 20 pixels spare.
    lvIndicadores->setColumnWidth(0, lvIndicadores->width() - lvIndicadores->columnWidth(1) - 20);
    veq::TSQLConnection& conexion = Conexion();
    const QString grupo = QString::number(Id);
    auto nombres =
        conexion.Execute(QStringLiteral("select TIPOINDICADOR, INDICADOR from findicadores where indicadorID = ") + grupo);
    // An unknown group leaves the list and heading as they were.
    if (nombres->Eof()) {
        veq::MessageDlg(QStringLiteral("No hay información para el indicador seleccionado"), veq::TMsgDlgType::mtError,
                        veq::mbOK, this);
        return;
    }
    // Held in an optional so it can end before the warning; otherwise it ends when the method
    // returns.
    std::optional<veq::TActualizacion> actualizacion(std::in_place, lvIndicadores);
    lvIndicadores->clear();
    lblIndicador->setText(nombres->FieldByName(QStringLiteral("TIPOINDICADOR")).AsString());
    const int n = nombres->RecordCount();
    // Bounded by both RecordCount and Eof, so no more rows are created than were actually read.
    for (int k = 0; k < n && !nombres->Eof(); ++k, nombres->Next()) {
        auto* fila = new QTreeWidgetItem(lvIndicadores);
        fila->setText(0, nombres->FieldByName(QStringLiteral("INDICADOR")).AsString());
        fila->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    nombres.reset();

    // Example: 3 names give "select INDICADOR1, INDICADOR2, INDICADOR3", and name row k takes
    // column INDICADOR(k+1).
    QStringList columnas;
    for (int k = 1; k <= n; ++k)
        columnas << QStringLiteral("INDICADOR") + QString::number(k);
    // A row with fewer value columns than the group has names fails here, at
    // the server: the list keeps the names, and the bracket still closes.
    auto valores = conexion.Execute(QStringLiteral("select ") + columnas.join(QStringLiteral(", "))
                                    + QStringLiteral(" from indicadores  where ciaid=") + QString::number(FCiaId)
                                    + QStringLiteral(" AND IndicadorID=") + grupo);
    if (valores->Eof()) {
        // the list shows what its heading says while the warning is up
        actualizacion.reset();
        veq::MessageDlg(QStringLiteral("No hay información de los indicadores seleccionados para la compañía seleccionada."),
                        veq::TMsgDlgType::mtWarning, veq::mbOK, this);
        Close();
        return;
    }
    // Only the first values row is used, bounded by the name count and the column count. Example:
    // 1234.5 shows as "1,234.50".
    for (int k = 0; k < n && k < valores->FieldCount(); ++k)
        if (QTreeWidgetItem* fila = lvIndicadores->topLevelItem(k))
            fila->setText(1, veq::FormatNumber(valores->Fields(k).AsFloat(), QStringLiteral("#,##0.00")));
}

// Report 9 gets the company and group; the group stays 0 until one is shown.
void TFrmIndicadores::SpeedButton2Click() { Anfitrion().ImprimirReporte({9, this, {FCiaId, FIndicadorId}}); }
