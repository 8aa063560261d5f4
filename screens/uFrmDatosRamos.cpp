/*
 * Shows a company's figures by line of business, holding each tree node's value as a
 * heap-allocated double. MostrarDatos stores the company, clears the tree, value list and outlook
 * bar, and adds one button per line whose summed value is non-zero. A button click records the
 * line's name and id, and MostrarRamo fills the concept tree from the ramos table in ORDEN order.
 * The detach button makes a parentless instance, registers it in gCopias and loads the same
 * company there; LiberarCopias deletes those copies.
 */
#include "screens/uFrmDatosRamos.h"

#include "platform/sql/SQLConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvGradient.h"
#include "platform/ui/JvOutlookBar.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "screens/uVentanaGrafico.h"
#include "screens/uAnfitrion.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

TFrmDatosRamos* FrmDatosRamos = nullptr;

namespace {

// Every detached copy, in creation order; they are deleted only in LiberarCopias.
std::vector<TFrmDatosRamos*> gCopias;

// The detach button's glyph: a window lifted off another.
QIcon IconoSeparar()
{
    // Painted at run time on a transparent 32x32 pixmap: the second window is drawn over the
    // first, shifted 7 pixels right and 9 down.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    const auto ventana = [&](const QRect& r, const QColor& barra) {
        g.setPen(QColor(0x40, 0x40, 0x40));
        g.setBrush(Qt::white);
        g.drawRect(r);
        // The title bar fills 5 pixel rows just inside the window's border.
        g.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, 5), barra);
    };
    ventana(QRect(3, 3, 19, 16), QColor(0x90, 0x90, 0x90));
    ventana(QRect(10, 12, 19, 16), QColor(0x1F, 0x5F, 0xB4));
    return QIcon(p);
}

} // namespace

// The base receives Valor and a deleter of double, which must match the new double made in
// CargarNivel for every node.
TFrmDatosRamos::TFrmDatosRamos(QWidget* parent)
    : TPantallaConceptos(QStringLiteral("FrmDatosRamos"), TMarcoPantalla(7).ConIcono().ConImpresion(), Valor,
                         [](void* dato) { delete static_cast<double*>(dato); }, parent)
{
    setWindowTitle(QStringLiteral("Datos por Ramo"));
    JvgLabel1->setText(QStringLiteral("Datos por Ramo"));
    resize(615, 467);

    SpeedButton = new QToolButton(JvGradient);
    SpeedButton->setObjectName(QStringLiteral("SpeedButton"));
    SpeedButton->setAutoRaise(true);
    SpeedButton->setFixedSize(49, 36);
    SpeedButton->setIcon(IconoSeparar());
    SpeedButton->setIconSize(QSize(32, 32));
    SpeedButton->setToolTip(QStringLiteral("Separar esta ventana"));
    connect(SpeedButton, &QToolButton::clicked, this, [this] { veq::RunGuarded([&] { SpeedButtonClick(); }); });
    // left of the print button, which stands left of the help icon
    ColocarBotonCabecera(SpeedButton);

    auto* columna = new QVBoxLayout(Cuerpo());
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    columna->addLayout(fila, 1);

    JvOutlookBar1 = new veq::TJvOutlookBar(Cuerpo());
    JvOutlookBar1->setObjectName(QStringLiteral("JvOutlookBar1"));
    JvOutlookBar1->setFixedWidth(209);
    JvOutlookBar1->SetButtonSize(veq::olbsLarge);
    JvOutlookBar1->ThemedBackground = false;
    veq::TJvOutlookBarPage* pagina = JvOutlookBar1->AddPage();
    pagina->SetCaption(QStringLiteral("Ramos"));
    pagina->SetFont(font(), Qt::white);
    fila->addWidget(JvOutlookBar1);

    JvOutlookSplitter1 = new veq::TJvOutlookSplitter(Cuerpo());
    JvOutlookSplitter1->setObjectName(QStringLiteral("JvOutlookSplitter1"));
    JvOutlookSplitter1->SetControl(JvOutlookBar1);
    JvOutlookSplitter1->SetStyleManager(Anfitrion().EstiloPanel());
    fila->addWidget(JvOutlookSplitter1);

    auto* vista = new QWidget(Cuerpo());
    fila->addWidget(vista, 1);
    JvOutlookSplitter2 = CrearVista(vista, 193, 9, "JvOutlookSplitter2");

    StatusBar1 = new QStatusBar(Cuerpo());
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    // Hidden on the menu's instance; SpeedButtonClick shows it only on copies.
    StatusBar1->setVisible(false);
    columna->addWidget(StatusBar1);
}

// Reads the double that CargarNivel's factory hung on the node.
double TFrmDatosRamos::Valor(const QTreeWidgetItem* nodo) { return *static_cast<double*>(veq::TTreeView::Data(nodo)); }

const std::vector<TFrmDatosRamos*>& TFrmDatosRamos::Copias() { return gCopias; }

// The list is swapped out first, so gCopias is already empty while the copies are being deleted.
void TFrmDatosRamos::LiberarCopias()
{
    std::vector<TFrmDatosRamos*> copias;
    copias.swap(gCopias);
    for (TFrmDatosRamos* copia : copias)
        delete copia;
}

