/*
 * Builds, or finds from an earlier run, a benchmark database whose balancesgral holds kBalanceRows
 * generated rows, and times isql-fb running a statement on it. The rows are made by one SQL block
 * run by the engine, so nothing is inserted row by row from this process.
 */
#include "BalancesDb.h"

#include "tools/mkdb/MkDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace bench {

QString BalancesDb(const QString& fileName, const char* ciaid)
{
    const QString path = QStringLiteral(VEQ_BENCH_DIR "/") + fileName;
    // A file from an earlier run is reused as it is, so changing kBalanceRows or ciaid takes
    // effect only once that file is deleted.
    if (QFile::exists(path))
        return path;
    std::printf("building %s ...\n", qPrintable(path));
    std::fflush(stdout);
    const std::string schema = veq::mkdb::ReadScript(VEQ_SOURCE_DIR "/sample/db/schema.sql");
    // set term makes ^ the terminator, so the semicolons inside the block don't end it; ciaid is
    // pasted in as SQL text. Row i = 1000 gets 'C3', mod value 1 and 1000 * 1.37 - 50000 = -48630.
    const std::string rows =
        "set term ^ ;\n"
        "execute block as declare i integer = 0; begin\n"
        "  while (i < " + std::to_string(kBalanceRows) + ") do begin\n"
        "    insert into balancesgral values (" + ciaid + ", 'C' || mod(:i, 997), :i, mod(:i, 5) + 1,\n"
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

double IsqlSeconds(const QString& db, const char* statement, const QString& out)
{
    QProcess isql;
    isql.setStandardOutputFile(out);
    isql.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("sysdba"), QStringLiteral("-q"), db});
    isql.waitForStarted();
    // Closing the write channel gives isql end of input, so it exits after the statement.
    isql.write(statement);
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    // The time covers process start and exit as well as the query.
    const double s = t.nsecsElapsed() / 1e9;
    if (isql.exitCode() != 0)
        std::fprintf(stderr, "isql-fb failed\n");
    return s;
}

} // namespace bench
