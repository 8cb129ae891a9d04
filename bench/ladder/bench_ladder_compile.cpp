// The ladder part of a compile on a big project, and on one tall network.
// Targets: the whole compile of a project of 59 programs of 1000 generated networks, the
// drawing of every program from its list included, under 1 s, the first compile of a freshly
// read project included (BM_CompileProject: iterations:1 is that first compile when the
// benchmark runs first in its process, e.g. with --benchmark_filter=BM_CompileProject/;
// "faults" counts the pages it touched first, which this machine makes dear); the rule check,
// the conversion and the code image (BM_CompileProjectSteps) under 1 s and at most 3 times a
// stream read of the same programs (BM_ReadProject); one network of 1000 rows (1000 branches
// into one coil, one condition feeding 1000 outputs, or a generated one) checked and converted
// in under 100 ms. BM_FirstCompileSteps shows the pages each step of a first compile takes;
// the parts are timed on their own below. BM_KeptOrDrawnAnew checks, on the whole project,
// that keeping the networks already drawn as their lists lay them out gives the lists, program
// bytes and code image of drawing every network anew, at the first compile and the next.
// The whole batch compile as a process: bench/app/bench_batch_compile.py.
// Run: bench_ladder_compile (offscreen; operands are parsed by the libaddrcheck.so beside it).

#include <QCryptographicHash>
#include <QIODevice>

#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>
#include <vector>

#include "ladder/CodeImage.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderCompile.h"
#include "ladder/LadderStream.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

#include "bench/IdeBenchMain.h"
#include "support/LadderFixture.h"
#include "support/NetworkGenerator.h"

