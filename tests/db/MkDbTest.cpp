// The database tool: script splitting, dialect-1 files, read-only flag, failures.
#include "platform/sql/SQLConnection.h"
#include "tests/db/DbFixture.h"
#include "tools/mkdb/MkDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

namespace {

TEST(MkDbTest, SplitsStatementsLikeIsql)
{
    // Each case pairs a script with the statements it should split into, with terminators and
    // comments removed.
    struct Case {
        const char* script;
        std::vector<std::string> statements;
    } cases[] = {
        {"select 1 from a; select 2 from b;", {"select 1 from a", "select 2 from b"}},
        {"insert into t values ('a;b', 'it''s; ok');", {"insert into t values ('a;b', 'it''s; ok')"}},
        {"-- comment; here\ncreate table t (a integer); /* x; y */ commit", {"create table t (a integer)", "commit"}},
        {"create table \"A;B\" (x integer);", {"create table \"A;B\" (x integer)"}},
        {"set term ^ ;\nexecute block as begin insert into t values (1); end^\nset term ; ^\nselect 1 from t;",
         {"execute block as begin insert into t values (1); end", "select 1 from t"}},
        {"  ;\n; ", {}},
    };
    // The cases check that semicolons inside string literals, comments and quoted identifiers do
    // not split, that set term changes the terminator and is not itself returned, that a last
    // statement without a terminator ("commit") is kept, and that empty statements are dropped.
    for (const Case& c : cases)
        EXPECT_EQ(mkdb::SplitStatements(c.script), c.statements) << c.script;
}

TEST(MkDbTest, BuildsADialectOneReadOnlyDatabase)
{
    QTemporaryDir dir;
    // The bare TSQLConnection below finds its driver through the program folder, so it is pointed
    // at the deployment.
    test::UseDeployedDriver();
    const QString path = test::BuildDatabase(dir.filePath("x.fdb"),
        {"create table t (a integer, f date);\n"
         "set term ^ ;\n"
         "execute block as declare i integer = 0; begin while (i < 1000) do begin insert into t values (:i, '2020-01-02 03:04:05'); i = i + 1; end end^\n"
         "set term ; ^\n",
         "insert into t values (-1, null);"},
        true);
    TSQLConnection conn;
    conn.LibraryName = "Dalvinex.dll";
    conn.GetDriverFunc = "getSQLDriverINTERBASE";
    conn.VendorLib = "fbclient.dll";
    conn.Params = QStringList{"Database=" + path, "User_Name=sysdba", "Password=x"};
    // No Open is called: the first Execute opens the connection. RO 1 confirms the readOnly flag,
    // and N counts the 1000 rows the block inserts (i from 0 to 999) plus the row with -1, giving
    // 1001.
    auto rs = conn.Execute("select mon$read_only as ro, mon$sql_dialect as dialect, (select count(*) from t) as n "
                           "from mon$database");
    EXPECT_EQ(rs->FieldByName("RO").AsInteger(), 1);
    EXPECT_EQ(rs->FieldByName("DIALECT").AsInteger(), 1);
    EXPECT_EQ(rs->FieldByName("N").AsInteger(), 1001);
    // Dialect 1: DATE keeps the time of day.
    EXPECT_NEAR(conn.Execute("select f from t where a = 0")->FieldByName("F").AsFloat(), 43832 + 3.0 / 24 + 4.0 / 1440 + 5.0 / 86400, 1e-9);
}

TEST(MkDbTest, AFailingStatementIsNamedAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.fdb");
    try {
        // The insert fails on converting the text to integer, so the error has to name that
        // statement and not the create that came before it.
        test::BuildDatabase(path, {"create table t (a integer);\ninsert into t values ('no es número');"});
        FAIL();
    } catch (const mkdb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("insert into t values"), std::string::npos) << e.what();
    }
    // Neither the database path nor the same path with ".part" appended may be left behind after
    // the failure.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".part"));
}

} // namespace
