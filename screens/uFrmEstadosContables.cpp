/*
 * Shows a company's financial statements or its accounts by line as a concept tree, read from one
 * of two tables chosen by MostrarDatos. The shared CargarNivel routine builds the tree level by
 * level, using the parameters from Parametros. Whenever a row whose NUEVACTA trims to "EDRK1" is
 * added, the company's rows from totales are loaded beneath it. FCiaId, set in MostrarDatos, feeds
 * that later totals query, and FEsBalance picks the bar chart title and the report number.
 */
#include "screens/uFrmEstadosContables.h"

#include "platform/core/Trim.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "screens/uAnfitrion.h"
#include "screens/uFrmGrafico.h"
#include "screens/uFrmGraficoBarras.h"

#include <QLabel>
#include <QTreeWidgetItem>

TFrmEstadosContables* FrmEstadosContables = nullptr;

// The first lambda reads a node's value from its TNodoConcepto; the second deletes a record passed
// as void*, matching the new in Parametros, so each node's record is freed through it.
TFrmEstadosContables::TFrmEstadosContables(QWidget* parent)
    : TPantallaConceptos(
          QStringLiteral("FrmEstadosContables"), TMarcoPantalla(6).ConIcono().ConImpresion(),
          [](const QTreeWidgetItem* nodo) { return Nodo(nodo)->Valor; },
          [](void* dato) { delete static_cast<TNodoConcepto*>(dato); }, parent)
{
    setWindowTitle(QStringLiteral("Estados contables"));
    JvgLabel1->setText(QStringLiteral("Estados contables"));
    JvOutlookSplitter1 = CrearVista(Cuerpo(), 177, 7, "JvOutlookSplitter1");
}

TNodoConcepto* TFrmEstadosContables::Nodo(const QTreeWidgetItem* nodo)
{
    return static_cast<TNodoConcepto*>(veq::TTreeView::Data(nodo));
}

void TFrmEstadosContables::MostrarDatos(int32_t CiaId, bool EsBalance)
{
    FEsBalance = EsBalance;
    lvValores->clear();
    AjustarColumnas();
    const QString tabla = EsBalance ? QStringLiteral("balancesgral") : QStringLiteral("cuentasramos");
    const QString sql = QStringLiteral("select NUEVACTA, ORDEN, NIVEL, CONCEPTO, VALOR from  ") + tabla
        + QStringLiteral(" where ciaid= ") + QString::number(CiaId) + QStringLiteral(" order by orden");
    std::unique_ptr<veq::TSQLResultSet> filas = Conexion().Execute(sql);
    // Stored before the tree is built, because CargarTotales, reached through CargarNivel, reads
    // it for the totals query.
    FCiaId = CiaId;
    // With no rows, the warning names what is missing according to EsBalance, and the screen
    // closes with its existing tree untouched.
    if (filas->Eof()) {
        veq::MessageDlg(EsBalance ? QStringLiteral("La compañía seleccionada no contiene información de sus estados contables")
                                  : QStringLiteral("La compañía seleccionada no contiene información de sus cuentas por ramo"),
                        veq::TMsgDlgType::mtWarning, veq::mbOK);
        Close();
        return;
    }
    // The tree is emptied only once data exists; the top level is loaded with no parent.
    VaciarArbol();
    CargarNivel(nullptr, *filas);
}

TArbolNiveles TFrmEstadosContables::Parametros(veq::TField* cuenta)
{
    // The factory makes one TNodoConcepto per row from that row's level and value.
    TArbolNiveles arbol = Arbol([](int32_t nivel, double valor) -> void* { return new TNodoConcepto{nivel, valor}; });
    // With a null cuenta no AlAgregar hook is set. The hook captures the field, so it reads the
    // NUEVACTA of whichever row the result set is on when the node is added.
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

QString TFrmEstadosContables::ValorPrimeraFila(const QTreeWidgetItem* nodo) const
{
    const TNodoConcepto* dato = Nodo(nodo);
    // Example: a level-1 node worth 0 shows an empty cell, while a level-2 node worth 0 shows 0 as
    // FormatoValor renders it.
    return dato->Nivel == 1 && dato->Valor == 0 ? QString() : FormatoValor(dato->Valor);
}

void TFrmEstadosContables::Graficar1Click()
{
    GraficarSeleccionado(FrmGrafico, QStringLiteral("ESTADOS CONTABLES ("), Anfitrion().NombreCompania());
}

void TFrmEstadosContables::Grficodebarras1Click()
{
    GraficarSeleccionado(FrmGraficoBarras,
                         FEsBalance ? QStringLiteral("ESTADOS CONTABLES (") : QStringLiteral("CUENTAS POR RAMO ("),
                         Anfitrion().NombreCompania());
}

// Report 7 is printed for statements and report 10 for accounts by line, with this screen passed
// along.
void TFrmEstadosContables::SpeedButton2Click() { Anfitrion().ImprimirReporte({FEsBalance ? 7 : 10, this}); }