namespace {

constexpr int kNetworks = 1000;

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;

// Main program, 32 subroutines, 16 interrupt and 10 PID programs.
std::vector<std::pair<PLCPRG_TYPE_E, int>> projectKinds()
{
    std::vector<std::pair<PLCPRG_TYPE_E, int>> kinds{{PLCPRG_MAIN, 0}};
    for (int i = 0; i < 32; ++i)
        kinds.emplace_back(PLCPRG_SUBROUTINE, 10 + i);
    for (int i = 0; i < 16; ++i)
        kinds.emplace_back(PLCPRG_INTERRUPT, 100 + i);
    for (int i = 0; i < 10; ++i)
        kinds.emplace_back(PLCPRG_PID, 200 + i);
    return kinds;
}

ProgramPtr sizedProgram(PLCPRG_TYPE_E kind, int number, int networks)
{
    ProgramPtr p(new ZelPLCLadder(nullptr, kind, kind == PLCPRG_MAIN ? PROGRAM_NUMBER_NEXT : quint16(number)));
    setNetworkCount(p.get(), networks);
    return p;
}

// The cell section of a program of 1000 generated networks (the same for every program).
const QByteArray &programBytes()
{
    static const QByteArray bytes = [] {
        ladder_test::GeneratorOptions options;
        options.maxRows = 3;
        options.maxDepth = 2;
        ladder_test::NetworkGenerator gen(2024, options);
        ProgramPtr p = sizedProgram(PLCPRG_MAIN, 0, kNetworks);
        setProgramText(p.get(), gen.program(kNetworks));
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << p.get();
        return b;
    }();
    return bytes;
}

std::vector<ProgramPtr> readProject()
{
    std::vector<ProgramPtr> programs;
    for (const auto &[kind, number] : projectKinds()) {
        programs.push_back(sizedProgram(kind, number, kNetworks));
        QDataStream in(programBytes());
        in.setByteOrder(QDataStream::LittleEndian);
        in >> programs.back().get();
    }
    return programs;
}

void BM_ReadProject(benchmark::State &state)
{
    programBytes();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ProgramPtr> programs;
        for (const auto &[kind, number] : projectKinds())
            programs.push_back(sizedProgram(kind, number, kNetworks));
        state.ResumeTiming();
        for (ProgramPtr &p : programs) {
            QDataStream in(programBytes());
            in.setByteOrder(QDataStream::LittleEndian);
            in >> p.get();
            benchmark::DoNotOptimize(in.status());
        }
        state.PauseTiming();
        programs.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompileProject(benchmark::State &state)
{
    std::vector<ProgramPtr> programs = readProject();
    QVector<ZelPLCLadder *> list;
    for (ProgramPtr &p : programs)
        list.append(p.get());
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        const LadderCompileResult r = compileLadders(list);
        if (r.code != 0)
            state.SkipWithError("a generated program failed its check");
        benchmark::DoNotOptimize(g_codeImage.nMainCount);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    state.counters["faults"] = double(after.ru_minflt - before.ru_minflt) / state.iterations();
    double records = 0, rows = 0;
    for (ZelPLCLadder *p : list) {
        records += p->instructionList.size();
        for (LadNetworkNode *n : p->networks())
            rows += n->rowCount();
    }
    state.counters["records"] = records;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three steps the target names, in the order of a compile (the drawing is not laid out
// again, as in a compile while monitoring).
void BM_CompileProjectSteps(benchmark::State &state)
{
    std::vector<ProgramPtr> programs = readProject();
    QVector<ZelPLCLadder *> list;
    for (ProgramPtr &p : programs)
        list.append(p.get());
    for (auto _ : state) {
        for (ZelPLCLadder *p : list) {
            if (p->checkRules() != SYNTAX_OK || !p->convertToInstructionList())
                state.SkipWithError("a generated program failed its check");
        }
        QVector<ZelPLCLadder *> sorted = list;
        buildCodeImage(sorted, &g_codeImage);
        benchmark::DoNotOptimize(g_codeImage.nMainCount);
    }
}
BENCHMARK(BM_CompileProjectSteps)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompileProjectSteps)->Unit(benchmark::kMillisecond)->Iterations(5);

long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The first compile of a freshly read project step by step, with the fresh pages each step
// takes (counter "f<step>").
void BM_FirstCompileSteps(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ProgramPtr> programs = readProject();
        QVector<ZelPLCLadder *> list;
        for (ProgramPtr &p : programs)
            list.append(p.get());
        state.ResumeTiming();
        long f0 = minorFaults();
        for (ZelPLCLadder *p : list)
            p->checkRules();
        long f1 = minorFaults();
        for (ZelPLCLadder *p : list)
            p->convertToInstructionList();
        long f2 = minorFaults();
        for (ZelPLCLadder *p : list)
            p->rebuildFromInstructionList();
        long f3 = minorFaults();
        QVector<ZelPLCLadder *> sorted = list;
        buildCodeImage(sorted, &g_codeImage);
        long f4 = minorFaults();
        state.counters["fcheck"] = f1 - f0;
        state.counters["fconvert"] = f2 - f1;
        state.counters["frebuild"] = f3 - f2;
        state.counters["fimage"] = f4 - f3;
        state.PauseTiming();
        programs.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstCompileSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

// Per program: its list, its stream bytes (hashed); and the code image.
struct CompileOutcome
{
    QVector<QByteArray> programs;
    stCodeImage image;
    bool operator==(const CompileOutcome &o) const { return programs == o.programs && image == o.image; }
};

CompileOutcome compileOutcome(const QVector<ZelPLCLadder *> &list)
{
    CompileOutcome out;
    if (compileLadders(list).code != 0)
        return out;
    for (ZelPLCLadder *p : list) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s << p;
        for (const stOrderItem &r : std::as_const(p->instructionList)) {
            s << r.opcode << qint32(r.operands.size());
            for (const stGraphIOElemVar &o : r.operands)
                s << qint32(o.eRegType) << o.nAddr << o.nWidth << qint32(o.eIndexType) << o.nIndexNo;
        }
        out.programs.append(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    }
    out.image = g_codeImage;
    return out;
}

void BM_KeptOrDrawnAnew(benchmark::State &state)
{
    for (auto _ : state) {
        QVector<CompileOutcome> outcomes[2];
        for (int keep = 0; keep < 2; ++keep) {
            setKeepDrawnNetworks(keep == 1);
            std::vector<ProgramPtr> programs = readProject();
            QVector<ZelPLCLadder *> list;
            for (ProgramPtr &p : programs)
                list.append(p.get());
            outcomes[keep].append(compileOutcome(list));
            outcomes[keep].append(compileOutcome(list));
        }
        setKeepDrawnNetworks(true);
        const bool same = outcomes[0] == outcomes[1] && !outcomes[1].first().programs.isEmpty();
        if (!same)
            state.SkipWithError("keeping drawn networks changed what the compile gives");
        state.counters["same"] = same ? 1 : 0;
    }
}
BENCHMARK(BM_KeptOrDrawnAnew)->Unit(benchmark::kMillisecond)->Iterations(1);

// The parts of the compile on their own, on the same project.
void BM_CompileProjectPart(benchmark::State &state)
{
    std::vector<ProgramPtr> programs = readProject();
    QVector<ZelPLCLadder *> list;
    for (ProgramPtr &p : programs)
        list.append(p.get());
    compileLadders(list);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            for (ZelPLCLadder *p : list)
                benchmark::DoNotOptimize(p->checkRules());
            break;
        case 1:
            for (ZelPLCLadder *p : list)
                benchmark::DoNotOptimize(p->convertToInstructionList());
            break;
        case 2: {
            QVector<ZelPLCLadder *> sorted = list;
            buildCodeImage(sorted, &g_codeImage);
            break;
        }
        default:
            // Every drawing kept, or (4) every network drawn anew.
            setKeepDrawnNetworks(state.range(0) == 3);
            for (ZelPLCLadder *p : list)
                p->rebuildFromInstructionList();
            setKeepDrawnNetworks(true);
            break;
        }
    }
    static const char *const labels[] = {"check", "convert", "code image", "rebuild", "rebuild anew"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_CompileProjectPart)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// One network of 1000 rows.
QString tallNetwork(int shape)
{
    QStringList rows;
    if (shape == 0) {
        // 1000 branches from the rail into one coil.
        rows << QStringLiteral("LD:X000 LDI:M1 |- - - - - - - OUT:Y000");
        for (int r = 1; r < 1000; ++r)
            rows << QStringLiteral("LD:X%1 LD:M%2 %3. . . . . . . .")
                        .arg(r % 8, 3, 10, QLatin1Char('0')).arg(r % 100)
                        .arg(r < 999 ? QStringLiteral("|") : QString());
    } else if (shape == 1) {
        // One condition feeding 1000 outputs, each behind its own contact.
        for (int r = 0; r < 1000; ++r)
            rows << QStringLiteral("%1 %2LD:M%3 - - - - - - - OUT:M%4")
                        .arg(r == 0 ? QStringLiteral("LD:X000") : QStringLiteral("."))
                        .arg(r < 999 ? QStringLiteral("|") : QString())
                        .arg(r % 100).arg(1000 + r);
    } else {
        // The tallest of a few generated networks.
        ladder_test::GeneratorOptions options;
        options.maxRows = 1000;
        options.maxDepth = 10;
        ladder_test::NetworkGenerator gen(77, options);
        QString tallest;
        for (int i = 0; i < 50; ++i) {
            const QString text = gen.network();
            if (text.count(QLatin1Char('\n')) > tallest.count(QLatin1Char('\n')))
                tallest = text;
        }
        return tallest;
    }
    return rows.join(QLatin1Char('\n'));
}

void BM_CompileTallNetwork(benchmark::State &state)
{
    ProgramPtr p = sizedProgram(PLCPRG_MAIN, 0, 1);
    setProgramText(p.get(), tallNetwork(int(state.range(0))));
    const QVector<ZelPLCLadder *> list{p.get()};
    for (auto _ : state) {
        const LadderCompileResult r = compileLadders(list);
        if (r.code != 0)
            state.SkipWithError("the network failed its check");
        benchmark::DoNotOptimize(p->instructionList.size());
    }
    state.counters["rows"] = p->networks().first()->rowCount();
    state.counters["records"] = double(p->instructionList.size());
}
BENCHMARK(BM_CompileTallNetwork)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runIdeBenchmarks(argc, argv);
}