void TFrmDatosRamos::MostrarDatos(int32_t CiaId)
{
    FCiaId = CiaId;
    FCompania = Anfitrion().NombreCompania();
    std::unique_ptr<veq::TSQLResultSet> ramos =
        Conexion().Execute(QStringLiteral("select ramo, nombre from framos order by ramo"));
    // With no lines, the error is shown and the screen closed before anything is cleared, so the
    // earlier tree and buttons are left as they were.
    if (ramos->Eof()) {
        veq::MessageDlg(QStringLiteral("No hay información de los ramos para la aplicación"), veq::TMsgDlgType::mtError,
                        veq::mbOK, this);
        Close();
        return;
    }
    VaciarArbol();
    lvValores->clear();
    veq::TJvOutlookBarButtons& botones = JvOutlookBar1->Page(0)->Buttons();
    botones.Clear();
    veq::TField& ramo = ramos->FieldByName(QStringLiteral("RAMO"));
    veq::TField& nombre = ramos->FieldByName(QStringLiteral("NOMBRE"));
    // The ramo and nombre fields are fetched once and read after each Next, giving the current
    // row. Each line costs one more query: lines with totals 120, 0 and 45 yield two buttons.
    for (; !ramos->Eof(); ramos->Next()) {
        const double total = TotalRamo(FCiaId, ramo.AsInteger());
        if (total == 0)
            continue;
        veq::TJvOutlookBarButton* boton = botones.Add();
        boton->SetCaption(nombre.AsString());
        // Tag carries the line id that RamoClick reads back.
        boton->Tag = ramo.AsInteger();
        boton->OnClick = [this](QObject* sender) { RamoClick(sender); };
    }
}

// Returns the single aggregate row's SUM column for this company and line.
double TFrmDatosRamos::TotalRamo(int32_t CiaId, int32_t RamoId)
{
    std::unique_ptr<veq::TSQLResultSet> suma = Conexion().Execute(
        QStringLiteral("select sum(valor) from ramos where ciaid= ") + QString::number(CiaId)
        + QStringLiteral(" and ramoid= ") + QString::number(RamoId));
    return suma->FieldByName(QStringLiteral("SUM")).AsFloat();
}

// The static cast relies on RamoClick being wired only to the buttons added in MostrarDatos. The
// title becomes FTitulo, " : " and the line's name.
void TFrmDatosRamos::RamoClick(QObject* Sender)
{
    auto* boton = static_cast<veq::TJvOutlookBarButton*>(Sender);
    FRamo = boton->Caption();
    JvgLabel1->setText(FTitulo + QStringLiteral(" : ") + FRamo);
    FRamoId = boton->Tag;
    MostrarRamo(FRamoId);
}

// Columns are adjusted even when the line has no rows; in that case the previous tree stays on
// screen.
void TFrmDatosRamos::MostrarRamo(int32_t RamoId)
{
    AjustarColumnas();
    std::unique_ptr<veq::TSQLResultSet> filas = Conexion().Execute(
        QStringLiteral("select ORDEN, NIVEL, CONCEPTO, VALOR from  ramos where ciaid= ") + QString::number(FCiaId)
        + QStringLiteral(" and ramoid= ") + QString::number(RamoId) + QStringLiteral(" order by orden"));
    if (filas->Eof())
        return;
    VaciarArbol();
    CargarNivel(nullptr, *filas);
}

// The factory makes one heap double per node from its value; the constructor's deleter frees it
// and Valor reads it.
void TFrmDatosRamos::CargarNivel(QTreeWidgetItem* Padre, veq::TSQLResultSet& Filas)
{
    ::CargarNivel(Arbol([](int32_t, double valor) -> void* { return new double(valor); }), Padre, Filas);
}

void TFrmDatosRamos::Graficar1Click() { Graficar(FrmGrafico); }

void TFrmDatosRamos::Grficodebarras1Click() { Graficar(FrmGraficoBarras); }

// For a line named X the caption starts "RAMOS - X - (", followed by the company stored in
// FCompania.
void TFrmDatosRamos::Graficar(TFrmVentanaGrafico* ventana)
{
    // the same caption for the pie and the bars
    GraficarSeleccionado(ventana, QStringLiteral("RAMOS - ") + FRamo + QStringLiteral(" - ("), FCompania);
}

// Having no parent, the copy is a top-level window; it takes this screen's gradient colours,
// FTitulo and header text, and its window title gains the company name.
void TFrmDatosRamos::SpeedButtonClick()
{
    auto* copia = new TFrmDatosRamos(nullptr);
    gCopias.push_back(copia);
    copia->JvGradient->SetStartColor(JvGradient->StartColor());
    copia->JvGradient->SetEndColor(JvGradient->EndColor());
    copia->FTitulo = FTitulo;
    copia->JvgLabel1->setText(JvgLabel1->text());
    copia->setWindowTitle(copia->windowTitle() + TituloCompania(FCompania));
    // a sizeable window of its own, above the others, centred on the desktop
    copia->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        copia->move(pantalla->availableGeometry().center() - copia->rect().center());
    copia->StatusBar1->setVisible(true);
    copia->Show();
    // MostrarDatos runs after Show and resets FCompania to the host's current company, so the next
    // line restores this screen's company. No line is chosen in the copy and its FRamoId stays 0
    // until a button is clicked.
    copia->MostrarDatos(FCiaId);
    copia->FCompania = FCompania; // this screen's company, also after another was selected
    copia->AjustarColumnas();
}

// The host prints report 8 with the company and line ids; FRamoId is 0 before any line is clicked.
void TFrmDatosRamos::SpeedButton2Click() { Anfitrion().ImprimirReporte({8, this, {FCiaId, FRamoId}}); }
