#pragma once
// main() of the benchmarks that run the IDE's own code: the IDE's heap, the offscreen platform
// unless another is set, the ladder state of the test suites, the opcode map, the main window
// (the box painters name their instructions through it) and the address library beside the
// executable.

#include <QApplication>

#include <benchmark/benchmark.h>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/HugePageHeap.h"
#include "common/OpcodeMap.h"

#include "support/LadderFixture.h"

inline int runIdeBenchmarks(int argc, char **argv)
{
    reserveHugePageHeap(); // the heap the IDE runs with
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ladder_test::resetLadderState();
    buildOpcodeMap();
    MainWindow window;
    if (!bindAddrcheckLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/libaddrcheck.so")))
        qWarning("libaddrcheck.so not found beside the benchmark: operands will not parse");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
