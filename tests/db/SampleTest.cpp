// The sample deployment's database holds what its README promises the screens.
#include "platform/core/Paths.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace veq;

namespace {

class SampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test::UseDeployedDriver();
        module = new TDataModuleVeq;
        ASSERT_TRUE(module->Conectar(ProgramFolder() + "Datos"));
    }
    static void TearDownTestSuite() { delete module; }
    static int Number(const QString& sql) { return module->SQLConnection.Execute(sql)->Fields(0).AsInteger(); }
    static inline TDataModuleVeq* module = nullptr;
};

TEST_F(SampleTest, CountsTheScreensRelyOn)
{
    struct Case {
        const char* what;
        const char* sql;
        int min, max;
    } cases[] = {
        {"insurers", "select count(*) from entidadmemorias where ciaid between 1 and 499", 80, 499},
        {"reinsurers", "select count(*) from entidadmemorias where ciaid between 500 and 699", 20, 200},
        {"work-risk insurers", "select count(*) from entidadmemorias where ciaid between 700 and 899", 15, 200},
        {"no other ids", "select count(*) from entidadmemorias where ciaid < 1 or ciaid > 899", 0, 0},
        {"with representative", "select count(*) from entidadmemorias where nombrerepresentante is not null", 20, 100},
        {"without, joined", "select count(*) from entidadmemorias e inner join factividades on factividades.actividad = e.ACTIVIDAD "
                            "inner join ftipojuridico on ftipojuridico.tipojuridico = e.TIPOJURID where nombrerepresentante is null", 80, 200},
        {"fewest balance rows", "select min(n) from (select count(*) as n from balancesgral group by ciaid)", 150, 1000},
        {"deepest level", "select max(nivel) from balancesgral", 4, 9},
        {"EDRK1 rows", "select count(*) from balancesgral where trim(nuevacta) = 'EDRK1'", 100, 1000},
        {"totals never EDRK1", "select count(*) from totales where trim(cuenta) = 'EDRK1'", 0, 0},
        {"lines", "select count(*) from framos", 10, 30},
        {"zero-total lines", "select count(*) from (select ciaid, ramoid from ramos group by ciaid, ramoid having sum(valor) = 0)", 5, 10000},
        {"indicator groups", "select count(*) from DATOSINDICADORES", 5, 5},
        {"smallest group", "select min(n) from (select count(*) as n from findicadores group by indicadorID)", 4, 12},
        {"largest group", "select max(n) from (select count(*) as n from findicadores group by indicadorID)", 4, 12},
        {"circulars", "select count(*) from circulares", 200, 1000},
        {"dated 1995-2026", "select count(*) from circulares where (fechacircular < '1995-01-01' or fechacircular > '2026-12-31 23:59:59') "
                            "and fechacircular <> '1899-12-30'", 0, 0},
        {"resolution 0", "select count(*) from circulares where trim(resolucion) = '0'", 10, 100},
        {"dated 1899-12-30", "select count(*) from circulares where fechacircular = '1899-12-30'", 1, 10},
        {"documents of no circular", "select count(*) from documentos where documento not similar to '[0-9]%'", 1, 20},
    };
    for (const Case& c : cases) {
        const int n = Number(c.sql);
        EXPECT_GE(n, c.min) << c.what;
        EXPECT_LE(n, c.max) << c.what;
    }
}

TEST_F(SampleTest, ScreenStatementsRunOnIt)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto sum = module->SQLConnection.Execute("select sum(valor) from ramos where ciaid= 1 and ramoid= 3");
    EXPECT_NE(sum->FieldByName("SUM").AsFloat(), 0.0);
    auto ind = module->SQLConnection.Execute("select INDICADOR1, INDICADOR2, INDICADOR3, INDICADOR4 from indicadores  where ciaid=1 AND IndicadorID=4");
    EXPECT_FALSE(ind->Eof());
    auto circ = module->SQLConnection.Execute("select * from circulares where TEMABUSQUEDA like '%SEGURO%' order by circular");
    EXPECT_GT(circ->RecordCount(), 5);
    auto docs = module->SQLConnection.Execute("select documento from documentos where CONTENIDO like '%RESERVAS TECNICAS%' order by documento");
    EXPECT_FALSE(docs->Eof());
    auto names = module->SQLConnection.Execute("select ciaid, entidad from entidadmemorias where ciaid >= 500 and ciaid <= 699 order by entidad");
    EXPECT_TRUE(names->FieldByName("ENTIDAD").AsString().contains(QStringLiteral("Re")));
    QLocale::setDefault(QLocale::system());
}

} // namespace
