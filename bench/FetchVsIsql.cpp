// Reads every row of a one-million-row balancesgral, all columns as text,
// through the connection, and the same table with isql-fb into /dev/null.
// Prints the ratio of the two times last: "fetch-vs-isql: R" (ours / isql's).
#include "BalancesDb.h"
#include "platform/core/Paths.h"
#include "platform/sql/SQLConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace {

const char kIsqlQuery[] = "select * from balancesgral;\n";

const int kRows = bench::kBalanceRows;

double OurSeconds(veq::TSQLConnection& conn, long long& chars)
{
    QElapsedTimer t;
    t.start();
    auto rs = conn.Execute(QStringLiteral("select * from balancesgral"));
    const int n = rs->FieldCount();
    long long rows = 0;
    chars = 0;
    for (; !rs->Eof(); rs->Next()) {
        for (int i = 0; i < n; ++i)
            chars += rs->Fields(i).AsString().size();
        ++rows;
    }
    if (rows != kRows)
        std::fprintf(stderr, "read %lld rows\n", rows);
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    const QString db = bench::BalancesDb(QStringLiteral("balances1m.fdb"), ":i / 200 + 1");
    veq::TSQLConnection conn;
    conn.LibraryName = QStringLiteral("Dalvinex.dll");
    conn.GetDriverFunc = QStringLiteral("getSQLDriverINTERBASE");
    conn.VendorLib = QStringLiteral("fbclient.dll");
    conn.Params = QStringList{QStringLiteral("Database=") + db, QStringLiteral("User_Name=sysdba"),
                              QStringLiteral("Password=pinecrest"), QStringLiteral("SQLDialect=1")};
    conn.Open(); // also sets the engine's environment, which isql-fb inherits

    long long chars = 0;
    OurSeconds(conn, chars); // warm the page cache
    bench::IsqlSeconds(db, kIsqlQuery, QProcess::nullDevice());
    double ours = 1e9, isql = 1e9;
    for (int i = 0; i < 3; ++i) {
        ours = std::min(ours, OurSeconds(conn, chars));
        isql = std::min(isql, bench::IsqlSeconds(db, kIsqlQuery, QProcess::nullDevice()));
    }
    std::printf("rows: %d, text characters: %lld\n", kRows, chars);
    std::printf("connection: %.3f s, isql-fb: %.3f s\n", ours, isql);
    std::printf("fetch-vs-isql: %.3f\n", ours / isql);
    return 0;
}
