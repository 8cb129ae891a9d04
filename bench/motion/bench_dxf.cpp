// Importing a drawing of 10,000 entities (and 20,000) written by the fixture script: reading
// it, building its path, writing its record and rendering its preview. Targets for 10,000:
// read < 150 ms, path < 1 s, record and preview < 100 ms each.
#include "motion/CADGraphPlaneSYS.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The drawing of n entities, written once per run by make_drawings.py --big.
QByteArray drawing(int n)
{
    // Static so that each size's drawing is written by the script and read back only once per run,
    // with the directory kept until the process ends.
    static QTemporaryDir dir;
    static QHash<int, QByteArray> made;
    if (!made.contains(n)) {
        const QString path = dir.filePath(QStringLiteral("big%1.dxf").arg(n));
        // Neither the script's exit code nor the file's open is checked; a missing file leaves an
        // empty array in the cache, and the reader's answer to it decides what the benchmarks see.
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(LADDER_DXF_SCRIPT), QStringLiteral("--big"),
                           QString::number(n), path});
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        made.insert(n, f.readAll());
    }
    return made.value(n);
}

// Returns null when the bytes do not read.
std::unique_ptr<CADGraphPlaneSYS> readGraphic(int n)
{
    auto g = std::make_unique<CADGraphPlaneSYS>();
    if (!g->reader.readDxfBytes(drawing(n)))
        return nullptr;
    return g;
}

void BM_ReadDrawing(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QByteArray bytes = drawing(n);
    for (auto _ : state) {
        // A new reader each iteration, so no entities are kept from the one before.
        CADReader r;
        if (!r.readDxfBytes(bytes))
            state.SkipWithError("the drawing does not read");
        benchmark::DoNotOptimize(r.entities().size());
    }
    state.counters["bytes"] = double(bytes.size());
    // Items are the n entities the drawing was written with, giving entities per second.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_BuildPath(benchmark::State& state)
{
    const int n = int(state.range(0));
    qsizetype entities = 0;
    for (auto _ : state) {
        // The read is paused out, so only buildPath is timed on a freshly read graphic.
        state.PauseTiming();
        auto g = readGraphic(n);
        state.ResumeTiming();
        g->buildPath();
        entities = g->reader.entities().size();
    }
    // The count is taken after buildPath in the last iteration.
    state.counters["path entities"] = double(entities);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_WriteRecord(benchmark::State& state)
{
    auto g = readGraphic(int(state.range(0)));
    // The path is built once, outside the timing; each iteration writes the same graphic into a
    // new array.
    g->buildPath();
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        writeGraphicPlane(s, g.get());
        size = bytes.size();
    }
    state.counters["bytes"] = double(size);
}

void BM_Preview(benchmark::State& state)
{
    auto g = readGraphic(int(state.range(0)));
    g->buildPath();
    QSize size;
    for (auto _ : state) {
        bool ok = false;
        // previewImage reports success through ok; a failure skips the benchmark with an error.
        size = g->previewImage(&ok).size();
        if (!ok)
            state.SkipWithError("no preview");
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}

} // namespace

BENCHMARK(BM_ReadDrawing)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPath)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecord)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The platform is set to offscreen without checking the environment, before the
    // QGuiApplication is made, so the preview renders with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
