// The general data screen on a real database: which query runs, what each
// field shows, which panels stand, and what is left alone when nothing is found.
#include "CompaniaFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/StaticText.h"
#include "screens/uFrmDatosGenerales.h"

using namespace veq;

namespace {

// The statement expected when the first query finds a representative: plain columns of
// entidadmemorias with no joins, the company id appended as text, as in kP + "502".
const QString kP = QStringLiteral(
    "select  e.CIAID, e.ENTIDAD, e.NOMBRECIA, e.DOMICILIO, e.CP, e.LOCALIDAD, e.CASAMATRIZ, e.NOMBREREPRESENTANTE, "
    "e.NUMERO, e.TELEFONOS, e.FAX, e.ANO, e.TRIMESTRE from entidadmemorias e where e.ciaid= ");
// The statement expected when no representative is found. Its two inner joins mean that a company
// whose activity is missing from factividades gets no row, which is case 103 in
// NothingFoundWarnsAndChangesNothing.
const QString kJ = QStringLiteral(
    "select  e.CIAID, e.ENTIDAD, e.NOMBRECIA, e.DOMICILIO, factividades.descripcion as DescripcionActividad, "
    "ftipojuridico.descripcion as DescripcionTipoJuridico, e.CP, e.LOCALIDAD, e.CASAMATRIZ, e.NOMBREREPRESENTANTE, "
    "e.NUMERO, e.TELEFONOS, e.FAX, e.ANO, e.TRIMESTRE from entidadmemorias e inner join factividades on "
    "factividades.actividad = e.ACTIVIDAD inner join ftipojuridico on ftipojuridico.tipojuridico = e.TIPOJURID "
    "where e.ciaid= ");
// Issued first on every MostrarDatos call. Whether kP or kJ follows depends on its result, and
// when it finds no row nothing else runs (cases 999 and -1).
const QString kPrimera = QStringLiteral("select  NOMBREREPRESENTANTE from entidadmemorias where ciaid= ");
const QString kNoEncontrada =
    QStringLiteral("La información pedida de la entidad seleccionada no pudo ser encontrada");

class DatosGenerales : public CompaniaFixture {
protected:
    // The screen lives inside the main window's application panel and starts hidden. Only
    // MostrarDatos shows it, so isVisible on the screen tells whether a call succeeded.
    void SetUp() override
    {
        CompaniaFixture::SetUp();
        pantalla = std::make_unique<TFrmDatosGenerales>(main->PanelAplicacion);
        pantalla->hide();
        // The main window is shown so that the visibility checks on the screen's children reflect
        // their own state rather than a hidden top-level window.
        main->resize(1000, 700);
        main->show();
    }
    void TearDown() override
    {
        // The screen is destroyed before the fixture's teardown, while the panel it was created in
        // still stands.
        pantalla.reset();
        CompaniaFixture::TearDown();
    }
    // Returns the fifteen static texts in a fixed order: code, entity, company, head office,
    // representative, number, address, postal code, locality, phones, fax, activity, legal type,
    // quarter, year. Every expected list in these tests follows that order.
    QStringList Campos() const
    {
        QStringList out;
        for (TStaticText* s : {pantalla->stCodigo, pantalla->stEntidad, pantalla->stCompania, pantalla->stCasaMatriz,
                               pantalla->stRepresentante, pantalla->stNumero, pantalla->stDomicilio,
                               pantalla->stCodPostal, pantalla->stLocalidad, pantalla->stTelefonos, pantalla->stFax,
                               pantalla->stActividad, pantalla->stTipoJuridico, pantalla->stTrimestre, pantalla->stAno})
            out << s->text();
        return out;
    }
    QStringList Mostrar(int32_t ciaId)
    {
        // The recorder exists only around this one call, so the returned list holds just the
        // statements that MostrarDatos issued.
        SQLStatementRecorder sql;
        pantalla->MostrarDatos(ciaId);
        return sql.statements;
    }
    std::unique_ptr<TFrmDatosGenerales> pantalla;
};

} // namespace

TEST_F(DatosGenerales, WithoutARepresentativeActivityAndLegalTypeShowAndTheRepresentativePanelGoes)
{
    // Company 101 has no representative, so the representative query is followed by the joined
    // query.
    EXPECT_EQ(Mostrar(101), QStringList({kPrimera + "101", kJ + "101"}));
    EXPECT_TRUE(mensajes.messages.empty());
    EXPECT_TRUE(pantalla->isVisible());
    EXPECT_EQ(Campos(), QStringList({"101", QString::fromUtf8("La Previsora del Sur Compañía de Seguros S.A."),
                                     "La Previsora", "", "", "", "Av. Corrientes 1234", "C1043AAB", "Buenos Aires",
                                     "4321-0000", "4321-0001", "Seguros generales", QString::fromUtf8("Sociedad anónima"),
                                     "3", "2025"}));
    // With no representative, its panel is hidden and the activity panel takes its turn.
    EXPECT_FALSE(pantalla->PanelRepresentante->isVisible());
    EXPECT_TRUE(pantalla->PanelActividad->isVisible());
    // The address panel moves up under the entity's.
    EXPECT_EQ(pantalla->PanelDomicilio->y(), pantalla->PanelEntidad->geometry().bottom() + 1);
    EXPECT_EQ(pantalla->PanelActividad->y(), pantalla->PanelDomicilio->geometry().bottom() + 1);
    // The hidden pairs are filled, never shown.
    EXPECT_FALSE(pantalla->stCodigo->isVisible());
    EXPECT_FALSE(pantalla->stCompania->isVisible());
    // Anchored fields follow the form's right edge.
    EXPECT_GT(pantalla->stEntidad->width(), 434);
    EXPECT_EQ(pantalla->stEntidad->geometry().right(), pantalla->Cuerpo()->width() - 9);
}

