// Start-up to the first painted main window, as a whole process, against a
// bare Qt main window in the same run: runs itself as a child, alternately as
// the viewer on the sample deployment (every form created as the viewer does)
// and as an empty QMainWindow; each child reports when its window has painted.
// The viewer runs the main routine's own start (shell/uArranque.h).
//   bench_startup [runs]   (QT_QPA_PLATFORM=offscreen for the figures)
#include "platform/core/Paths.h"
#include "platform/core/QuitSignals.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuitOnSignal.h"
#include "shell/uArranque.h"
#include "shell/uFormularios.h"
#include "shell/uFrmMain.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FirstPaint : public QObject {
public:
    // `window` null: the viewer's main window, once it exists
    explicit FirstPaint(QObject* window) : FWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == (FWindow ? FWindow : FrmMain)) {
            std::printf("painted\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    QObject* FWindow;
};

// The viewer's main routine, on the sample deployment.
int Viewer(int argc, char** argv)
{
    veq::SetProgramFile(QStringLiteral(VEQ_DEPLOY_DIR "/VeqViewer"));
    veq::TakeQuitSignals(veq::TQuitSignals::Notify);
    IniciarConexion();
    veq::TApplication app(argc, argv);
    veq::TQuitOnSignal quit;
    veq::MessageRecorder quiet; // a start-up message would otherwise wait for a click
    FirstPaint filter(nullptr);
    app.installEventFilter(&filter);
    return EjecutarVisor(quit);
}

int Bare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    FirstPaint filter(&window);
    window.installEventFilter(&filter);
    window.resize(800, 600);
    window.show();
    return app.exec();
}

// Milliseconds from starting the child to its first paint; negative on failure.
double Run(const char* self, const char* mode)
{
    QProcess child;
    QElapsedTimer t;
    t.start();
    child.start(QString::fromLocal8Bit(self), {QString::fromLatin1(mode)});
    if (!child.waitForReadyRead(30000) || !child.readLine().startsWith("painted")) {
        std::fprintf(stderr, "%s child did not paint: %s\n", mode, child.readAllStandardError().constData());
        return -1;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    child.waitForFinished();
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--child")
        return Viewer(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--bare")
        return Bare(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) | 1 : 9; // odd: a true median
    std::vector<double> ours, bare;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(Run(argv[0], "--child"));
        bare.push_back(Run(argv[0], "--bare"));
        if (ours.back() < 0 || bare.back() < 0)
            return 1;
        std::printf("run %d: viewer %.1f ms, bare window %.1f ms\n", i + 1, ours.back(), bare.back());
    }
    const double a = Median(ours), b = Median(bare);
    std::printf("start-up to first paint, median of %d: %.1f ms\n", runs, a);
    std::printf("bare main window to first paint, median of %d: %.1f ms\n", runs, b);
    std::printf("startup-vs-bare: %.2f\n", a / b);
    return 0;
}
