// The main window's whole-project display commands on a big project: 59 programs of 1000
// networks each.
// Targets: applyZoom (one Ctrl+wheel step) under 100 ms; the comment-edit switch under 100 ms.
// Run: bench_mainwindowzoom (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <benchmark/benchmark.h>

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "bench/IdeBenchMain.h"
#include "support/LadderFixture.h"

namespace {

constexpr int kPrograms = 59;
constexpr int kNetworks = 1000;

// The project's program windows, made once for every benchmark.
void openBigProject()
{
    MainWindow *main = g_mainWindow;
    if (!main || !main->programWindows.isEmpty())
        return;
    QStringList nets;
    for (int i = 0; i < kNetworks; ++i)
        nets << QStringLiteral("LD:X000 LDI:X001 - - - - - - - OUT:Y000");
    const QString text = nets.join(QStringLiteral("\n\n"));
    for (int i = 0; i < kPrograms; ++i) {
        auto *window = new QLadderMain(i == 0 ? PLCPRG_MAIN : PLCPRG_SUBROUTINE);
        ZelPLCLadder *p = window->canvas()->ladder();
        setNetworkCount(p, kNetworks);
        setProgramText(p, text);
        window->canvas()->updateCanvasHeight();
        main->programWindows.append(window);
        main->programLadders.append(p);
    }
    main->makeProgramCurrent(main->programWindows.first());
}

void BM_ApplyZoom(benchmark::State &state)
{
    openBigProject();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        g_mainWindow->applyZoom(larger ? 1.1f : 1.0f);
    }
}
BENCHMARK(BM_ApplyZoom)->Unit(benchmark::kMillisecond);

void BM_CommentEditSwitch(benchmark::State &state)
{
    openBigProject();
    for (auto _ : state)
        g_mainWindow->on_action_Note_Edit_triggered();
    g_editMode = EDITMODE_WRITE;
}
BENCHMARK(BM_CommentEditSwitch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
