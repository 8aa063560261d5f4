/*
 * Runs a template's queries one by one, each on the connection its index picks, and gathers their
 * rows into a TReportData keyed by the query name in upper case. Only the columns the layout
 * reads, as ColumnsUsed lists them, are taken from each row and kept in that order, so every row
 * has exactly one cell per used column. The connection is checked before anything runs, and
 * database and conversion errors are rethrown with the report and query named.
 */
#include "platform/report/ReportQuery.h"

#include "platform/core/Exception.h"
#include "platform/sql/SQLConnection.h"

namespace veq {

TReportData RunReportQueries(const TReportTemplate& tmpl, const std::vector<TSQLConnection*>& connections,
                             const std::vector<TReportParamDef>& params)
{
    TReportData data;
    for (const TReportQueryDef& q : tmpl.Queries) {
        // A negative index is refused when the template is read, so only the upper bound needs
        // checking here.
        if (q.Connection >= int(tmpl.Connections.size()))
            throw EReportError(QStringLiteral("La consulta \"%1\" del informe \"%2\" usa la conexión %3, que el informe no tiene")
                                   .arg(q.Name, tmpl.FileName)
                                   .arg(q.Connection));
        // A connection list shorter than the template's and a null entry in it both end in the
        // same "no database assigned" error.
        TSQLConnection* conn = q.Connection < int(connections.size()) ? connections[size_t(q.Connection)] : nullptr;
        if (!conn)
            throw EReportError(QStringLiteral("La conexión %1 del informe \"%2\" no tiene base de datos asignada")
                                   .arg(q.Connection)
                                   .arg(tmpl.FileName));
        const std::vector<TReportColumnUse> uses = ColumnsUsed(tmpl, q.Name);
        TReportTable table;
        for (const TReportColumnUse& u : uses)
            table.Columns << u.Column;
        try {
            std::unique_ptr<TSQLResultSet> rs = conn->Execute(BindReportParams(q.Sql, params));
            for (; !rs->Eof(); rs->Next()) {
                std::vector<TReportCell> row;
                row.reserve(uses.size());
                for (const TReportColumnUse& u : uses) {
                    TField& f = rs->FieldByName(u.Column);
                    TReportCell cell;
                    cell.Null = f.IsNull();
                    cell.Text = f.AsString();
                    // Only numeric uses of non-null values are converted; a null cell keeps the
                    // Number it was constructed with, and its Null flag tells readers to ignore
                    // it.
                    if (u.Numeric && !cell.Null)
                        cell.Number = f.AsFloat();
                    row.push_back(std::move(cell));
                }
                table.Rows.push_back(std::move(row));
            }
        } catch (const EDatabaseError& e) {
            throw EDatabaseError(QStringLiteral("Informe \"%1\", consulta \"%2\": %3").arg(tmpl.FileName, q.Name, e.Message()));
        } catch (const EConvertError& e) {
            throw EReportError(QStringLiteral("Informe \"%1\", consulta \"%2\": %3").arg(tmpl.FileName, q.Name, e.Message()));
        }
        // Query names are unique regardless of case, since the reader refuses duplicates, so no
        // table is overwritten here.
        data.Tables.insert(q.Name.toUpper(), std::move(table));
    }
    return data;
}

} // namespace veq
