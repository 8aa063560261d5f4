// Report templates: loading and checking, then what running reads of the layout
// before any query (columns used, number formats).
#include "platform/core/Exception.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QLocale>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // Malformed templates throw EReportError, which is expected and swallowed. Any other exception
    // or any crash ends the run as a finding.
    try {
        const veq::TReportTemplate t = veq::ParseReportTemplate(bytes, QStringLiteral("fuzz.rep"));
        for (const veq::TReportQueryDef& q : t.Queries) {
            // Results are discarded; only parameter binding and column analysis of each query are
            // exercised.
            veq::BindReportParams(q.Sql, t.Params);
            veq::ColumnsUsed(t, q.Name);
        }
        // The running header's format comes first, then each detail column's and each block
        // field's; empty ones are skipped below.
        std::vector<QString> formats{t.RunningHeader.Format};
        for (const veq::TReportColumnDef& c : t.Detail.Columns)
            formats.push_back(c.Format);
        for (const veq::TReportFieldBlock& b : t.Blocks)
            for (const veq::TReportFieldDef& f : b.Fields)
                formats.push_back(f.Format);
        for (const QString& format : formats) {
            if (!format.isEmpty()) {
                // A negative fraction and a huge value, under the C locale and under Spanish,
                // whose separators differ.
                veq::FormatNumber(-1234567.125, format, QLocale::c());
                veq::FormatNumber(1e300, format, QLocale(QLocale::Spanish));
            }
        }
    } catch (const veq::EReportError&) {
    }
    return 0;
}
