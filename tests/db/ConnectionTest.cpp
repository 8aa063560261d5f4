// The connection and its result sets on real database files.
#include "platform/core/Exception.h"
#include "platform/sql/FieldText.h"
#include "platform/sql/SQLConnection.h"
#include "tests/db/DbFixture.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veq;

namespace {

// One table with every column type read by the tests. Row 3 is null in every column but id; row 4
// has zeros, leading blanks, the date 1899-12-30 and a text with a comma.
const char* kTypes = R"(
create table tipos (
  id integer not null primary key,
  s smallint, i integer, d double precision,
  n92 numeric(9,2), n41 numeric(4,1),
  c char(6), v varchar(20), f date, t blob sub_type text);
insert into tipos values (1, -32768, 2147483647, 0.1, -0.05, 12.5, 'ab', 'Compañía', '2001-05-04', 'línea ñ');
insert into tipos values (2, 7, -12, 1234567.25, 12345.60, -3.0, 'abcdef', '', '2001-05-04 10:20:30', '');
insert into tipos values (3, null, null, null, null, null, null, null, null, null);
insert into tipos values (4, 0, 0, 1e20, 0, 0, ' x', ' y ', '1899-12-30', 'a,b');
)";

class ConnectionTest : public ::testing::Test {
protected:
    // The database is built once for the whole suite; dir is held by pointer so the folder
    // outlives each test and is deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        test::UseDeployedDriver();
        database = test::BuildDatabase(dir->filePath("t.fdb"), {QString::fromUtf8(kTypes)});
    }
    static void TearDownTestSuite() { delete dir; }
    void SetUp() override
    {
        // A fixed English locale makes date and decimal texts predictable; TearDown puts the
        // system locale back for other suites.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        conn.LibraryName = "Dalvinex.dll";
        conn.GetDriverFunc = "getSQLDriverINTERBASE";
        conn.VendorLib = "fbclient.dll";
        // SQLDialect=1 makes DATE columns carry a time of day, as the F cases show.
        conn.Params = QStringList{"Database=" + database, "User_Name=sysdba", "Password=pinecrest", "SQLDialect=1"};
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString database;
    TSQLConnection conn;
};

// integer and number are checked only for dates and for texts that start like a number.
struct Expect {
    const char* column;
    int id;
    QString text;
    int integer;
    double number;
    bool null;
};

TEST_F(ConnectionTest, EveryColumnTypeReadsAsTextIntegerAndDouble)
{
    // The date text is built with the same locale and ShortDateFormat the fields use, so the test
    // follows the format without spelling it out.
    const QString d = QLocale().toString(QDate(2001, 5, 4), ShortDateFormat());
    const Expect cases[] = {
        {"S", 1, "-32768", -32768, -32768, false},
        {"I", 1, "2147483647", 2147483647, 2147483647.0, false},
        {"D", 1, "0.1", 0, 0.1, false},
        {"D", 2, "1234567.25", 1234567, 1234567.25, false},
        {"D", 4, "1e+20", 0, 1e20, false},
        {"N92", 1, "-0.05", 0, -0.05, false},
        {"N92", 2, "12345.60", 12346, 12345.6, false},
        {"N41", 1, "12.5", 13, 12.5, false},
        {"N41", 2, "-3.0", -3, -3, false},
        {"C", 1, "ab    ", 0, 0, false},     // CHAR keeps its blanks
        {"C", 4, " x    ", 0, 0, false},
        {"V", 1, "Compañía", 0, 0, false},   // Windows-1252 bytes
        {"V", 4, " y ", 0, 0, false},
        {"F", 1, d, 0, 37015, false},        // dialect 1 DATE: a timestamp
        {"F", 2, d + " 10:20:30 AM", 0, 37015 + (10 * 3600 + 20 * 60 + 30) / 86400.0, false},
        {"F", 4, "12/30/1899", 0, 0, false},
        {"T", 1, "línea ñ", 0, 0, false},
        {"T", 4, "a,b", 0, 0, false},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(std::string(e.column) + " row " + std::to_string(e.id));
        auto rs = conn.Execute(QString("select %1 from tipos where id = %2").arg(e.column).arg(e.id));
        ASSERT_FALSE(rs->Eof());
        TField& f = rs->FieldByName(e.column);
        EXPECT_EQ(f.AsString(), e.text);
        EXPECT_EQ(f.IsNull(), e.null);
        // Dates are checked only as days, and numeric checks are skipped for text columns, whose
        // texts start with neither a digit nor a minus sign.
        if (e.column[0] == 'F') {
            EXPECT_DOUBLE_EQ(f.AsFloat(), e.number); // days since 1899-12-30
        } else if (e.text.size() && (e.text[0].isDigit() || e.text[0] == '-')) {
            EXPECT_EQ(f.AsInteger(), e.integer);
            EXPECT_DOUBLE_EQ(f.AsFloat(), e.number);
        }
    }
}

