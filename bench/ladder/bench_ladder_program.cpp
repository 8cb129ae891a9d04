// A big program as the project file and the canvas meet it.
// Targets: a 1000-network program of three filled rows each is written in under 300 ms and
// read in under 300 ms, the read taking at most 12 times as long as one of 100 networks; one
// 1133 x 900 screen of it is painted in under 16 ms, at most 1.2 times a screen of a program
// of 16 networks.
// Run: bench_ladder_program (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <QIODevice>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderStream.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "bench/IdeBenchMain.h"
#include "support/LadderFixture.h"

namespace {

const QString kNetwork = QStringLiteral(
    "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    "|LD:M10 W>=:D0,K5 - - - - - - - MOV:D10,D20\n"
    "LDP:X002 - - - - - - - - TON:TV5,K100");

std::unique_ptr<ZelPLCLadder> sizedProgram(int networks)
{
    std::unique_ptr<ZelPLCLadder> p(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
    setNetworkCount(p.get(), networks);
    return p;
}

void fill(ZelPLCLadder *p)
{
    QStringList nets;
    for (int i = 0; i < p->networkCount; ++i)
        nets << kNetwork;
    setProgramText(p, nets.join(QStringLiteral("\n\n")));
}

QByteArray sectionOf(int networks)
{
    auto p = sizedProgram(networks);
    fill(p.get());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << p.get();
    return bytes;
}

void BM_WriteProgram(benchmark::State &state)
{
    auto p = sizedProgram(int(state.range(0)));
    fill(p.get());
    for (auto _ : state) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << p.get();
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_WriteProgram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The read into a program that already has the networks, as the project reader makes it.
void BM_ReadProgram(benchmark::State &state)
{
    const int networks = int(state.range(0));
    const QByteArray bytes = sectionOf(networks);
    for (auto _ : state) {
        state.PauseTiming();
        auto p = sizedProgram(networks);
        state.ResumeTiming();
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        in >> p.get();
        benchmark::DoNotOptimize(in.status());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadProgram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One screen of the canvas from the middle of the program, as a scroll repaints it.
void BM_PaintScreen(benchmark::State &state)
{
    const int networks = int(state.range(0));
    QPaintrArea canvas(PLCPRG_MAIN, PROGRAM_NUMBER_NEXT);
    ZelPLCLadder *p = canvas.ladder();
    setNetworkCount(p, networks);
    fill(p);
    const LadNetworkNode *middle = p->networks().at(networks / 2);
    const LadNetworkNode *last = p->networks().last();
    canvas.resize(1133, last->y + last->height + 1020);
    const QRect screen(0, qMax(0, middle->y - 450), 1133, 900);
    QImage image(screen.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        canvas.render(&image, QPoint(), QRegion(screen));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintScreen)->Arg(16)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
