// The find and replace walks where the project is largest: 59 programs (main, 32 subroutines,
// 16 interrupt and 10 PID programs) of 1000 networks each.
// Targets: a find from the start without a match, and a downward round without one, each under
// 100 ms; replace all with a match in every tenth network (5,900 elements, one undo step each)
// under 500 ms; one batch row over the same programs under 500 ms.
// Run: bench_operandfind (offscreen; libaddrcheck.so beside it).

#include <QTableWidget>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/QElemBatchReplaceDlg.h"

#include "bench/IdeBenchMain.h"
#include "support/ScriptedPrompt.h"

namespace {

// The 59 program windows, each network "LD:X000 ... OUT:Y001", every tenth "LD:M1 ... OUT:Y000".
void buildProject()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    QStringList networks;
    for (int n = 0; n < 1000; ++n)
        networks << (n % 10 == 0 ? QStringLiteral("LD:M1 - - - - - - - - OUT:Y000")
                                 : QStringLiteral("LD:X000 - - - - - - - - OUT:Y001"));
    const QString text = networks.join(QStringLiteral("\n\n"));
    const struct { PLCPRG_TYPE_E kind; int count; const char *tag; } kinds[] = {
        {PLCPRG_MAIN, 1, "OB"}, {PLCPRG_SUBROUTINE, 32, "SBR"},
        {PLCPRG_INTERRUPT, 16, "INTR"}, {PLCPRG_PID, 10, "PID"}};
    for (const auto &k : kinds) {
        for (int i = 0; i < k.count; ++i) {
            auto *window = new QLadderMain(k.kind);
            ZelPLCLadder *p = window->canvas()->ladder();
            if (!setProgramText(p, text))
                qFatal("bench_operandfind: the program text was refused");
            window->setCaption(p->info.name + QLatin1Char('(') + QLatin1String(k.tag)
                               + QString::number(i) + QLatin1Char(')'));
            g_mainWindow->programWindows.append(window);
        }
    }
    g_mainWindow->makeProgramCurrent(g_mainWindow->programWindows.first());
}

// The operand every tenth network holds now: M1 at first, M2 after an odd number of replaces.
// It outlives one call of a benchmark function, as the project does (the library calls each
// function more than once: a first run of one iteration, then the measured run).
bool g_holdsM1 = true;

QString heldOperand() { return g_holdsM1 ? QStringLiteral("M1") : QStringLiteral("M2"); }
QString otherOperand() { return g_holdsM1 ? QStringLiteral("M2") : QStringLiteral("M1"); }

// The boxes the walk asked, for the error line of a run that replaced nothing.
QString boxesAsked(const ladder_test::ScriptedPrompt &prompt)
{
    QStringList texts;
    for (const PromptMessage &box : prompt.asked)
        texts << box.text;
    return texts.isEmpty() ? QString() : QStringLiteral("; boxes: ") + texts.join(QStringLiteral(" | "));
}

QPaintrArea *mainCanvas()
{
    g_mainWindow->makeProgramCurrent(g_mainWindow->programWindows.first());
    g_mainWindow->findState = FindState();
    return g_mainWindow->currentProgram->canvas();
}

void BM_FindFromStartNoMatch(benchmark::State &state)
{
    ladder_test::ScriptedPrompt prompt;
    buildProject();
    for (auto _ : state)
        mainCanvas()->findElement(0, QStringLiteral("D7000"), QStringLiteral("1"));
}
BENCHMARK(BM_FindFromStartNoMatch)->Unit(benchmark::kMillisecond);

void BM_FindDownRound(benchmark::State &state)
{
    ladder_test::ScriptedPrompt prompt;
    buildProject();
    for (auto _ : state) {
        QPaintrArea *canvas = mainCanvas();
        canvas->moveCursorToCell(0, 0, 0);
        canvas->resetSearchStart();
        canvas->findElement(2, QStringLiteral("D7000"), QStringLiteral("1"));
    }
}
BENCHMARK(BM_FindDownRound)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State &state)
{
    ladder_test::ScriptedPrompt prompt;
    buildProject();
    for (auto _ : state) {
        mainCanvas()->replaceAll(0, false, false, heldOperand(), otherOperand(), QStringLiteral("1"),
                                 QString());
        state.PauseTiming();
        if (g_mainWindow->undoStack->count() != 5900) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 undo steps, not one per element%2")
                                               .arg(g_mainWindow->undoStack->count())
                                               .arg(boxesAsked(prompt))));
            break;
        }
        g_mainWindow->undoStack->clear();
        g_holdsM1 = !g_holdsM1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);

void BM_BatchRow(benchmark::State &state)
{
    ladder_test::ScriptedPrompt prompt;
    buildProject();
    if (!g_mainWindow->batchReplaceDlg)
        g_mainWindow->batchReplaceDlg = new QElemBatchReplaceDlg(g_mainWindow);
    QElemBatchReplaceDlg *dlg = g_mainWindow->batchReplaceDlg;
    for (auto _ : state) {
        mainCanvas();
        dlg->table->setItem(0, 0, new QTableWidgetItem(heldOperand()));
        dlg->table->setItem(0, 1, new QTableWidgetItem(otherOperand()));
        dlg->on_pushButton_clicked();
        state.PauseTiming();
        if (g_mainWindow->undoStack->count() != 5900) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 undo steps, not one per element%2")
                                               .arg(g_mainWindow->undoStack->count())
                                               .arg(boxesAsked(prompt))));
            break;
        }
        g_mainWindow->undoStack->clear();
        g_holdsM1 = !g_holdsM1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