TEST_F(ConnectionTest, NullReadsAsEmptyTextOrZero)
{
    auto rs = conn.Execute("select * from tipos where id = 3");
    // Column 0 is id, the one column not null in row 3, so the loop starts at 1 and it is checked
    // separately after.
    for (int i = 1; i < rs->FieldCount(); ++i) {
        SCOPED_TRACE(rs->Fields(i).FieldName().toStdString());
        EXPECT_TRUE(rs->Fields(i).IsNull());
        EXPECT_EQ(rs->Fields(i).AsString(), QString());
        EXPECT_EQ(rs->Fields(i).AsInteger(), 0);
        EXPECT_EQ(rs->Fields(i).AsFloat(), 0.0);
    }
    EXPECT_FALSE(rs->Fields(0).IsNull());
}

TEST_F(ConnectionTest, NumbersFollowTheLocaleDecimalSeparatorWithoutGrouping)
{
    // German uses a comma for decimals; the texts must carry no grouping dots. AsFloat is
    // unaffected, and a lowercase name still finds N92.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto rs = conn.Execute("select d, n92 from tipos where id = 2");
    EXPECT_EQ(rs->FieldByName("D").AsString(), "1234567,25");
    EXPECT_EQ(rs->FieldByName("N92").AsString(), "12345,60");
    EXPECT_EQ(rs->FieldByName("n92").AsFloat(), 12345.6);
}

TEST_F(ConnectionTest, DoubleTextReadsBackEqual)
{
    // Each value must read back exactly from its text, including the smallest subnormal and the
    // largest finite double. A float argument prints at its own precision, so 0.1f gives "0.1".
    // ScaledToText puts the point -scale digits from the right and handles INT64_MIN without
    // overflow.
    for (double v : {0.1, 2.675, 1.0 / 3, -123456789.125, 5e-324, 1.7976931348623157e308, 0.0}) {
        const QString text = FloatToText(v);
        EXPECT_EQ(text.toDouble(), v) << text.toStdString();
        EXPECT_FALSE(text.contains(',')) << text.toStdString();
    }
    EXPECT_EQ(FloatToText(1000000.0), "1000000");
    EXPECT_EQ(FloatToText(0.1f), "0.1");
    EXPECT_EQ(ScaledToText(INT64_MIN, -2), "-92233720368547758.08");
    EXPECT_EQ(ScaledToText(5, -3), "0.005");
}

TEST_F(ConnectionTest, FieldsByNameAndPosition)
{
    // Unaliased aggregates are named COUNT and SUM, and the alias is upper-cased. A name lookup
    // ignores letter case and returns the same field object as its position. A missing name raises
    // with that name, and position 4, one past the last, raises too.
    auto rs = conn.Execute("select count(*), sum(i), max(id) as Mayor, id from tipos group by id order by id");
    EXPECT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->Fields(0).FieldName(), "COUNT");
    EXPECT_EQ(rs->Fields(1).FieldName(), "SUM");
    EXPECT_EQ(rs->Fields(2).FieldName(), "MAYOR");
    EXPECT_EQ(rs->FieldByName("count").AsInteger(), 1);
    EXPECT_EQ(rs->FieldByName("Sum").AsInteger(), 2147483647);
    EXPECT_EQ(&rs->FieldByName("mayor"), &rs->Fields(2));
    try {
        rs->FieldByName("NOEXISTE");
        FAIL() << "a missing field must raise";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("NOEXISTE")) << e.what();
    }
    EXPECT_THROW(rs->Fields(4), EDatabaseError);
}

