// Start-up to the first painted main window, as a whole process: runs itself
// five times as a child on the sample deployment, each child creates every
// form as the viewer does and reports when the main window has painted.
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == FrmMain) {
            std::printf("painted\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

int Child(int argc, char** argv)
{
    veq::TApplication app(argc, argv);
    veq::InsertFontSubstitutes();
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    veq::MessageRecorder quiet; // a start-up message would otherwise wait for a click
    CrearFormularios();
    FirstPaint filter;
    FrmMain->installEventFilter(&filter);
    FrmMain->show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--child")
        return Child(argc, argv);
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QProcess child;
        QElapsedTimer t;
        t.start();
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child")});
        if (!child.waitForReadyRead(30000) || !child.readLine().startsWith("painted")) {
            std::fprintf(stderr, "child did not paint: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        child.waitForFinished();
        std::printf("run %d: %.1f ms\n", i + 1, ms.back());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start-up to first paint, median of 5: %.1f ms\n", ms[2]);
    return 0;
}
