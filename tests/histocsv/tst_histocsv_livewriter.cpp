// The export of a big history table while the runtime keeps logging to it: a writer of
// another connection commits a record every millisecond with a busy timeout of 100 ms, in
// rollback-journal mode. Each window the export reads is a read lock of its own; the
// writer waits for no more than the reads under way when it came (LockWatch measures both
// sides at the file system), so none of its commits is refused (unless the machine keeps a
// reading thread off the processor for the whole timeout); and the file holds every record
// that was in the table throughout, each once, in rowid order, and nothing that never was in
// the table.
#include "HistoDbFixture.h"
#include "KelvoidThread.h"
#include "LockWatch.h"

#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

const qint64 kRecords = 1000000;
const int kBusyTimeout = 100;  // ms, the writer's
// The table's records have the even rowids 2 .. 2 kRecords; the writer fills odd ones.
const qint64 kLastRowid = 2 * kRecords;

QByteArray lineOf(qint64 rowid, char kind)
{
    return (kind == 'a' ? "2020-01-02T00:00:00," : "2020-01-01T00:00:00,") + QByteArray(1, kind)
           + QByteArray::number(rowid) + ",\n";
}

// The runtime's logging, one statement a millisecond on its own connection, each committed
// at once: append a record, insert one into a gap of the table, delete the oldest.
class Logger : public QThread
{
public:
    explicit Logger(const QString &db) : path(db.toUtf8()) {}
    ~Logger() override { stop(); }
    void stop()
    {
        halt = true;
        wait();
    }

    std::atomic<bool> halt{false};
    std::atomic<int> commits{0};
    QStringList refused;  // SQLite's message for each statement that failed
    QSet<qint64> gapRowids;  // rowids of the records inserted into gaps
    QSet<qint64> appended;   // rowids of the records appended
    QSet<qint64> deleted;    // rowids of the records deleted

protected:
    void run() override
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            refused << QStringLiteral("open");
            return;
        }
        sqlite3_busy_timeout(db, kBusyTimeout);
        // Its commits do not wait for the disk: what is measured here is the locks, which a
        // busy disk would only stretch.
        sqlite3_exec(db, "pragma synchronous = off", nullptr, nullptr, nullptr);
        for (qint64 k = 0; !halt; ++k) {
            // Odd rowids spread over the table by a fixed stride.
            const qint64 gap = 2 * ((k * 7919) % kRecords) + 1;
            QByteArray sql;
            switch (k % 3) {
            case 0:  // the value names the rowid the record gets
                sql = "insert into hisalarm(logtime, v) select '2020-01-02T00:00:00', 'a'||(max(rowid) + 1)"
                      " from hisalarm";
                break;
            case 1:
                sql = "insert or ignore into hisalarm(rowid, logtime, v) values(" + QByteArray::number(gap)
                      + ", '2020-01-01T00:00:00', 'w" + QByteArray::number(gap) + "')";
                break;
            default:
                sql = "delete from hisalarm where rowid = (select min(rowid) from hisalarm) returning rowid";
                break;
            }
            char *error = nullptr;
            QList<qint64> returned;
            const auto collect = [](void *list, int, char **values, char **) {
                static_cast<QList<qint64> *>(list)->append(QByteArray(values[0]).toLongLong());
                return 0;
            };
            if (sqlite3_exec(db, sql.constData(), collect, &returned, &error) != SQLITE_OK) {
                refused << QString::fromUtf8(error);
            } else {
                ++commits;
                if (k % 3 == 0)
                    appended.insert(sqlite3_last_insert_rowid(db));
                else if (k % 3 == 1 && sqlite3_changes(db) == 1)
                    gapRowids.insert(gap);
                for (const qint64 rowid : returned)
                    deleted.insert(rowid);
            }
            sqlite3_free(error);
            msleep(1);
        }
        sqlite3_close(db);
    }

private:
    QByteArray path;
};

} // namespace

