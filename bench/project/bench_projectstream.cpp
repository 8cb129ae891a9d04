// The project stream of the largest project: 59 programs of 1000 networks.
// Targets: open (stage, check and build the programs) under 1 s, save under 0.5 s; each is also
// reported as a ratio to one raw QDataStream pass over the same bytes (aim: at most 2).
// Run: bench_projectstream (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "app/MainWindow.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "project/ProjectStream.h"

#include "bench/IdeBenchMain.h"

namespace {

QString bigProgramText()
{
    QStringList networks;
    for (int i = 0; i < 1000; ++i)
        networks.append(QStringLiteral("LD:X%1 - - - - - - - - OUT:Y%1").arg(QString::number(i % 64, 8)));
    return networks.join(QStringLiteral("\n\n"));
}

// The main window holds the largest project once.
void makeLargestProject()
{
    static bool made = false;
    if (made)
        return;
    made = true;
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
    const QString text = bigProgramText();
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

// One pass of plain reads over the bytes: the floor any reader stands on.
double rawPassSeconds(const QByteArray &bytes)
{
    QElapsedTimer timer;
    timer.start();
    QDataStream s(bytes);
    s.setByteOrder(QDataStream::LittleEndian);
    qint32 v = 0;
    qint64 sum = 0;
    while (!s.atEnd()) {
        s >> v;
        sum += v;
    }
    benchmark::DoNotOptimize(sum);
    return timer.nsecsElapsed() / 1e9;
}

void BM_SaveLargestProject(benchmark::State &state)
{
    makeLargestProject();
    QByteArray bytes;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bytes = saveBytes();
        seconds += timer.nsecsElapsed() / 1e9;
    }
    state.counters["bytes"] = bytes.size();
    state.counters["ratio_to_raw"] = seconds / state.iterations() / rawPassSeconds(bytes);
}

void BM_OpenLargestProject(benchmark::State &state)
{
    makeLargestProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.tvp"));
    const QByteArray bytes = saveBytes();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!g_mainWindow->openProjectFile(path, true, false))
            state.SkipWithError("the project did not open");
        seconds += timer.nsecsElapsed() / 1e9;
    }
    state.counters["ratio_to_raw"] = seconds / state.iterations() / rawPassSeconds(bytes);
}

} // namespace

BENCHMARK(BM_SaveLargestProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenLargestProject)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
