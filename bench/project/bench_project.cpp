// The operand comment and use table when a project opens.
// Targets: rebuilding the table from 59 programs of 1000 networks of addressed cells in under
// 0.5 s; entering 60 000 stored rows (writeVec) in under 50 ms.
// The rebuild counts one program of 1000 networks (three rows, 7 operands each, addresses
// spread over D, M, X, Y and TV) 59 times: the work per cell is the same as for 59 programs,
// without holding 59 big programs in memory.
// Run: bench_project (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <benchmark/benchmark.h>

#include <memory>

#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "project/CommentTable.h"
#include "tools/ElemCommentTable.h"

#include "bench/IdeBenchMain.h"
#include "support/LadderFixture.h"

namespace {

QString networkText(int i)
{
    return QStringLiteral("LD:X%1 |LDI:M%2 - - - - - - - OUT:Y%1\n"
                          "|LD:M%3 W>=:D%4,K5 - - - - - - - MOV:D%5,D%6\n"
                          "LDP:X%1 - - - - - - - - TON:TV%7,K100")
        .arg(QString::number(i % 64, 8))
        .arg(i % 8000)
        .arg((i * 7) % 8000)
        .arg(i % 8000)
        .arg((i * 3) % 8000)
        .arg((i * 5 + 1) % 8000)
        .arg(i % 256);
}

std::unique_ptr<ZelPLCLadder> filledProgram()
{
    std::unique_ptr<ZelPLCLadder> p(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
    setNetworkCount(p.get(), 1000);
    QStringList nets;
    for (int i = 0; i < 1000; ++i)
        nets << networkText(i);
    setProgramText(p.get(), nets.join(QStringLiteral("\n\n")));
    return p;
}

void BM_RebuildCommentTable(benchmark::State &state)
{
    const auto program = filledProgram();
    CommentTable old;
    for (int i = 0; i < 8000; i += 3)
        insertStoredRow(old, REG_D, quint16(i), QStringLiteral("comment %1").arg(i), 1);
    int rows = 0;
    for (auto _ : state) {
        CommentTable working;
        for (int n = 0; n < 59; ++n)
            countProgramUses(working, program.get());
        carryComments(working, old);
        benchmark::DoNotOptimize(working.data());
        rows = 0;
        for (const ElemCommentGroup &g : std::as_const(working))
            rows += g.rows.size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RebuildCommentTable)->Unit(benchmark::kMillisecond);

void BM_WriteVec60000(benchmark::State &state)
{
    const bool reversed = state.range(0) != 0;
    static const quint16 kinds[] = {REG_X, REG_Y, REG_M, REG_D, REG_S, REG_V};
    for (auto _ : state) {
        CommentTable table;
        for (quint16 kind : kinds) {
            for (int i = 0; i < 10000; ++i) {
                const int a = reversed ? 9999 - i : i;
                insertStoredRow(table, kind, quint16(a), QStringLiteral("c"), 1);
            }
        }
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_WriteVec60000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