class TestLiveWriter : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString table;  // the database as made, copied for each case

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        table = dir.filePath(QStringLiteral("table.db"));
        HistoDb::run(table, "pragma journal_mode=delete;"
                            "create table hisalarm(logtime datetime, v varchar);"
                            "insert into hisalarm(rowid, logtime, v) select 2 * value, '2020-01-01T00:00:00',"
                            " 'r'||(2 * value) from generate_series(1, " + QByteArray::number(kRecords) + ");");
        QCOMPARE(HistoDb::run(table, "select count(*), max(rowid) from hisalarm;"),
                 QByteArray::number(kRecords) + "|" + QByteArray::number(kLastRowid) + "\n");
    }

    void exportWhileLogging_data()
    {
        QTest::addColumn<int>("readers");
        QTest::addColumn<qint64>("readLocks");  // at least: one per window
        QTest::newRow("one connection") << 1 << kRecords / KelvoidThread::DefaultWindowRows;
        QTest::newRow("two connections") << 2 << kLastRowid / KelvoidThread::DefaultWindowRows;
    }
    void exportWhileLogging()
    {
        QFETCH(int, readers);
        QFETCH(qint64, readLocks);
        const QString db = dir.filePath(QStringLiteral("his.db"));
        QFile::remove(db);
        QFile::remove(db + QStringLiteral("_csv.csv"));
        QVERIFY(QFile::copy(table, db));
        LockWatch watch;
        Logger logger(db);
        logger.start();
        QTRY_VERIFY(logger.commits >= 3 || !logger.refused.isEmpty());

        QFile alarmFile(db + QStringLiteral("_csv.csv"));
        KelvoidThread worker(db, QStringLiteral("hisalarm"), &alarmFile, QStringLiteral("UTF8"));
        worker.setTimeRange(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        worker.setParallelReading(readers);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        const int commitsBefore = logger.commits;
        worker.start();
        QVERIFY(worker.wait(600000));
        const int commitsDuring = logger.commits - commitsBefore;  // (for the log)
        logger.stop();
        const LockWatch::Figures figures = watch.figures();
        qInfo("%d commits during the export; %lld read locks, the longest held %.1f ms, the most processor"
              " time in one %.1f ms; %lld commits waited, refused for %.1f ms at most", commitsDuring,
              figures.readLocks, figures.longestReadNs / 1e6, figures.mostReadCpuNs / 1e6, figures.writerWaits,
              figures.longestRefusedNs / 1e6);

        // Each window is a read lock of its own, and a writer waits for no more than
        // the reads under way when it came.
        QVERIFY(figures.readLocks >= readLocks);
        QVERIFY(figures.writerWaits > 0);  // the export's reads did stand in its way
        QVERIFY2(figures.longestRefusedNs <= figures.longestReadNs, "a writer waited past a read");
        // So no commit is refused: a read takes milliseconds, far below the busy timeout. Only
        // a machine so loaded that it keeps a reading thread off the processor for the whole
        // timeout while it holds the lock may have a commit refused; that shows as a read lock
        // held so long.
        if (figures.longestReadNs < kBusyTimeout * qint64(1000000))
            QCOMPARE(logger.refused, QStringList());
        else if (!logger.refused.isEmpty())
            qWarning("a read lock held for %.1f ms: %d commits refused", figures.longestReadNs / 1e6,
                     int(logger.refused.size()));
        // Nothing committed was lost.
        QCOMPARE(HistoDb::run(db, "select count(*) from hisalarm;"),
                 QByteArray::number(kRecords + logger.appended.size() + logger.gapRowids.size() - logger.deleted.size())
                     + "\n");
        for (const QList<QVariant> &args : fail)
            qWarning("%s: %s", qPrintable(args.at(0).toString()), qPrintable(args.at(1).toString()));
        QCOMPARE(fail.size(), 0);
        QCOMPARE(worker.lastReadConnections(), readers);

        // The file: in rowid order, none twice, each as it was in the table, and every record
        // of the table as it was that the writer left in place.
        const QByteArray csv = HistoDb::readFile(alarmFile.fileName());
        QVERIFY(csv.startsWith("logtime,v,\n"));
        qint64 previous = 0, kept = 0;
        qsizetype at = csv.indexOf('\n') + 1;
        while (at < csv.size()) {
            const qsizetype end = csv.indexOf('\n', at);
            QVERIFY(end > at);
            const QByteArray line = csv.mid(at, end + 1 - at);
            const qsizetype comma = line.indexOf(',');
            const char kind = line.at(comma + 1);
            const qint64 rowid = line.mid(comma + 2, line.size() - comma - 4).toLongLong();
            QVERIFY2(rowid > previous, line.constData());
            // Records there from the start, or that the writer inserted.
            QVERIFY2(kind == 'r'   ? rowid % 2 == 0 && rowid <= kLastRowid
                     : kind == 'w' ? logger.gapRowids.contains(rowid)
                                   : kind == 'a' && logger.appended.contains(rowid),
                     line.constData());
            QCOMPARE(line, lineOf(rowid, kind));
            if (kind == 'r' && !logger.deleted.contains(rowid))
                ++kept;
            previous = rowid;
            at = end + 1;
        }
        qint64 deletedRecords = 0;  // of the table as it was
        for (const qint64 rowid : logger.deleted)
            deletedRecords += rowid % 2 == 0 && rowid <= kLastRowid;
        QCOMPARE(kept, kRecords - deletedRecords);
    }
};

QTEST_GUILESS_MAIN(TestLiveWriter)
#include "tst_histocsv_livewriter.moc"
