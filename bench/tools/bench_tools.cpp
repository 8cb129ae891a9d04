// The value layer of the element initial-value window at its largest (D0, 8000 registers, 1000
// rows): every cell text the apply shows, in each value type, and the refill that follows a
// string-cell edit. The dialog's table widget adds its own cost on top; these measure the texts.
// Targets (with the table): an apply of D0 with 8000 registers under 300 ms, a string-cell edit
// under 100 ms; the texts should take a small part of that.
#include "tools/ElemInitValues.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

QByteArray patternImage(int bytes)
{
    QByteArray image(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        image[i] = char(i * 37 + 11);
    return image;
}

// Every value and string cell text of the window, as the apply's fill makes them.
QStringList cellTexts(const ElemInitGeometry& g, const QByteArray& image, int type, bool hex)
{
    const bool wide = elemInitWideLayout(type);
    QStringList texts;
    texts.reserve(g.rowCount() * 9);
    for (int r = 0; r < g.rowCount(); ++r) {
        for (int k = 0; k < kElemInitRowRegisters; k += wide ? 2 : 1)
            texts << elemInitValueText(image, 2 * g.cellRegister(r, k), type, hex);
        texts << elemInitStringText(image, 2 * g.rowRegister(r));
    }
    return texts;
}

void BM_ApplyTextsD0x8000(benchmark::State& state)
{
    const int type = int(state.range(0));
    const bool hex = state.range(1) != 0;
    const ElemInitGeometry g = elemInitGeometry(0, 8000);
    const QByteArray image = patternImage(g.imageBytes());
    for (auto _ : state) {
        int editable = 0;
        for (int r = 0; r < g.rowCount(); ++r)
            for (int k = 0; k < kElemInitRowRegisters; ++k)
                editable += g.isEditable(r, k, elemInitWideLayout(type));
        benchmark::DoNotOptimize(editable);
        benchmark::DoNotOptimize(cellTexts(g, image, type, hex));
    }
}
BENCHMARK(BM_ApplyTextsD0x8000)
    ->ArgsProduct({{ElemInitInt16, ElemInitInt32, ElemInitFixed, ElemInitFloat, ElemInitUInt16,
                    ElemInitUInt32},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A string typed into a row of the 8000-register window, then every cell refilled.
void BM_StringEditRefillD0x8000(benchmark::State& state)
{
    const ElemInitGeometry g = elemInitGeometry(0, 8000);
    QByteArray image = patternImage(g.imageBytes());
    for (auto _ : state) {
        const ElemInitEntry e = enterElemInitString(QStringLiteral("motor speed 1500"));
        writeElemInitBytes(image, 2 * g.rowRegister(500), e.bytes);
        benchmark::DoNotOptimize(cellTexts(g, image, ElemInitFloat, false));
    }
}
BENCHMARK(BM_StringEditRefillD0x8000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
