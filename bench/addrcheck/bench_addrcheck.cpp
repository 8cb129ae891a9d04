// Opening a project parses every operand with StrToAddr2 (which looks each text up in the
// variable table, up to 1000 rows) and checks every element with CheckVarlist.
// Target: 100k operand texts against a full table parsed and checked in well under a second
// (StrToAddr2 below 5 us per text at 1000 rows, CheckVarlist below 5 us per element).

#include "addrcheck/AddrCheckExports.h"
#include "common/GraphIOElemVar.h"
#include "funcblocks/VarTableEntry.h"

#include <benchmark/benchmark.h>

namespace {

QVector<VarTableEntry> makeTable(int rows)
{
    QVector<VarTableEntry> t(rows);
    for (int i = 0; i < rows; ++i) {
        t[i].name = QStringLiteral("Var%1").arg(i);
        t[i].address = QStringLiteral("D%1").arg(i);
    }
    return t;
}

const QStringList kTexts = {"D100", "M10", "K100", "X17", "TV5", "D10V2", "K8M0", "D5.A",
                            "H1F",  "CV200", "Y7", "S999", "Var999", "Var0", "K-5", "AI3"};

void BM_StrToAddr2(benchmark::State &state)
{
    QVector<VarTableEntry> table = makeTable(int(state.range(0)));
    qint64 n = 0;
    for (auto _ : state) {
        for (const QString &t : kTexts) {
            stGraphIOElemVar r;
            QString text = t, message;
            benchmark::DoNotOptimize(StrToAddr2(&r, &text, &message, 10001, 1, false, &table));
            ++n;
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_StrToAddr2)->Arg(0)->Arg(1000);

void BM_StrToAddr(benchmark::State &state)
{
    qint64 n = 0;
    for (auto _ : state) {
        for (const QString &t : kTexts) {
            stGraphIOElemVar r;
            QString text = t;
            benchmark::DoNotOptimize(StrToAddr(&r, &text, false));
            ++n;
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_StrToAddr);

void BM_CheckVarlist(benchmark::State &state)
{
    QVector<stGraphIOElemVar> ops(3);
    for (int i = 0; i < 3; ++i) {
        QString t = QStringLiteral("D%1").arg(i);
        StrToAddr(&ops[i], &t, false);
    }
    QString message;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckVarlist(&ops, 10001, &message));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckVarlist);

} // namespace

BENCHMARK_MAIN();
