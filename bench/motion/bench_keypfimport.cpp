// Taking the key points of a drawing of 10,000 entities (written by the fixture script) into
// the key-point dialog's grid: the file read, the path built and one row per path entity
// shown. Target: under 1.5 s.
#include "motion/KeypfTable.h"
#include "motion/ZelDlgOfPulseKeypf.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

#include "support/ScriptedPrompt.h"

namespace {

// The drawing of n entities, written once per run by make_drawings.py --big.
QString drawingFile(int n)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big%1.dxf").arg(n));
    if (!QFile::exists(path))
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(LADDER_DXF_SCRIPT), QStringLiteral("--big"),
                           QString::number(n), path});
    return path;
}

} // namespace

static void BM_ImportKeyPoints(benchmark::State& state)
{
    const QString path = drawingFile(int(state.range(0)));
    ladder_test::ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    int rows = 0;
    std::unique_ptr<ZelDlgOfPulseKeypf> dialog;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.reset(new ZelDlgOfPulseKeypf(&table, nullptr)); // the last one goes untimed
        // On the screen, as the user has it when choosing the drawing.
        dialog->show();
        QCoreApplication::processEvents();
        prompt.chosen = {{path}};
        auto* import = dialog->findChild<QPushButton*>(QStringLiteral("btn_import"));
        state.ResumeTiming();
        import->click();
        rows = dialog->findChild<QTableWidget*>(QStringLiteral("TBL_table"))->rowCount();
    }
    dialog.reset();
    if (rows == 0)
        state.SkipWithError("no points were taken");
    state.counters["rows"] = double(rows);
    state.SetLabel("target < 1.5 s");
}
BENCHMARK(BM_ImportKeyPoints)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
