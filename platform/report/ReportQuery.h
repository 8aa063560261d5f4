#pragma once
// Running a template's queries. Parameters are integers and go into the SQL as
// decimal text formatted here from the int itself; no other text is ever spliced.
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QStringList>
#include <vector>

namespace veq {

class TSQLConnection;

// Replaces every :NAME outside quotes and comments by the parameter's value.
// Names of unknown parameters are added to `unknown` (left in place) when given.
QString BindReportParams(const QString& sql, const std::vector<TReportParamDef>& params,
                         QStringList* unknown = nullptr);

// Columns of a query that the layout reads, and whether each is read as a number.
struct TReportColumnUse {
    QString Column;
    bool Numeric = false;
};
std::vector<TReportColumnUse> ColumnsUsed(const TReportTemplate& tmpl, const QString& query);

// Runs every query on its connection (by index) with the given parameter values.
// A query's database error leaves as EDatabaseError naming the report and query.
TReportData RunReportQueries(const TReportTemplate& tmpl, const std::vector<TSQLConnection*>& connections,
                             const std::vector<TReportParamDef>& params);

} // namespace veq
