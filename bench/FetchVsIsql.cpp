// Reads every row of a one-million-row balancesgral, all columns as text,
// through the connection, and the same table with isql-fb into /dev/null.
// Prints the ratio of the two times last: "fetch-vs-isql: R" (ours / isql's).
#include "platform/core/Paths.h"
#include "platform/sql/SQLConnection.h"
#include "tools/mkdb/MkDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace {

const int kRows = 1000000;

QString Database()
{
    const QString path = QStringLiteral(VEQ_BENCH_DIR "/balances1m.fdb");
    if (QFile::exists(path))
        return path;
    std::printf("building %s ...\n", qPrintable(path));
    std::fflush(stdout);
    const std::string schema = veq::mkdb::ReadScript(VEQ_SOURCE_DIR "/sample/db/schema.sql");
    const std::string rows =
        "set term ^ ;\n"
        "execute block as declare i integer = 0; begin\n"
        "  while (i < " + std::to_string(kRows) + ") do begin\n"
        "    insert into balancesgral values (:i / 200 + 1, 'C' || mod(:i, 997), :i, mod(:i, 5) + 1,\n"
        "      'Concepto de la cuenta número ' || :i, :i * 1.37 - 50000);\n"
        "    i = i + 1;\n"
        "  end\n"
        "end^\n"
        "set term ; ^\n";
    veq::mkdb::Options options;
    options.ReadOnly = true;
    veq::mkdb::CreateDatabase(path.toStdString(), {schema, rows}, options);
    return path;
}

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

double IsqlSeconds(const QString& db)
{
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("sysdba"), QStringLiteral("-q"), db});
    isql.waitForStarted();
    isql.write("select * from balancesgral;\n");
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    if (isql.exitCode() != 0)
        std::fprintf(stderr, "isql-fb failed\n");
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    const QString db = Database();
    veq::TSQLConnection conn;
    conn.LibraryName = QStringLiteral("Dalvinex.dll");
    conn.GetDriverFunc = QStringLiteral("getSQLDriverINTERBASE");
    conn.VendorLib = QStringLiteral("fbclient.dll");
    conn.Params = QStringList{QStringLiteral("Database=") + db, QStringLiteral("User_Name=sysdba"),
                              QStringLiteral("Password=pinecrest"), QStringLiteral("SQLDialect=1")};
    conn.Open(); // also sets the engine's environment, which isql-fb inherits

    long long chars = 0;
    OurSeconds(conn, chars); // warm the page cache
    IsqlSeconds(db);
    double ours = 1e9, isql = 1e9;
    for (int i = 0; i < 3; ++i) {
        ours = std::min(ours, OurSeconds(conn, chars));
        isql = std::min(isql, IsqlSeconds(db));
    }
    std::printf("rows: %d, text characters: %lld\n", kRows, chars);
    std::printf("connection: %.3f s, isql-fb: %.3f s\n", ours, isql);
    std::printf("fetch-vs-isql: %.3f\n", ours / isql);
    return 0;
}
