// A column edit and its undo where the network is largest.
// Target: a column inserted at the cursor and undone again, on a 1000-row network in the
// middle of a 1000-network program, in under 50 ms.
// Run: bench_columnedit (offscreen).

#include <QAction>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include "app/MainWindow.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "bench/IdeBenchMain.h"
#include "support/LadderFixture.h"

namespace {

void BM_ColumnInsertAndUndo(benchmark::State &state)
{
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *p = canvas.ladder();
    setNetworkCount(p, 1000);
    const int middle = 500;
    while (p->networkAt(middle * 1000)->rowCount() < 1000)
        p->appendRow(middle * 1000);
    canvas.updateCanvasHeight();
    for (auto _ : state) {
        canvas.setCurrentElement(canvas.cellAt(middle, 500, 3));
        canvas.insColumn_ascend();
        g_mainWindow->undoAction->trigger();
    }
    g_mainWindow->undoStack->clear();
    p->releaseDetached();
}
BENCHMARK(BM_ColumnInsertAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
