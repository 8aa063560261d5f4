#pragma once
// What a report's queries returned: per query, the columns the layout uses and
// their values row by row.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace veq {

struct TReportCell {
    QString Text;
    double Number = 0; // read for columns shown with a number format, totalled or levels
    bool Null = false;
};

struct TReportTable {
    QStringList Columns; // upper-case names
    std::vector<std::vector<TReportCell>> Rows;

    // Index of a column, -1 when absent (names compared without regard to case).
    int IndexOf(const QString& column) const { return Columns.indexOf(column.toUpper()); }
};

struct TReportData {
    QHash<QString, TReportTable> Tables; // by upper-case query name

    const TReportTable* Table(const QString& query) const
    {
        auto it = Tables.constFind(query.toUpper());
        return it == Tables.constEnd() ? nullptr : &it.value();
    }
};

} // namespace veq
