/*
 * Builds a read-only screen of one company's general data and fills it from the entidadmemorias
 * table. The constructor stacks four fixed-height panels in the body's vertical layout, building
 * their labels and fields through NuevoPanel, NuevaEtiqueta and NuevoCampo. Fields made with
 * anclado set are recorded in FAnclados with their right margin, and eventFilter re-widens them
 * whenever their panel is resized. MostrarDatos must run after construction: it picks one of two
 * queries by whether the company has a representative, fills the fields, shows either the
 * representative panel or the activity panel, and only then shows the screen.
 */
#include "screens/uFrmDatosGenerales.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StaticText.h"
#include "screens/uAnfitrion.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

TFrmDatosGenerales* FrmDatosGenerales = nullptr;

namespace {
// The form's width at design: anchored fields keep their distance to its right edge.
constexpr int AnchoDiseno = 578;
} // namespace

TFrmDatosGenerales::TFrmDatosGenerales(QWidget* parent)
    : TFrmMarco(QStringLiteral("FrmDatosGenerales"), TMarcoPantalla(5).ConIcono().ConImpresion().ConCierre("dxButton21"), parent)
{
    setWindowTitle(QStringLiteral("FrmDatosGenerales"));
    JvgLabel1->setText(QStringLiteral("Datos Generales"));

    // NuevoPanel reaches this layout through Cuerpo()->layout(), so it must exist before the first
    // panel; panels then appear top to bottom in the order of the NuevoPanel calls below.
    auto* pila = new QVBoxLayout(Cuerpo());
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);

    PanelEntidad = NuevoPanel("PanelEntidad", 27);
    NuevaEtiqueta(PanelEntidad, "Label2", QStringLiteral("Entidad"), 8, 12);
    // Anchored, so its right margin is stored as 578 - 136 - 434 = 8, and it follows the panel's
    // width instead of keeping 434.
    stEntidad = NuevoCampo(PanelEntidad, "stEntidad", 136, 8, 434, false, true);

    PanelRepresentante = NuevoPanel("PanelRepresentante", 45);
    NuevaEtiqueta(PanelRepresentante, "lblCasaMatriz", QStringLiteral("Casa matriz"), 8, 7);
    stCasaMatriz = NuevoCampo(PanelRepresentante, "stCasaMatriz", 136, 3, 434, false, true);
    NuevaEtiqueta(PanelRepresentante, "lblRepresentante", QStringLiteral("Representante"), 9, 29);
    stRepresentante = NuevoCampo(PanelRepresentante, "stRepresentante", 136, 25, 434, false, true);

    PanelDomicilio = NuevoPanel("PanelDomicilio", 104);
    NuevaEtiqueta(PanelDomicilio, "Label6", QStringLiteral("Domicilio"), 8, 4);
    // Not anchored: it keeps 337 pixels whatever the panel's width.
    stDomicilio = NuevoCampo(PanelDomicilio, "stDomicilio", 136, 0, 337);
    NuevaEtiqueta(PanelDomicilio, "Label7", QStringLiteral("Código Postal"), 8, 26);
    stCodPostal = NuevoCampo(PanelDomicilio, "stCodPostal", 136, 22, 169, true);
    NuevaEtiqueta(PanelDomicilio, "Label8", QStringLiteral("Localidad"), 8, 47);
    stLocalidad = NuevoCampo(PanelDomicilio, "stLocalidad", 136, 43, 337);
    NuevaEtiqueta(PanelDomicilio, "Label9", QStringLiteral("Teléfonos"), 8, 68);
    stTelefonos = NuevoCampo(PanelDomicilio, "stTelefonos", 136, 64, 297);
    NuevaEtiqueta(PanelDomicilio, "Label10", QStringLiteral("Fax"), 8, 89);
    stFax = NuevoCampo(PanelDomicilio, "stFax", 136, 85, 297);

    PanelActividad = NuevoPanel("PanelActividad", 97);
    NuevaEtiqueta(PanelActividad, "Label4", QStringLiteral("Actividad"), 8, 7);
    stActividad = NuevoCampo(PanelActividad, "stActividad", 136, 3, 337);
    NuevaEtiqueta(PanelActividad, "Label5", QStringLiteral("Tipo jurídico"), 8, 29);
    stTipoJuridico = NuevoCampo(PanelActividad, "stTipoJuridico", 136, 25, 337);
    NuevaEtiqueta(PanelActividad, "Label12", QStringLiteral("Trimestre"), 8, 51);
    stTrimestre = NuevoCampo(PanelActividad, "stTrimestre", 136, 47, 45, true);
    NuevaEtiqueta(PanelActividad, "Label11", QStringLiteral("Año"), 8, 73);
    stAno = NuevoCampo(PanelActividad, "stAno", 136, 69, 45, true);
    // Added after the panels, the stretch takes all leftover height, so the panels stay packed at
    // the top at their fixed heights.
    pila->addStretch(1);

    // Filled with the rest and never shown.
    NuevaEtiqueta(Cuerpo(), "Label1", QStringLiteral("Código de compañía"), 8, 300)->hide();
    stCodigo = NuevoCampo(Cuerpo(), "stCodigo", 136, 300, 45, true);
    NuevaEtiqueta(Cuerpo(), "Label3", QStringLiteral("Nombre de la compañía"), 8, 320)->hide();
    stCompania = NuevoCampo(Cuerpo(), "stCompania", 136, 320, 91);
    NuevaEtiqueta(Cuerpo(), "lblNumero", QStringLiteral("Número"), 8, 340)->hide();
    stNumero = NuevoCampo(Cuerpo(), "stNumero", 136, 340, 434);
    // These three fields and their labels are body children outside the layout, at absolute
    // positions; the labels are hidden where they are made, and the fields here, since NuevoCampo
    // never hides anything, yet MostrarDatos still writes all three.
    for (QWidget* oculto : {stCodigo, stCompania, stNumero})
        oculto->hide();
}

