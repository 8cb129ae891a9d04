// Saving and loading the largest polyline table the editors allow: 100000 segments (lines,
// arcs by radius and arcs through a point in turn) and the end marker, in the project form.
// Target: save and load each under 50 ms; the polyline dialog opens on it in under 1 s.
#include "motion/PolylineTable.h"
#include "motion/PulseTableReader.h"
#include "motion/ZelDlgOfPulsePolyline.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <benchmark/benchmark.h>
#include <memory>

#include "support/ScriptedPrompt.h"

namespace {

ZelPulseTableDataOfPolyLine* bigPolyline()
{
    auto* table = new ZelPulseTableDataOfPolyLine(nullptr);
    QVector<stPolylineSegment> segments;
    segments.reserve(kMaxPolylineSegments);
    for (int i = 0; i < kMaxPolylineSegments; ++i) {
        stPolylineSegment s(true);
        s.segmentKind = i % 3 == 0 ? stPolylineSegment::Line : stPolylineSegment::Arc;
        s.arcType = quint8(i % 3 == 2);
        s.endX.nAddr = i;
        s.endY.nAddr = -i;
        s.arcRadius.nAddr = i / 2;
        s.speed.nAddr = 1000;
        segments.append(s);
    }
    table->setSegments(segments);
    return table;
}

QByteArray save(ZelPulseTableData* table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setVersion(QDataStream::Qt_4_6);
    writePulseTable(s, table);
    return bytes;
}

} // namespace

static void BM_SavePolyline100k(benchmark::State& state)
{
    std::unique_ptr<ZelPulseTableDataOfPolyLine> table(bigPolyline());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray record = save(table.get());
        bytes = record.size();
        benchmark::DoNotOptimize(record.constData());
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel("target < 50 ms");
}
BENCHMARK(BM_SavePolyline100k)->Unit(benchmark::kMillisecond);

static void BM_LoadPolyline100k(benchmark::State& state)
{
    std::unique_ptr<ZelPulseTableDataOfPolyLine> table(bigPolyline());
    const QByteArray record = save(table.get());
    for (auto _ : state) {
        QDataStream s(record);
        s.setByteOrder(QDataStream::LittleEndian);
        s.setVersion(QDataStream::Qt_4_6);
        ZelPulseTableData* read = nullptr;
        readPulseTable(s, read);
        if (!read || s.status() != QDataStream::Ok)
            state.SkipWithError("the record did not read back");
        delete read;
    }
    state.SetLabel("target < 50 ms");
}
BENCHMARK(BM_LoadPolyline100k)->Unit(benchmark::kMillisecond);

// The dialog built and filled (list rows, first segment in its editor, range label).
static void BM_OpenPolylineDialog100k(benchmark::State& state)
{
    std::unique_ptr<ZelPulseTableDataOfPolyLine> table(bigPolyline());
    for (auto _ : state) {
        ZelDlgOfPulsePolyline dialog(table.get(), nullptr);
        benchmark::DoNotOptimize(&dialog);
    }
    state.SetLabel("target < 1 s");
}
BENCHMARK(BM_OpenPolylineDialog100k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Boxes take their default answer: the dialog's address warning on a table this long must
    // not wait for a user.
    ladder_test::ScriptedPrompt quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
