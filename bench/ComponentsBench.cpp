// Costs of the components' drawing: the gradient rebuild that runs on every
// resize, one paint of a button from its cached gradients, the help balloon of
// a very long text, and one paint of a chart's legend of sixteen rows in a box
// short for them.
#include "components/Balloon.h"
#include "components/dxButton.h"
#include "platform/ui/Chart.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace veq;

static void BM_CreateGradientRect(benchmark::State& state)
{
    const int steps = int(state.range(0));
    const bool dithered = state.range(1) != 0;
    QImage target;
    for (auto _ : state) {
        CreateGradientRect(71, 23, clWhite, 15199215, std::uint8_t(steps), 1, dithered, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_CreateGradientRect)->Args({16, 0})->Args({64, 1});

// What every resize of a default button costs: all four gradients.
static void BM_BuildGradients(benchmark::State& state)
{
    TdxButton2 button;
    button.SetQuality(TdxQuality(state.range(0)));
    for (auto _ : state)
        button.BuildGradients();
}
BENCHMARK(BM_BuildGradients)->Arg(bqMiddle)->Arg(bqHigh);

static void BM_ButtonPaint(benchmark::State& state)
{
    TdxButton2 button;
    button.SetCaption(QStringLiteral("&Cerrar"));
    QImage canvas(73, 25, QImage::Format_RGB32);
    button.render(&canvas); // first render delivers the pending resize
    for (auto _ : state) {
        button.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_ButtonPaint);

// Showing the help balloon of a 1 MB help text, in one line or in lines of 60
// characters: what a click on the help icon costs before the screen answers.
static void BM_BalloonOfAMegabyte(benchmark::State& state)
{
    const QString linea = QStringLiteral("Muestra el documento elegido con su propio formato. ");
    QString texto;
    while (texto.size() < (1 << 20))
        texto += state.range(0) ? linea + QStringLiteral("\r\n") : linea;
    TBalloonControl control;
    control.SetText(texto);
    control.SetPosition(blnArrowBottomLeft);
    control.SetPixelCoordinateX(760);
    control.SetPixelCoordinateY(40);
    for (auto _ : state) {
        control.ShowBalloon(0);
        QCoreApplication::processEvents(); // laid out and painted
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TBalloon*>(w))
                b->BalloonClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BalloonOfAMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ChartLegendPaint(benchmark::State& state)
{
    TChartLegend legend;
    legend.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    std::vector<TChartLegend::Row> rows;
    for (int i = 0; i < 16; ++i)
        rows.push_back({TChart::Palette()[size_t(i)], QStringLiteral("Concepto %1 de la cuenta").arg(i + 1),
                        QLocale().toString(5200000.0 / (i + 1), 'f', 2)});
    legend.SetRows(rows);
    legend.resize(119, 278);
    QImage canvas(legend.size(), QImage::Format_RGB32);
    legend.render(&canvas); // first render delivers the pending resize
    for (auto _ : state) {
        legend.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_ChartLegendPaint);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
