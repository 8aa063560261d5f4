#pragma once
// The benchmarks' one-million-row balancesgral, built once into the bench folder.
#include <QString>

namespace bench {

constexpr int kBalanceRows = 1000000;

// Builds (when missing) a read-only database of the sample schema whose
// balancesgral holds kBalanceRows rows, row i of company `ciaid` (an SQL
// expression of :i); returns its path.
QString BalancesDb(const QString& fileName, const char* ciaid);

// Seconds isql-fb takes to run `statement` on the database as SYSDBA, its
// output going to `out` (a file, or QProcess::nullDevice()).
double IsqlSeconds(const QString& db, const char* statement, const QString& out);

} // namespace bench
