// Exports a one-million-row balancesgral of one company to CSV through the
// export screen's own click, and has isql-fb write the same rows to a file, in
// the same run. Prints the peak resident memory growth during our export in MB,
// then last the ratio of the two times: "export-vs-isql: R" (ours / isql's).
#include "BalancesDb.h"
#include "components/dxButton.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JvFilenameEdit.h"
#include "screens/uFrmExportar.h"
#include "shell/uDataModule.h"
#include "tests/common/AnfitrionPrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const char kIsqlQuery[] = "select * from balancesgral where CIAID=1;\n";

// Resident set and its peak, in kB, from /proc/self/status.
long StatusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// From here on the peak counts anew.
void ResetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double OurSeconds(TFrmExportar& screen, const QString& csv, double& growthMb)
{
    veq::MessageRecorder said; // the success message, answered at once
    screen.JvFilenameEdit->setText(csv);
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    QElapsedTimer t;
    t.start();
    screen.dxButton21->Click();
    const double s = t.nsecsElapsed() / 1e9;
    growthMb = (StatusKb("VmHWM:") - before) / 1024.0;
    if (said.texts() != std::vector<QString>{QStringLiteral("Exportación finalizada correctamente")})
        std::fprintf(stderr, "export failed: %s\n", said.texts().empty() ? "" : qPrintable(said.texts()[0]));
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    veq::TApplication app(argc, argv);
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    const QString db = bench::BalancesDb(QStringLiteral("balances1m-una.fdb"), "1");

    DataModuleVeq = new TDataModuleVeq;
    DataModuleVeq->SQLConnection.SetParamValue(QStringLiteral("Database"), db);
    DataModuleVeq->SQLConnection.Open(); // also sets the engine's environment, which isql-fb inherits
    TAnfitrionPrueba anfitrion;

    TFrmExportar screen;
    screen.FCiaId = 1;
    screen.resize(688, 453);
    screen.show();
    screen.lbTablas->setCurrentRow(0); // BALANCESGRAL

    QTemporaryDir out(QStringLiteral(VEQ_BENCH_DIR "/export-XXXXXX"));
    const QString csv = out.filePath(QStringLiteral("balances.CSV"));
    const QString isqlOut = out.filePath(QStringLiteral("isql.txt"));
    double growth = 0, g = 0;
    OurSeconds(screen, csv, g); // warm the page cache
    bench::IsqlSeconds(db, kIsqlQuery, isqlOut);
    double ours = 1e9, isql = 1e9;
    for (int i = 0; i < 3; ++i) {
        ours = std::min(ours, OurSeconds(screen, csv, g));
        growth = std::max(growth, g);
        isql = std::min(isql, bench::IsqlSeconds(db, kIsqlQuery, isqlOut));
    }
    std::printf("rows: %d, csv: %lld bytes, isql output: %lld bytes\n", bench::kBalanceRows,
                QFileInfo(csv).size(), QFileInfo(isqlOut).size());
    std::printf("export: %.3f s, isql-fb: %.3f s\n", ours, isql);
    std::printf("peak resident memory growth during the export: %.1f MB\n", growth);
    std::printf("export-vs-isql: %.3f\n", ours / isql);
    delete DataModuleVeq;
    return 0;
}
