// The project stream of the largest project: 59 programs of 1000 networks each, in two forms:
// "plain" networks of one contact and one coil (27 MB, the figure of the targets) and the
// generated networks of the compile benchmark (about 50 MB).
// Targets: the open from a file (read, stage, build the programs, take them over) under 0.7 s
// and at most 2 times one raw QDataStream pass over the same bytes; the save under 0.5 s.
// Each open is timed right after a raw pass of its own, so the ratio holds under a varying
// machine load: ratio_to_raw is the median of the per-iteration ratios of wall time,
// cpu_ratio_to_raw that of the thread's CPU time.
// Run: bench_projectstream (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <vector>

#include "app/MainWindow.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "project/ProjectStream.h"

#include "bench/IdeBenchMain.h"
#include "support/NetworkGenerator.h"

namespace {

constexpr int kNetworks = 1000;

enum class Networks { Plain, Generated };

QString programText(Networks kind)
{
    if (kind == Networks::Generated) {
        // The networks of the compile benchmark: the same seed and shape.
        ladder_test::GeneratorOptions options;
        options.maxRows = 3;
        options.maxDepth = 2;
        ladder_test::NetworkGenerator gen(2024, options);
        return gen.program(kNetworks);
    }
    QStringList networks;
    for (int i = 0; i < kNetworks; ++i)
        networks.append(QStringLiteral("LD:X%1 - - - - - - - - OUT:Y%1").arg(QString::number(i % 64, 8)));
    return networks.join(QStringLiteral("\n\n"));
}

// The main window holds the largest project of that kind.
void makeLargestProject(Networks kind)
{
    static int made = -1;
    if (made == int(kind))
        return;
    made = int(kind);
    MainWindow *w = g_mainWindow;
    w->createProject(QStringLiteral("large"));
    QVector<int> kinds{PLCPRG_MAIN};
    QStringList captions{QStringLiteral("Main(OB0)")};
    for (int i = 0; i < 32; ++i, kinds.append(PLCPRG_SUBROUTINE))
        captions.append(QStringLiteral("SBR_%1(SBR%1)").arg(i));
    for (int i = 0; i < 16; ++i, kinds.append(PLCPRG_INTERRUPT))
        captions.append(QStringLiteral("INTR_%1(INTR%1)").arg(i));
    for (int i = 0; i < 10; ++i, kinds.append(PLCPRG_PID))
        captions.append(QStringLiteral("PID_%1(PID%1)").arg(i));
    w->rebuildProgramItems(captions);
    w->openProgramWindows(kinds.size(), kinds, captions);
    const QString text = programText(kind);
    for (ZelPLCLadder *program : std::as_const(w->programLadders))
        setProgramText(program, text);
}

QByteArray saveBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    s.setVersion(12);
    s.setByteOrder(QDataStream::LittleEndian);
    g_mainWindow->writeProjectStream(s);
    return bytes;
}

// CPU time of this thread: what the machine's other load does not add to.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// A span timed on the wall clock and in the thread's CPU time.
struct Span
{
    double wall = 0;
    double cpu = 0;
};

template <typename Work>
Span timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = threadCpuSeconds();
    work();
    return {timer.nsecsElapsed() / 1e9, threadCpuSeconds() - cpu};
}

// One pass of plain reads over the bytes: the floor any reader stands on.
Span rawPass(const QByteArray &bytes)
{
    return timed([&bytes] {
        QDataStream s(bytes);
        s.setByteOrder(QDataStream::LittleEndian);
        qint32 v = 0;
        qint64 sum = 0;
        while (!s.atEnd()) {
            s >> v;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    });
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_SaveLargestProject(benchmark::State &state)
{
    makeLargestProject(Networks::Plain);
    QByteArray bytes;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        const Span raw = rawPass(saveBytes());
        state.ResumeTiming();
        const Span save = timed([&bytes] { bytes = saveBytes(); });
        ratios.push_back(save.wall / raw.wall);
    }
    state.counters["bytes"] = bytes.size();
    state.counters["ratio_to_raw"] = median(ratios);
}

void openFromFile(benchmark::State &state, Networks kind)
{
    makeLargestProject(kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.tvp"));
    const QByteArray bytes = saveBytes();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    std::vector<double> ratios, cpuRatios, seconds, cpuSeconds;
    for (auto _ : state) {
        state.PauseTiming();
        const Span raw = rawPass(bytes);
        state.ResumeTiming();
        bool opened = false;
        const Span open = timed([&] { opened = g_mainWindow->openProjectFile(path, true, false); });
        if (!opened)
            state.SkipWithError("the project did not open");
        seconds.push_back(open.wall);
        cpuSeconds.push_back(open.cpu);
        ratios.push_back(open.wall / raw.wall);
        cpuRatios.push_back(open.cpu / raw.cpu);
    }
    state.counters["bytes"] = bytes.size();
    state.counters["open_s"] = median(seconds);
    state.counters["open_cpu_s"] = median(cpuSeconds);
    state.counters["ratio_to_raw"] = median(ratios);
    state.counters["cpu_ratio_to_raw"] = median(cpuRatios);
}

void BM_OpenLargestProject(benchmark::State &state)
{
    openFromFile(state, Networks::Plain);
}

void BM_OpenGeneratedProject(benchmark::State &state)
{
    openFromFile(state, Networks::Generated);
}

} // namespace

BENCHMARK(BM_SaveLargestProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenLargestProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenGeneratedProject)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
