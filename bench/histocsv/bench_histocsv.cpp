// Exports a 1,000,000-row history table to CSV with the histocsv worker and, on the same
// database in the same run, with "sqlite3 -csv"; the tool's time is the figure to beat.
#include "KelvoidThread.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Row count inserted, also used for items processed per iteration.
const int kRows = 1000000;
// The range covers every row: generated times run from one second past 2020-01-01 onward for
// 1,000,000 seconds, well inside 2000 to 2030.
const QDateTime kStart(QDate(2000, 1, 1), QTime(0, 0));
const QDateTime kEnd(QDate(2030, 1, 1), QTime(0, 0));

struct Database {
    QTemporaryDir dir;
    QString path;

    // The SQL goes to sqlite3 on its standard input: a recursive CTE numbers rows 1..kRows, one
    // per second; closing the write channel ends input so sqlite3 exits, and waitForFinished(-1)
    // waits with no timeout.
    Database() : path(dir.filePath(QStringLiteral("his.db")))
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {path});
        p.waitForStarted();
        p.write("create table history(logtime datetime, temp__1 varchar, press varchar, state varchar);"
                "begin;"
                "with recursive c(i) as (select 1 union all select i+1 from c where i<"
                + QByteArray::number(kRows)
                + ") insert into history select datetime('2020-01-01 00:00:00', '+'||i||' seconds'),"
                  " printf('%.2f', i * 0.01), i % 977, '运行' from c;"
                  "commit;");
        p.closeWriteChannel();
        p.waitForFinished(-1);
    }
};

Database &database()
{
    // Built once on first use and shared by all three benchmarks, so the worker and the tool read
    // the same file.
    static Database db;
    return db;
}

void BM_HistocsvExport(benchmark::State &state, const char *codec)
{
    Database &db = database();
    const QString out = db.path + QStringLiteral("_history.csv");
    for (auto _ : state) {
        // Removed first, so the byte counter reads only the file of the last run.
        QFile::remove(out);
        KelvoidThread worker(db.path, QStringLiteral("hisdata"), nullptr, QLatin1String(codec));
        worker.setTimeRange(kStart, kEnd);
        worker.start();
        // wait blocks until the thread ends, so each iteration times the whole export.
        worker.wait();
    }
    state.counters["bytes"] = double(QFile(out).size());
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Sqlite3Csv(benchmark::State &state)
{
    Database &db = database();
    const QString out = db.path + QStringLiteral("_cli.csv");
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(out);
        p.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-csv"), QStringLiteral("-header"), db.path,
                 QStringLiteral("select * from history;")});
        p.waitForFinished(-1);
    }
    state.counters["bytes"] = double(QFile(out).size());
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// Real time, because the work runs in another thread or process where the main thread's CPU time
// would not see it.
BENCHMARK(BM_Sqlite3Csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_HistocsvExport, utf8, "UTF8")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_HistocsvExport, gbk, "GBK")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // Created before any benchmark runs, for the Qt objects the benchmarks use.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
