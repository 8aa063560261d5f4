// The company list chain on a real database: the client data set fetching every
// row of its query and the lookup combo that lists one column keyed by another.
#include "platform/core/Exception.h"
#include "platform/sql/ClientDataSet.h"
#include "platform/sql/SQLConnection.h"
#include "platform/ui/JvDBLookupCombo.h"
#include "shell/uDataModule.h"
#include "tests/db/DbFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

namespace {
// The four companies are inserted out of both name and key order, so the listed order can only
// come from the query's order by. The keys 100, 120, 150 and 210 fall into the ranges the reload
// test uses.
const char* kEntidades =
    "create table entidadmemorias (ciaid integer not null, entidad varchar(60));\n"
    "insert into entidadmemorias values (120, 'ACME');\n"
    "insert into entidadmemorias values (150, 'Beta Seguros');\n"
    "insert into entidadmemorias values (210, 'Reaseguros Uno');\n"
    "insert into entidadmemorias values (100, 'Alfa');\n";

class CompaniasLista : public ::testing::Test {
protected:
    // The database is built once for the whole suite and shared by every test, which only swaps
    // the query text. TearDownTestSuite deletes the module before the folder that holds its
    // database file.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        test::BuildDataFdb(dir->path(), {kEntidades});
        modulo = test::ConnectTo(dir->path());
    }
    static void TearDownTestSuite()
    {
        delete modulo;
        delete dir;
    }
    // Chains query to client data set to combo, with the combo showing ENTIDAD and keyed by CIAID.
    // This runs for each test because query, datos and combo are fresh members of each fixture
    // instance.
    void SetUp() override
    {
        query.SQLConnection = &modulo->SQLConnection;
        datos.Provider = &query;
        combo.LookupField = "CIAID";
        combo.LookupDisplay = "ENTIDAD";
        combo.SetLookupSource(&datos);
    }
    void load(const QString& sql)
    {
        // Closing the set before the SQL changes and reopening it makes it fetch again, and the
        // combo's list follows the set.
        datos.SetActive(false);
        query.SQL.clear();
        query.SQL << sql;
        datos.SetActive(true);
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }

    static QTemporaryDir* dir;
    static TDataModuleVeq* modulo;
    TSQLQuery query;
    TClientDataSet datos;
    TJvDBLookupCombo combo;
};
QTemporaryDir* CompaniasLista::dir = nullptr;
TDataModuleVeq* CompaniasLista::modulo = nullptr;
} // namespace

TEST_F(CompaniasLista, ListsEveryRowInQueryOrderAndNothingIsChosenAtFirst)
{
    load("select ciaid, entidad from entidadmemorias order by entidad");
    EXPECT_EQ(datos.RecordCount(), 4);
    // The order is alphabetical by entity, not by key: ACME 120, Alfa 100, Beta Seguros 150,
    // Reaseguros Uno 210.
    EXPECT_EQ(listed(), QStringList({"ACME", "Alfa", "Beta Seguros", "Reaseguros Uno"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.KeyValue(), "");
    EXPECT_EQ(combo.DisplayValue(), "");

    combo.SetKeyValue("150");
    EXPECT_EQ(combo.DisplayValue(), "Beta Seguros");
}

TEST_F(CompaniasLista, AReloadKeepsTheChoiceOnlyWhileItsRowIsListed)
{
    load("select ciaid, entidad from entidadmemorias order by entidad");
    combo.SetKeyValue("120");
    // Key 120 lies inside 100 to 199, so ACME stays listed and the choice survives the reload.
    load("select ciaid, entidad from entidadmemorias where ciaid >= 100 and ciaid <= 199 order by entidad");
    EXPECT_EQ(listed(), QStringList({"ACME", "Alfa", "Beta Seguros"}));
    EXPECT_EQ(combo.KeyValue(), "120");
    EXPECT_EQ(combo.DisplayValue(), "ACME");

    // The range 200 to 299 holds only key 210. Row 120 is no longer listed, so the key clears and
    // the index drops to -1.
    load("select ciaid, entidad from entidadmemorias where ciaid >= 200 and ciaid <= 299 order by entidad");
    EXPECT_EQ(listed(), QStringList({"Reaseguros Uno"}));
    EXPECT_EQ(combo.KeyValue(), "");
    EXPECT_EQ(combo.currentIndex(), -1);

    // No row falls in 300 to 399, so the list and the key are both empty.
    load("select ciaid, entidad from entidadmemorias where ciaid >= 300 and ciaid <= 399 order by entidad");
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.KeyValue(), "");
}

TEST_F(CompaniasLista, AFailingQueryRaisesAndLeavesTheSetClosedAndTheListEmpty)
{
    load("select ciaid, entidad from entidadmemorias order by entidad");
    // Closing here drops the four rows loaded above, so the zero counts below come from the failed
    // open and not from stale data.
    datos.SetActive(false);
    query.SQL.clear();
    query.SQL << "select ciaid, entidad from no_existe";
    // The table no_existe is absent, so opening throws EDatabaseError, and the set must then stay
    // closed.
    EXPECT_THROW(datos.SetActive(true), EDatabaseError);
    EXPECT_FALSE(datos.Active());
    EXPECT_EQ(datos.RecordCount(), 0);
    EXPECT_EQ(combo.count(), 0);
}