TEST_F(ConnectionTest, RowsRunForwardAndCountWithoutMoving)
{
    // RecordCount is asked before and in the middle of the loop and must not move the cursor: all
    // four ids still come out in order.
    auto rs = conn.Execute("select id from tipos order by id");
    EXPECT_EQ(rs->RecordCount(), 4);
    std::vector<int> ids;
    for (; !rs->Eof(); rs->Next()) {
        ids.push_back(rs->FieldByName("ID").AsInteger());
        if (ids.size() == 2) {
            EXPECT_EQ(rs->RecordCount(), 4);
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    rs->Next(); // past the end stays there
    EXPECT_TRUE(rs->Eof());

    // An empty result still has its fields, and each reads as null.
    auto none = conn.Execute("select id, t from tipos where id < 0");
    EXPECT_TRUE(none->Eof());
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->FieldByName("T").IsNull());
}

TEST_F(ConnectionTest, BlobsReadFromRowsCountedAhead)
{
    // Counting the rows first must not lose the text blobs of later rows: the fourth row's text is
    // still read after three moves.
    auto rs = conn.Execute("select t from tipos order by id");
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->FieldByName("T").AsString(), "línea ñ");
    rs->Next();
    rs->Next();
    rs->Next();
    EXPECT_EQ(rs->FieldByName("T").AsString(), "a,b");
}

TEST_F(ConnectionTest, QueryTextIsSentAsWindows1252)
{
    // The query's non-ASCII letters must reach the engine in the database's code page for the like
    // to match row 1.
    auto rs = conn.Execute("select id from tipos where v like '%ñí%'");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->FieldByName("ID").AsInteger(), 1);
}

TEST_F(ConnectionTest, FaultyStatementRaisesAndTheConnectionStaysUsable)
{
    // Each statement must raise an EDatabaseError whose message holds the statement itself, and
    // the connection must stay open. The final count of 4 shows no row was inserted or deleted.
    conn.Open();
    const char* bad[] = {"select from tipos", "select nada from tipos", "select * from noexiste",
                         "insert into tipos (id) values (9)", "delete from tipos"};
    for (const char* sql : bad) {
        try {
            conn.Execute(sql);
            ADD_FAILURE() << sql << " must fail";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(sql)) << e.what();
        }
        EXPECT_TRUE(conn.Connected());
    }
    EXPECT_EQ(conn.Execute("select count(*) from tipos")->FieldByName("COUNT").AsInteger(), 4);
}

TEST_F(ConnectionTest, AQueryWhileClosedReopens)
{
    // Execute on a closed connection opens it. A result set taken before Close can still move and
    // be read afterwards, and the next Execute reopens the connection.
    EXPECT_FALSE(conn.Connected());
    EXPECT_FALSE(conn.Execute("select id from tipos")->Eof());
    EXPECT_TRUE(conn.Connected());
    auto open = conn.Execute("select id from tipos order by id");
    conn.Close();
    EXPECT_FALSE(conn.Connected());
    open->Next(); // a result set outlives the close
    EXPECT_EQ(open->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(conn.Execute("select count(*) from tipos")->FieldByName("COUNT").AsInteger(), 4);
    EXPECT_TRUE(conn.Connected());
}

TEST_F(ConnectionTest, AnotherProcessReadsTheFileWhileItIsOpen)
{
    // A second connection with the same settings is opened in this process while the first is
    // open, and both must read rows.
    TSQLConnection second;
    second.LibraryName = conn.LibraryName;
    second.GetDriverFunc = conn.GetDriverFunc;
    second.VendorLib = conn.VendorLib;
    second.Params = conn.Params;
    conn.Open();
    second.Open();
    auto a = conn.Execute("select id from tipos");
    auto b = second.Execute("select id from tipos");
    EXPECT_FALSE(a->Eof());
    EXPECT_FALSE(b->Eof());

    // isql in its own process, with the engine settings this process uses.
    QProcess isql;
    // isql runs as a separate process with up to 60 seconds to finish; its output must show the
    // count 4 as a whole word, so it can read the file while both connections hold it open.
    isql.start("isql-fb", {"-user", "sysdba", "-q", database});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select count(*) from tipos;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_EQ(isql.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("\\b4\\b"))) << out.toStdString();
}

} // namespace
