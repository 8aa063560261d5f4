#include "screens/uFrmEstadosContables.h"

#include "platform/core/Trim.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uArbolNiveles.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"
#include "screens/uAnfitrion.h"

#include <QAction>
#include <QLabel>
#include <QCursor>
#include <QMenu>
#include <QTreeWidgetItem>

TFrmEstadosContables* FrmEstadosContables = nullptr;

namespace {
double ValorConcepto(const QTreeWidgetItem* nodo) { return TFrmEstadosContables::Nodo(nodo)->Valor; }
} // namespace

TFrmEstadosContables::TFrmEstadosContables(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmEstadosContables"), TMarcoPantalla(6).ConIcono().ConImpresion(), parent)
{
    setWindowTitle(QStringLiteral("Estados contables"));
    JvgLabel1->setText(QStringLiteral("Estados contables"));
    const TVistaConceptos v = CrearVistaConceptos(Cuerpo(), 177, 7, "JvOutlookSplitter1");
    Panel1 = v.Panel1;
    Panel2 = v.Panel2;
    Label1 = v.Label1;
    tvConcetos = v.tvConcetos;
    JvOutlookSplitter1 = v.Splitter;
    Panel3 = v.Panel3;
    Label2 = v.Label2;
    lvValores = v.lvValores;
    PopupMenu1 = v.PopupMenu1;
    Graficar1 = v.Graficar1;
    N1 = v.N1;
    Grficodebarras1 = v.Grficodebarras1;

    tvConcetos->OnClick = [this](QObject*) { tvConcetosClick(); };
    tvConcetos->OnContextPopup = [this](QObject*, const QPoint& p) { tvConcetosContextPopup(p); };
    connect(Graficar1, &QAction::triggered, this, [this] { veq::RunGuarded([&] { Graficar1Click(); }); });
    connect(Grficodebarras1, &QAction::triggered, this, [this] { veq::RunGuarded([&] { Grficodebarras1Click(); }); });
}

TFrmEstadosContables::~TFrmEstadosContables()
{
    if (tvConcetos->topLevelItemCount() > 0)
        LiberarDatos(tvConcetos->topLevelItem(0));
}

TNodoConcepto* TFrmEstadosContables::Nodo(const QTreeWidgetItem* nodo)
{
    return static_cast<TNodoConcepto*>(veq::TTreeView::Data(nodo));
}

void TFrmEstadosContables::AjustarColumnas() { AjustarColumnasValores(lvValores); }

void TFrmEstadosContables::MostrarDatos(int32_t CiaId, bool EsBalance)
{
    FEsBalance = EsBalance;
    lvValores->clear();
    AjustarColumnas();
    const QString tabla = EsBalance ? QStringLiteral("balancesgral") : QStringLiteral("cuentasramos");
    const QString sql = QStringLiteral("select NUEVACTA, ORDEN, NIVEL, CONCEPTO, VALOR from  ") + tabla
        + QStringLiteral(" where ciaid= ") + QString::number(CiaId) + QStringLiteral(" order by orden");
    std::unique_ptr<veq::TSQLResultSet> filas = Conexion().Execute(sql);
    FCiaId = CiaId;
    if (filas->Eof()) {
        veq::MessageDlg(EsBalance ? QStringLiteral("La compañía seleccionada no contiene información de sus estados contables")
                                  : QStringLiteral("La compañía seleccionada no contiene información de sus cuentas por ramo"),
                        veq::TMsgDlgType::mtWarning, veq::mbOK);
        Close();
        return;
    }
    LiberarDatos(tvConcetos->topLevelItemCount() > 0 ? tvConcetos->topLevelItem(0) : nullptr);
    tvConcetos->clear();
    CargarNivel(nullptr, *filas);
}

TArbolNiveles TFrmEstadosContables::Parametros(veq::TField* cuenta)
{
    TArbolNiveles arbol;
    arbol.Arbol = tvConcetos;
    arbol.NuevoDato = [](int32_t nivel, double valor) -> void* { return new TNodoConcepto{nivel, valor}; };
    arbol.AlEmpezarNivel = [this] { AjustarColumnas(); };
    if (cuenta)
        arbol.AlAgregar = [this, cuenta](QTreeWidgetItem* nodo, veq::TSQLResultSet&) {
            if (veq::Trim(cuenta->AsString()) == QLatin1String("EDRK1"))
                CargarTotales(nodo);
        };
    return arbol;
}

void TFrmEstadosContables::CargarNivel(QTreeWidgetItem* Padre, veq::TSQLResultSet& Filas)
{
    ::CargarNivel(Parametros(&Filas.FieldByName(QStringLiteral("NUEVACTA"))), Padre, Filas);
}

void TFrmEstadosContables::CargarTotales(QTreeWidgetItem* Nodo)
{
    const QString sql = QStringLiteral("select CUENTA as NUEVACTA, ORDEN, NIVEL, CONCEPTO, VALOR  from totales where ciaid= ")
        + QString::number(FCiaId) + QStringLiteral(" order by orden");
    std::unique_ptr<veq::TSQLResultSet> filas = Conexion().Execute(sql);
    // Rows read from totales are never expanded themselves: an "EDRK1" among
    // them would call for the same totals inside their own expansion, forever.
    ::CargarNivel(Parametros(nullptr), Nodo, *filas);
}

void TFrmEstadosContables::LiberarDatos(QTreeWidgetItem* Nodo)
{
    LiberarNodos(Nodo, [](void* dato) { delete static_cast<TNodoConcepto*>(dato); });
}

void TFrmEstadosContables::tvConcetosClick()
{
    if (tvConcetos->Selected())
        MostrarValores();
}

void TFrmEstadosContables::MostrarValores()
{
    QTreeWidgetItem* nodo = tvConcetos->Selected();
    const TNodoConcepto* dato = Nodo(nodo);
    const QString primero = dato->Nivel == 1 && dato->Valor == 0 ? QString() : FormatoValor(dato->Valor);
    LlenarValores(lvValores, nodo, primero, ValorConcepto);
}

void TFrmEstadosContables::AgregarHijos(const QString& Prefijo, QTreeWidgetItem* Nodo)
{
    AgregarFilasHijos(lvValores, Prefijo, Nodo, ValorConcepto);
}

void TFrmEstadosContables::tvConcetosContextPopup(const QPoint&)
{
    if (tvConcetos->Selected())
        PopupMenu1->popup(QCursor::pos());
}

void TFrmEstadosContables::Graficar1Click()
{
    QTreeWidgetItem* nodo = tvConcetos->Selected();
    if (!nodo)
        return;
    FrmGrafico->MostrarConcepto(QStringLiteral("ESTADOS CONTABLES (") + nodo->text(0) + QLatin1Char(')'),
                                NombreCompaniaActiva(), JvGradient, nodo, ValorConcepto);
}

void TFrmEstadosContables::Grficodebarras1Click()
{
    QTreeWidgetItem* nodo = tvConcetos->Selected();
    if (!nodo)
        return;
    const QString caption = (FEsBalance ? QStringLiteral("ESTADOS CONTABLES (") : QStringLiteral("CUENTAS POR RAMO ("))
        + nodo->text(0) + QLatin1Char(')');
    FrmGraficoBarras->MostrarConcepto(caption, NombreCompaniaActiva(), JvGradient, nodo, ValorConcepto);
}

void TFrmEstadosContables::SpeedButton2Click() { Anfitrion().ImprimirReporte({FEsBalance ? 7 : 10, this}); }
