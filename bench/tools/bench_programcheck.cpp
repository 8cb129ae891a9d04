// The multiple-coil check over the largest project, 59 programs of 1000 networks with a coil
// in each (every operand used twice), and a refresh of the usage grid of D from 0 (820 rows,
// 8,200 cells) with uses spread over the range.
// Targets: the check under 200 ms; the usage refresh under 100 ms.
// Run: bench_programcheck (offscreen; libaddrcheck.so beside it).

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/ElemCommentEntry.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/ElemCommentTable.h"
#include "tools/QElemUsedDlg.h"

#include <QTableWidget>
#include "tools/QProgramCheck.h"

#include "bench/IdeBenchMain.h"
#include "support/ScriptedPrompt.h"

namespace {

struct CheckedProgram
{
    ZelPLCLadder *program;
    QString caption;
};

// Builds the 59 programs once per process; later calls return the same list. Each program's
// network n coils M(n % 500), so every one of M0..M499 is coiled twice per program.
const QVector<CheckedProgram> &programs()
{
    static QVector<CheckedProgram> list;
    if (!list.isEmpty())
        return list;
    QStringList networks;
    for (int n = 0; n < 1000; ++n)
        networks << QStringLiteral("LD:X000 - - - - - - - - OUT:M%1").arg(n % 500);
    const QString text = networks.join(QStringLiteral("\n\n"));
    const struct { PLCPRG_TYPE_E kind; int count; } kinds[] = {
        {PLCPRG_MAIN, 1}, {PLCPRG_SUBROUTINE, 32}, {PLCPRG_INTERRUPT, 16}, {PLCPRG_PID, 10}};
    for (const auto &k : kinds) {
        for (int i = 0; i < k.count; ++i) {
            auto *window = new QLadderMain(k.kind);
            ZelPLCLadder *p = window->canvas()->ladder();
            if (!setProgramText(p, text))
                qFatal("bench_programcheck: the program text was refused");
            // Captions are numbered by list size, so the 59 programs get P0..P58, each with the
            // SBR tag whatever its kind.
            list.append({p, QStringLiteral("P%1(SBR%1)").arg(list.size())});
        }
    }
    return list;
}

void BM_CoilCheck59x1000(benchmark::State &state)
{
    const QVector<CheckedProgram> &all = programs();
    for (auto _ : state) {
        // The coil list is shared, so it must be emptied before each pass; without this, uses
        // would pile up over the iterations and the check after the loop would fail.
        QProgramCheck::clearCoilUses();
        for (const CheckedProgram &p : all)
            QProgramCheck::collectCoils(p.program->networks(), p.caption);
        benchmark::DoNotOptimize(g_coilUseList.size());
    }
    // Expects 500 distinct coils, each used 2 times in each of the 59 programs: 2 × 59 = 118 uses
    // for the first one.
    if (g_coilUseList.size() != 500 || g_coilUseList.first().elements.size() != 118)
        state.SkipWithError("unexpected coil list");
}
BENCHMARK(BM_CoilCheck59x1000)->Unit(benchmark::kMillisecond);

void BM_UsageRefreshD0(benchmark::State &state)
{
    ladder_test::ScriptedPrompt prompt;
    ElemCommentGroup group;
    group.kind = REG_D;
    // Rows at every third address (0, 3, ..., 8190), with the 32-bit flag set on odd addresses, so
    // the uses are spread over the range of D.
    for (int a = 0; a < 8192; a += 3) {
        ElemCommentEntry e;
        e.address = quint16(a);
        e.is32Bit = a % 2;
        group.rows.append(e);
    }
    g_elemCommentTable = {group};
    QElemUsedDlg dialog(g_mainWindow);
    dialog.findChild<QComboBox *>(QStringLiteral("comboBox_2"))->setCurrentIndex(1); // D
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
    for (auto _ : state)
        ok->click();
    // An empty `asked` list means the refresh raised no message box, as well as filling the
    // expected 820 rows.
    if (dialog.grid->rowCount() != 820 || !prompt.asked.isEmpty())
        state.SkipWithError("unexpected grid");
}
BENCHMARK(BM_UsageRefreshD0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