// Installing this screen as the panel's event filter is what lets eventFilter see the panel's
// Resize events and stretch the anchored fields inside it.
QWidget* TFrmDatosGenerales::NuevoPanel(const char* nombre, int alto)
{
    auto* panel = new QWidget(Cuerpo());
    panel->setObjectName(QLatin1String(nombre));
    panel->setFixedHeight(alto);
    panel->installEventFilter(this);
    Cuerpo()->layout()->addWidget(panel);
    return panel;
}

// No layout manages the label, so it is moved to absolute coordinates and adjustSize sizes it to
// its text.
QLabel* TFrmDatosGenerales::NuevaEtiqueta(QWidget* parent, const char* nombre, const QString& texto, int left, int top)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(QLatin1String(nombre));
    label->move(left, top);
    label->adjustSize();
    return label;
}

veq::TStaticText* TFrmDatosGenerales::NuevoCampo(QWidget* parent, const char* nombre, int left, int top, int width,
                                                 bool derecha, bool anclado)
{
    auto* campo = new veq::TStaticText(parent, QLatin1String(nombre), left, top, width, derecha);
    if (anclado)
        FAnclados.push_back({campo, AnchoDiseno - left - width});
    return campo;
}

// Nothing is consumed here: on a Resize, each anchored field whose parent is the resized panel is
// re-widened, and every event then still goes to the base filter.
bool TFrmDatosGenerales::eventFilter(QObject* watched, QEvent* event)
{
    return veq::RunGuarded(false, [&] {
        if (event->type() == QEvent::Resize)
            for (auto& [campo, margen] : FAnclados)
                if (campo->parentWidget() == watched)
                    campo->resize(qMax(20, campo->parentWidget()->width() - campo->x() - margen), campo->height());
        return TFrmMarco::eventFilter(watched, event);
    });
}

