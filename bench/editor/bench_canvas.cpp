// The ladder canvas as a user meets it on a big program.
// Targets: one 1133 x 900 screen of a 1000-network program, every network highlighted, with
// a frame and a selection, is repainted in under 16 ms, at most 1.2 times a screen of a
// 16-network program; the monitored list of a screen holding 500 distinct operands is rebuilt
// in under 1 ms, and their values are put back onto the cells in under 1 ms.
// Run: bench_canvas (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <QImage>

#include <benchmark/benchmark.h>

#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/MonitoredList.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "bench/IdeBenchMain.h"
#include "support/LadderFixture.h"

namespace {

const QString kNetwork = QStringLiteral(
    "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    "|LD:M10 W>=:D0,K5 - - - - - - - MOV:D10,D20\n"
    "LDP:X002 - - - - - - - - TON:TV5,K100");

void fill(ZelPLCLadder *p, const QString &network)
{
    QStringList nets;
    for (int i = 0; i < p->networkCount; ++i)
        nets << network;
    setProgramText(p, nets.join(QStringLiteral("\n\n")));
}

// Screen from the middle of the program, as a scroll repaints it.
void BM_RepaintScreen(benchmark::State &state)
{
    const int networks = int(state.range(0));
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *p = canvas.ladder();
    setNetworkCount(p, networks);
    fill(p, kNetwork);
    canvas.updateCanvasHeight();
    for (int i = 0; i < networks; ++i)
        canvas.markNetwork(i, false);
    const LadNetworkNode *middle = p->networks().at(networks / 2);
    canvas.setCurrentElement(canvas.cellAt(middle->index, 1, 2));
    canvas.cellSelection = canvas.GetSelectRect(canvas.cellAt(middle->index, 0, 1),
                                                canvas.cellAt(middle->index, 2, 4));
    canvas.resize(QPaintrArea::canvasWidth(), canvas.canvasHeight);
    const QRect screen(0, qMax(0, middle->y - 450), 1133, 900);
    QImage image(screen.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        canvas.render(&image, QPoint(), QRegion(screen));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintScreen)->Arg(16)->Arg(1000)->Unit(benchmark::kMillisecond);

// 50 rows of ten distinct operands each, in ten networks.
QString distinctOperands()
{
    QStringList nets;
    int n = 0;
    for (int net = 0; net < 10; ++net) {
        QStringList rows;
        for (int r = 0; r < 5; ++r) {
            QStringList cells;
            for (int c = 0; c < 9; ++c)
                cells << QStringLiteral("LD:M%1").arg(n++);
            cells << QStringLiteral("OUT:M%1").arg(n++);
            rows << cells.join(QLatin1Char(' '));
        }
        nets << rows.join(QLatin1Char('\n'));
    }
    return nets.join(QStringLiteral("\n\n"));
}

void BM_MonitorRebuild(benchmark::State &state)
{
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    setProgramText(canvas.ladder(), distinctOperands());
    const int height = canvas.ladder()->relayout().y();
    for (auto _ : state) {
        canvas.watchMode(height);
        benchmark::DoNotOptimize(g_monitoredCells.size());
    }
    state.counters["operands"] = double(g_monitoredCells.size());
    setEditMode(EDITMODE_WRITE, false);
}
BENCHMARK(BM_MonitorRebuild)->Unit(benchmark::kMicrosecond);

void BM_MonitorRefresh(benchmark::State &state)
{
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    setProgramText(canvas.ladder(), distinctOperands());
    QVector<stGraphIOElemVar> values = monitorListHead();
    QVector<GraphIOElemBase *> cells;
    collectMonitoredRows(canvas.ladder(), 0, canvas.ladder()->relayout().y(), values, cells);
    for (stGraphIOElemVar &v : values)
        v.vecValue = {1};
    for (auto _ : state) {
        storeMonitorValues(values, cells);
        benchmark::DoNotOptimize(cells.size());
    }
    state.counters["operands"] = double(values.size());
}
BENCHMARK(BM_MonitorRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
