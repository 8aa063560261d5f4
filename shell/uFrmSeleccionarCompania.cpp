/*
 * Builds the company selection screen. A query over the company entities feeds a client data set
 * that fills a lookup combo, and the Asignar button passes the chosen id, the category and the
 * displayed name to the main window, then closes. CargarCompanias sets the category, narrows the
 * query to that category's code range when the category exists, and reopens the data set before
 * the screen is shown. The event filter recomputes the layout from the body's width on each
 * resize.
 */
#include "shell/uFrmSeleccionarCompania.h"

#include "components/dxButton.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/JvDBLookupCombo.h"
#include "shell/uDataModule.h"
#include "shell/uFrmMain.h"
#include "screens/uVeqStruct.h"

#include <QEvent>
#include <QLabel>

TFrmSeleccionarCompania* FrmSeleccionarCompania = nullptr;

TFrmSeleccionarCompania::TFrmSeleccionarCompania(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmSeleccionarCompania"), TMarcoPantalla(4).ConIcono(), parent)
{
    setWindowTitle(QStringLiteral("Seleccionar Compañía"));
    resize(688, 453);
    JvgLabel1->setText(QStringLiteral("Seleccion de Compañia"));

    // DataModuleVeq must already exist at construction; the default query lists every company by
    // name.
    SQLQuery.SQLConnection = &DataModuleVeq->SQLConnection;
    SQLQuery.SQL << QStringLiteral("select ciaid, entidad from entidadmemorias order by entidad");
    ClientDataSet = new veq::TClientDataSet(this);
    ClientDataSet->setObjectName(QStringLiteral("ClientDataSet"));
    ClientDataSet->Provider = &SQLQuery;

    Label1 = new QLabel(QStringLiteral("Realizar elección"), Cuerpo());
    Label1->setObjectName(QStringLiteral("Label1"));

    JvDBLookupCombo = new veq::TJvDBLookupCombo(Cuerpo());
    JvDBLookupCombo->setObjectName(QStringLiteral("JvDBLookupCombo"));
    JvDBLookupCombo->LookupField = QStringLiteral("CIAID");
    JvDBLookupCombo->LookupDisplay = QStringLiteral("ENTIDAD");
    JvDBLookupCombo->SetDropDownCount(30);
    JvDBLookupCombo->SetLookupSource(ClientDataSet);

    dxButton21 = new veq::TdxButton2(Cuerpo());
    dxButton21->setObjectName(QStringLiteral("dxButton21"));
    dxButton21->SetCaption(QStringLiteral("&Asignar"));
    dxButton21->OnClick = [this] { dxButton21Click(); };

    setTabOrder(JvDBLookupCombo, dxButton21);
    Cuerpo()->installEventFilter(this);
    colocar();
}

TCategorias* TFrmSeleccionarCompania::BuscarCategoria(int32_t Categoria) const
{
    // Reads the categories from the main window's record through FrmMain; an unknown id gives
    // null.
    for (TCategorias* c = FrmMain->FMemorias->Categorias; c; c = c->Siguiente)
        if (c->ID == Categoria)
            return c;
    return nullptr;
}

void TFrmSeleccionarCompania::CargarCompanias(int32_t Categoria)
{
    FCategoria = Categoria;
    TCategorias* c = BuscarCategoria(Categoria);
    // The data set is closed before the SQL changes and reopened after. With no matching category
    // the last query stays: the full list until a category is found.
    ClientDataSet->SetActive(false);
    if (c) {
        SQLQuery.SQL.clear();
        // The bounds are inclusive: CodigoDesde 100 and CodigoHasta 199 list ids 100 to 199.
        SQLQuery.SQL << QStringLiteral("select ciaid, entidad from entidadmemorias where ciaid >= ")
                            + QString::number(c->CodigoDesde) + QStringLiteral(" and ciaid <= ")
                            + QString::number(c->CodigoHasta) + QStringLiteral(" order by entidad");
    }
    ClientDataSet->SetActive(true);
}

void TFrmSeleccionarCompania::dxButton21Click()
{
    const int32_t ciaId = veq::StrToInt(JvDBLookupCombo->KeyValue());
    // The category stored by CargarCompanias goes with the id, and CompaniaValida later compares
    // actions against it.
    FrmMain->AsignarCompania(ciaId, FCategoria, JvDBLookupCombo->DisplayValue());
    Close();
}

void TFrmSeleccionarCompania::colocar()
{
    // design places, relative to the area below the 41-pixel header
    const int ancho = Cuerpo()->width();
    Label1->move(8, 15);
    // The combo starts at 104 and ends 7 pixels from the right edge, never narrower than 100; a
    // 688-wide body gives 577.
    JvDBLookupCombo->setGeometry(104, 11, qMax(100, ancho - 104 - 7), JvDBLookupCombo->sizeHint().height());
    // The button keeps its 89x28 size, right-aligned 7 pixels from the edge; at width 688 its left
    // edge is 592.
    dxButton21->setGeometry(ancho - 7 - 89, 39, 89, 28);
}

bool TFrmSeleccionarCompania::eventFilter(QObject* watched, QEvent* event)
{
    return veq::RunGuarded(false, [&] {
        // Only resizes of the body trigger a relayout, and every event still goes on to the base
        // filter.
        if (watched == Cuerpo() && event->type() == QEvent::Resize)
            colocar();
        return TFrmMarco::eventFilter(watched, event);
    });
}