// Two steps: the first query only tells whether NOMBREREPRESENTANTE is set, then the full row is
// read with the matching query; the company id is appended to the SQL as a number.
void TFrmDatosGenerales::MostrarDatos(int32_t CiaId)
{
    const QString N = QString::number(CiaId);
    veq::TSQLConnection& conexion = Conexion();
    std::unique_ptr<veq::TSQLResultSet> datos;
    bool representante = false;
    {
        auto primera = conexion.Execute(QStringLiteral("select  NOMBREREPRESENTANTE from entidadmemorias where ciaid= ") + N);
        if (!primera->Eof()) {
            representante = !primera->FieldByName(QStringLiteral("NOMBREREPRESENTANTE")).IsNull();
            // With a representative, the row is read without joins; without one, the activity and
            // legal-type descriptions are inner-joined, so a company whose ACTIVIDAD or TIPOJURID
            // has no match returns no row and ends in the warning below.
            datos = conexion.Execute(
                representante
                    ? QStringLiteral("select  e.CIAID, e.ENTIDAD, e.NOMBRECIA, e.DOMICILIO, e.CP, e.LOCALIDAD, e.CASAMATRIZ, "
                                     "e.NOMBREREPRESENTANTE, e.NUMERO, e.TELEFONOS, e.FAX, e.ANO, e.TRIMESTRE from "
                                     "entidadmemorias e where e.ciaid= ") + N
                    : QStringLiteral("select  e.CIAID, e.ENTIDAD, e.NOMBRECIA, e.DOMICILIO, factividades.descripcion as "
                                     "DescripcionActividad, ftipojuridico.descripcion as DescripcionTipoJuridico, e.CP, "
                                     "e.LOCALIDAD, e.CASAMATRIZ, e.NOMBREREPRESENTANTE, e.NUMERO, e.TELEFONOS, e.FAX, e.ANO, "
                                     "e.TRIMESTRE from entidadmemorias e inner join factividades on "
                                     "factividades.actividad = e.ACTIVIDAD inner join ftipojuridico on "
                                     "ftipojuridico.tipojuridico = e.TIPOJURID where e.ciaid= ") + N);
        }
    }
    // Covers both a company absent from the first query, where datos stays empty, and a row
    // dropped by the joins; the screen is closed instead of shown.
    if (!datos || datos->Eof()) {
        veq::MessageDlg(QStringLiteral("La información pedida de la entidad seleccionada no pudo ser encontrada"),
                        veq::TMsgDlgType::mtWarning, veq::mbOK);
        Close();
        return;
    }
    auto campo = [&](const char* nombre) { return datos->FieldByName(QLatin1String(nombre)).AsString(); };
    // Read again from the row actually loaded, so the branch below uses the columns the chosen
    // query selected.
    representante = !datos->FieldByName(QStringLiteral("NOMBREREPRESENTANTE")).IsNull();
    stCodigo->setText(campo("CIAID"));
    stEntidad->setText(campo("ENTIDAD"));
    stCompania->setText(campo("NOMBRECIA"));
    stDomicilio->setText(campo("DOMICILIO"));
    stCodPostal->setText(campo("CP"));
    stLocalidad->setText(campo("LOCALIDAD"));
    stTelefonos->setText(campo("TELEFONOS"));
    stFax->setText(campo("FAX"));
    stTrimestre->setText(campo("TRIMESTRE"));
    stAno->setText(campo("ANO"));
    // The else branch clears the representative fields so a later call for another company leaves
    // none of the previous values; the if branch leaves stActividad and stTipoJuridico as they
    // were, but their panel is hidden.
    if (representante) {
        stCasaMatriz->setText(campo("CASAMATRIZ"));
        stRepresentante->setText(campo("NOMBREREPRESENTANTE"));
        stNumero->setText(campo("NUMERO"));
    } else {
        stActividad->setText(campo("DescripcionActividad"));
        stTipoJuridico->setText(campo("DescripcionTipoJuridico"));
        stCasaMatriz->clear();
        stRepresentante->clear();
        stNumero->clear();
    }
    datos.reset();
    // Exactly one of the two panels is visible, so the screen's height of content depends on the
    // branch taken.
    PanelRepresentante->setVisible(representante);
    PanelActividad->setVisible(!representante);
    Show();
}

// The host prints report 6 with this screen.
void TFrmDatosGenerales::SpeedButton2Click() { Anfitrion().ImprimirReporte({6, this}); }
