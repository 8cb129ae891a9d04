// Lookups the instruction-list view makes once per line shown. The reverse lookup walks the
// 238 entries in key order (no second index), as the view always has.
// Target: 10k lines looked up by opcode in under 10 ms, by mnemonic in under 1 ms.
#include "common/OpcodeMap.h"

#include <benchmark/benchmark.h>

static void BM_MnemonicFromOpcode10kLines(benchmark::State &state)
{
    buildOpcodeMap();
    for (auto _ : state) {
        int found = 0;
        for (int line = 0; line < 10000; ++line)
            found += !mnemonicFromOpcode(1 + line % 243).isEmpty();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MnemonicFromOpcode10kLines);

static void BM_OpcodeFromMnemonic10kLines(benchmark::State &state)
{
    buildOpcodeMap();
    const QStringList names = g_mapOpcode.keys();
    for (auto _ : state) {
        int sum = 0;
        for (int line = 0; line < 10000; ++line)
            sum += opcodeFromMnemonic(names.at(line % names.size()));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OpcodeFromMnemonic10kLines);

BENCHMARK_MAIN();
