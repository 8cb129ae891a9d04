// The program compare of the PLC check: two main programs of 1000 networks that differ in
// every network (one operand each), compared into the rows of the compare view.
// Target: well under 20 ms.
#include <benchmark/benchmark.h>

#include "ladder/CodeImageBuilder.h"
#include "ladder/PlcAddress.h"
#include "online/CompareList.h"

namespace {

stCodeInstr instr(quint16 code, ePLCRegType kind, qint32 number)
{
    stGraphIOElemVar op;
    op.eRegType = kind;
    op.nAddr = number;
    stCodeOperand c;
    c.nKind = registerKindCode(kind, number);
    c.nValue = operandToPlcAddress(&op);
    c.nIndex = encodeIndexField(op);
    stCodeInstr i;
    i.nCode = code;
    i.vecOperands = {c};
    i.nOperandCount = 1;
    return i;
}

stCodeInstr marker(quint16 code)
{
    stCodeInstr i;
    i.nCode = code;
    return i;
}

// Per network: LD X, AND M, AND M, OUT Y; `shift` moves the second contact's number.
stCodeImage mainProgram(int shift)
{
    stCodeImage image;
    image.nMagic = kCodeImageMagic;
    for (int n = 0; n < 1000; ++n) {
        image.vecMainCode << marker(144) << instr(1, REG_X, n % 64) << instr(3, REG_M, n)
                          << instr(3, REG_M, 2000 + n + shift) << instr(83, REG_Y, n % 64) << marker(145);
    }
    image.nMainCount = quint32(image.vecMainCode.size());
    return image;
}

void BM_CompareThousandNetworks(benchmark::State &state)
{
    g_codeImage = mainProgram(0);
    g_plcCodeImage = mainProgram(1);
    for (auto _ : state) {
        buildCompareList();
        benchmark::DoNotOptimize(g_compareRows.data());
    }
    if (g_compareRows.size() != 1000)
        state.SkipWithError("expected one row per network");
}
BENCHMARK(BM_CompareThousandNetworks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