TEST_F(DatosGenerales, WithARepresentativeTheActivityPanelGoesAndKeepsItsOldTexts)
{
    Mostrar(101);
    // Company 502 has a representative, so the unjoined kP follows. It fills only the first eleven
    // fields, up to fax.
    EXPECT_EQ(Mostrar(502), QStringList({kPrimera + "502", kP + "502"}));
    EXPECT_TRUE(pantalla->isVisible());
    const QStringList c = Campos();
    EXPECT_EQ(c.mid(0, 11), QStringList({"502", QString::fromUtf8("Reaseguradora Atlántica S.A."),
                                         QString::fromUtf8("Atlántica"), "Londres, Reino Unido",
                                         QString::fromUtf8("Juan Pérez"), QString::fromUtf8("Inscripción N° 9"),
                                         QString::fromUtf8("San Martín 50"), "2000", "Rosario", "0341-400000", ""}));
    // Unseen, the activity fields keep the first company's.
    EXPECT_EQ(c.mid(11), QStringList({"Seguros generales", QString::fromUtf8("Sociedad anónima"), "2", "2024"}));
    EXPECT_TRUE(pantalla->PanelRepresentante->isVisible());
    EXPECT_FALSE(pantalla->PanelActividad->isVisible());
    // The address panel now sits directly under the representative panel instead of the entity
    // panel.
    EXPECT_EQ(pantalla->PanelDomicilio->y(), pantalla->PanelRepresentante->geometry().bottom() + 1);
    // The head office and representative fields end at the same right edge as the anchored entity
    // field.
    EXPECT_EQ(pantalla->stCasaMatriz->geometry().right(), pantalla->stEntidad->geometry().right());
    EXPECT_EQ(pantalla->stRepresentante->geometry().right(), pantalla->stEntidad->geometry().right());
}

TEST_F(DatosGenerales, NothingFoundWarnsAndChangesNothing)
{
    Mostrar(101);
    // These are the texts of company 101, which every failing case must leave untouched.
    const QStringList antes = Campos();
    // The screen is hidden first so the test can check that a failed lookup does not show it
    // again.
    pantalla->Close();
    const struct {
        int32_t cia;
        QStringList sql;
    } casos[] = {
        {103, {kPrimera + "103", kJ + "103"}}, // activity missing from its table
        {999, {kPrimera + "999"}},             // no row at all
        {-1, {kPrimera + "-1"}},
    };
    for (const auto& c : casos) {
        // Messages are cleared on each pass, so "exactly one" is checked per case.
        mensajes.clear();
        // For 103 both statements run and the join finds nothing; for 999 and -1 the first query
        // already returns no row.
        EXPECT_EQ(Mostrar(c.cia), c.sql) << c.cia;
        ASSERT_EQ(mensajes.messages.size(), 1u) << c.cia;
        EXPECT_EQ(mensajes.messages[0].text, kNoEncontrada);
        EXPECT_EQ(mensajes.messages[0].kind, TMsgDlgType::mtWarning);
        EXPECT_EQ(mensajes.messages[0].buttons, unsigned(mbOK));
        // The screen stays hidden after the warning.
        EXPECT_FALSE(pantalla->isVisible()) << c.cia;
        EXPECT_EQ(Campos(), antes) << c.cia;
    }
}

TEST_F(DatosGenerales, NullColumnsShowEmpty)
{
    Mostrar(101);
    // Company 104 takes the joined path. NULL columns show as empty text, and the activity panel
    // stays visible even with NULL descriptions.
    Mostrar(104); // no representative; descriptions NULL too
    EXPECT_TRUE(mensajes.messages.empty());
    EXPECT_EQ(Campos(), QStringList({"104", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(pantalla->PanelActividad->isVisible());
    // Company 105 has only a representative, so the kP path runs with every other column NULL.
    Mostrar(105); // a representative and nothing else
    EXPECT_EQ(Campos(), QStringList({"105", "", "", "", "Ana Ruiz", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(pantalla->PanelRepresentante->isVisible());
    EXPECT_TRUE(mensajes.messages.empty());
}

TEST_F(DatosGenerales, AQueryFailingAtTheServerReachesTheErrorDialog)
{
    Mostrar(101);
    pantalla->Close();
    // The texts are taken after Close, from company 101, so the comparison at the end covers the
    // failing call alone.
    const QStringList antes = Campos();
    UsarRoto();
    // A false return from RunGuarded, together with one mtError message, is what this test
    // requires when the query fails at the server.
    EXPECT_FALSE(RunGuarded([&] { pantalla->MostrarDatos(101); }));
    ASSERT_EQ(mensajes.messages.size(), 1u);
    EXPECT_EQ(mensajes.messages[0].kind, TMsgDlgType::mtError);
    // NOMBRECIA is read by kP and kJ but not by kPrimera, so the error comes from the second
    // statement.
    EXPECT_TRUE(mensajes.messages[0].text.contains("NOMBRECIA")) << mensajes.messages[0].text.toStdString();
    EXPECT_FALSE(pantalla->isVisible());
    EXPECT_EQ(Campos(), antes);
}
