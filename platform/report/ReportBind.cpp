/*
 * Binds named integer parameters into a report's SQL and works out which result columns a
 * template's layout reads. BindReportParams walks the SQL one character at a time. It copies
 * quoted text and comments unchanged, so a colon inside them is never taken for a parameter, and
 * it replaces each known :Name with its integer literal. ColumnsUsed gathers, for one query, the
 * columns that the detail table and field blocks read, marking those that must be read as numbers.
 */
#include "platform/report/ReportQuery.h"

namespace veq {

namespace {

// Identifiers are ASCII only, so a colon followed by a digit or any other character is copied as
// plain text.
bool IdentStart(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IdentPart(QChar c) { return IdentStart(c) || (c >= '0' && c <= '9'); }

// Names are matched without regard to case. With duplicate names, the first definition wins.
const TReportParamDef* FindParam(const std::vector<TReportParamDef>& params, const QString& name)
{
    for (const TReportParamDef& p : params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// A negative value is bracketed so that "a-:P" cannot become the comment "a--5".
QString IntegerLiteral(int32_t v)
{
    return v < 0 ? QStringLiteral("(%1)").arg(v) : QString::number(v);
}

// Columns are merged without regard to case, and the numeric flag is ORed, so a column once needed
// as a number stays numeric. Names are stored upper-case to match TReportTable's column names.
void AddUse(std::vector<TReportColumnUse>& uses, const QString& column, bool numeric)
{
    for (TReportColumnUse& u : uses)
        if (u.Column.compare(column, Qt::CaseInsensitive) == 0) {
            u.Numeric = u.Numeric || numeric;
            return;
        }
    uses.push_back({column.toUpper(), numeric});
}

} // namespace

QString BindReportParams(const QString& sql, const std::vector<TReportParamDef>& params, QStringList* unknown)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // An unterminated quote runs to the end of the SQL, and the rest is copied as is.
        if (c == '\'' || c == '"') {
            // Quoted literal or identifier, doubled quotes included; copied as is.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote is an escaped quote inside the literal, so the scan steps
                    // over both and keeps going.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            // The line comment is copied up to its newline, which the default branch then copies.
            int j = sql.indexOf('\n', i);
            j = j < 0 ? n : j;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == ':' && i + 1 < n && IdentStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && IdentPart(sql.at(j)))
                ++j;
            // For example, "id = :Cust" with Cust set to -5 becomes "id = (-5)".
            const QString name = sql.mid(i + 1, j - i - 1);
            if (const TReportParamDef* p = FindParam(params, name)) {
                out += IntegerLiteral(p->Value);
            } else {
                if (unknown)
                    unknown->append(name);
                // An unknown name stays in the SQL with its colon and is appended to `unknown`
                // once per occurrence.
                out += sql.mid(i, j - i);
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::vector<TReportColumnUse> ColumnsUsed(const TReportTemplate& tmpl, const QString& query)
{
    std::vector<TReportColumnUse> uses;
    const TReportDetailDef& d = tmpl.Detail;
    // The detail's columns count only when its query is the one asked about, with names compared
    // without regard to case.
    if (d.Present() && d.Query.compare(query, Qt::CaseInsensitive) == 0) {
        // Only Sum totals, in the detail's totals or its group's totals, need the column as a
        // number. A Count only checks for nulls.
        auto summed = [&](const QString& field) {
            for (const TReportTotalsDef* totals : {&d.Totals, &d.Group.Totals})
                for (const TReportTotalDef& t : totals->Totals)
                    if (t.Function == TReportTotalFunction::Sum && t.Column.compare(field, Qt::CaseInsensitive) == 0)
                        return true;
            return false;
        };
        for (const TReportColumnDef& c : d.Columns)
            AddUse(uses, c.Field, !c.Format.isEmpty() || summed(c.Field));
        if (!d.LevelField.isEmpty())
            AddUse(uses, d.LevelField, true);
        if (d.Group.Present())
            AddUse(uses, d.Group.Field, false);
    }
    for (const TReportFieldBlock& b : tmpl.Blocks)
        for (const TReportFieldDef& f : b.Fields)
            if (f.Query.compare(query, Qt::CaseInsensitive) == 0)
                AddUse(uses, f.Column, !f.Format.isEmpty());
    return uses;
}

} // namespace veq
