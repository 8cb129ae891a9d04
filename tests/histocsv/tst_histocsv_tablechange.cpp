// The export of a table that another connection changes between two windows: VACUUM
// renumbers the rowids of a table without INTEGER PRIMARY KEY, ALTER TABLE adds a column,
// DROP removes the table (and CREATE makes a new one of its name). The file then equals the
// sqlite3 tool's CSV of the table as it stands after the change, or the export fails with a
// message and writes no file; never a file with records missing or written twice.
#include "HistoDbFixture.h"
#include "KelvoidThread.h"

#include <sqlite3.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

const QDateTime kStart(QDate(2000, 1, 1), QTime(0, 0, 0));
const QDateTime kEnd(QDate(2030, 1, 1), QTime(0, 0, 0));
const qint64 kWindow = 256;  // records (one connection) or rowids (two) per window
const qint64 kChangeAt = 4;  // the window before which the table changes

// n records (logtime, then the values given as SQL of i), times without a blank, so that the
// sqlite3 tool quotes no value.
QByteArray rows(int n, const QByteArray &values)
{
    return "with recursive c(i) as (select 1 union all select i + 1 from c where i < " + QByteArray::number(n)
           + ") insert into t select strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+'||i||' seconds'), " + values
           + " from c;";
}

// The sqlite3 tool's CSV of a query, with the export's line ends (",\n").
QByteArray toolCsv(const QString &db, const QByteArray &query)
{
    return HistoDb::run(db, query, {QStringLiteral("-csv"), QStringLiteral("-header"),
                                    QStringLiteral("-newline"), QStringLiteral(",\n")});
}

// Runs sql on a connection of its own, which waits for the export's read locks; SQLite's
// message when it fails.
QString change(const QString &db, const QByteArray &sql)
{
    sqlite3 *handle = nullptr;
    QString error;
    if (sqlite3_open_v2(db.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        error = QStringLiteral("open");
    sqlite3_busy_timeout(handle, 30000);
    char *message = nullptr;
    if (error.isEmpty() && sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK)
        error = QString::fromUtf8(message);
    sqlite3_free(message);
    sqlite3_close(handle);
    return error;
}

} // namespace

class TestTableChange : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString db;

    // A history table kept as the runtime keeps it: 4000 records logged, the oldest 1000
    // deleted, so its rowids run from 1001 to 4000.
    void makeTable(const QByteArray &journal, const QByteArray &layout)
    {
        db = dir.filePath(QStringLiteral("his.db"));
        for (const char *suffix : {"", "-wal", "-shm", "-journal", "_t.csv"})
            QFile::remove(db + QLatin1String(suffix));
        HistoDb::run(db, layout + "pragma journal_mode=" + journal + ";" + rows(4000, "'r'||i")
                             + "delete from t where rowid <= 1000;");
        QCOMPARE(HistoDb::run(db, "select count(*), min(rowid) from t;"), QByteArray("3000|1001\n"));
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void changeBetweenWindows_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("readers");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<bool>("exported");  // else the export fails
        const QByteArray table = "create table t(logtime datetime, v varchar);";
        // The time range is tested by SQLite rather than on the records read when the texts
        // are not UTF-8 or logtime does not compare by bytes.
        const struct {
            const char *name;
            QByteArray sql;
        } layouts[] = {
            {"utf8", table},
            {"utf16", "pragma encoding = 'UTF-16le';" + table},
            {"nocase", "create table t(logtime datetime collate nocase, v varchar);"},
        };
        const struct {
            const char *name;
            QByteArray sql;
            bool exported;
        } changes[] = {
            {"vacuum", "vacuum", true},
            {"add column", "alter table t add column extra", true},
            {"re-create", "drop table t; create table t(logtime datetime, v varchar, w varchar);"
                              + rows(700, "'n'||i, i"), true},
            {"drop", "drop table t", false},
        };
        for (const char *journal : {"delete", "wal"}) {
            for (const auto &layout : layouts) {
                for (const int readers : {1, 2}) {
                    for (const auto &change : changes) {
                        QTest::addRow("%s %s %d %s", journal, layout.name, readers, change.name)
                            << QByteArray(journal) << layout.sql << readers << change.sql << change.exported;
                    }
                }
            }
        }
    }
    void changeBetweenWindows()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QByteArray, layout);
        QFETCH(int, readers);
        QFETCH(QByteArray, change);
        QFETCH(bool, exported);
        makeTable(journal, layout);
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(readers, 1, kWindow);
        std::atomic<bool> changed{false};
        QString changeError;
        const QString path = db;
        worker.setWindowHook([&](const QString &, qint64 window) {
            if (window == kChangeAt && !changed.exchange(true))
                changeError = ::change(path, change);
        });
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        worker.start();
        QVERIFY(worker.wait(300000));
        QVERIFY(changed);
        QCOMPARE(changeError, QString());
        QCOMPARE(worker.lastReadConnections(), readers);

        const QString file = db + QStringLiteral("_t.csv");
        if (exported) {
            QCOMPARE(fail.size(), 0);
            QCOMPARE(HistoDb::readFile(file), toolCsv(db, "select * from t;"));
            QCOMPARE(bar.constLast(), (QList<QVariant>{0, 100}));
        } else {
            QCOMPARE(fail.size(), 1);
            QCOMPARE(fail.at(0).at(0).toString(), QStringLiteral("t"));
            QVERIFY(!fail.at(0).at(1).toString().isEmpty());
            QVERIFY(!QFile::exists(file));
            QVERIFY(bar.isEmpty() || bar.constLast() != (QList<QVariant>{0, 100}));
        }
    }

    // A table that changes whenever it is read is given up after a few starts.
    void changeOnEveryStart_data()
    {
        QTest::addColumn<int>("readers");
        QTest::newRow("one connection") << 1;
        QTest::newRow("two connections") << 2;
    }
    void changeOnEveryStart()
    {
        QFETCH(int, readers);
        makeTable("wal", "create table t(logtime datetime, v varchar);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(readers, 1, kWindow);
        std::atomic<int> changes{0};
        QStringList changeErrors;
        const QString path = db;
        worker.setWindowHook([&](const QString &, qint64 window) {
            if (window == 1) {  // read by one thread in each start
                const QString error = ::change(path, "alter table t add column c" + QByteArray::number(++changes));
                if (!error.isEmpty())
                    changeErrors << error;
            }
        });
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        worker.start();
        QVERIFY(worker.wait(300000));
        QCOMPARE(changeErrors, QStringList());
        QCOMPARE(changes, KelvoidThread::MaxTableStarts);
        QCOMPARE(fail.size(), 1);
        QCOMPARE(fail.at(0), (QList<QVariant>{QStringLiteral("t"),
                                              QStringLiteral("the table changed 4 times while it was read")}));
        QVERIFY(!QFile::exists(db + QStringLiteral("_t.csv")));
    }
};

QTEST_GUILESS_MAIN(TestTableChange)
#include "tst_histocsv_tablechange.moc"
