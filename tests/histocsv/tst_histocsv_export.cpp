// Export worker: CSV files written from databases made by the sqlite3 tool, compared with
// golden files (GBK and UTF-16LE through iconv) and with the tool's own CSV; paging, progress,
// failures (damaged pages, writers of other connections) and stopping.
#include "HistoDbFixture.h"
#include "KelVoidSQL.h"
#include "KelvoidThread.h"

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

const QDateTime kStart(QDate(2000, 1, 1), QTime(0, 0, 0));
const QDateTime kEnd(QDate(2030, 1, 1), QTime(0, 0, 0));

QByteArray golden(const char *name)
{
    return HistoDb::readFile(qEnvironmentVariable("HISTOCSV_TEST_DATA") + QLatin1Char('/')
                             + QLatin1String(name));
}

// The values the worker reported with s_Bar, as "type:value" texts.
QStringList bars(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy)
        list << QStringLiteral("%1:%2").arg(args.at(0).toInt()).arg(args.at(1).toInt());
    return list;
}

QStringList progress(std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list << QStringLiteral("0:%1").arg(v);
    return list;
}

// Inserts rows 1..n into hisalarm, one second apart from 2020-01-01 00:00:00.
QByteArray alarmRows(int n)
{
    return "create table hisalarm(logtime datetime, msg varchar);"
           "with recursive c(i) as (select 1 union all select i+1 from c where i<"
           + QByteArray::number(n)
           + ") insert into hisalarm select datetime('2020-01-01 00:00:00', '+'||i||' seconds'), 'm'||i from c;";
}

using HistoDb::plainRows;
using HistoDb::toolCsv;

// The sqlite3 tool's values as it reads them, unquoted, in the export's lines.
QByteArray toolList(const QString &db, const QByteArray &query)
{
    return HistoDb::run(db, query, {QStringLiteral("-list"), QStringLiteral("-header"),
                                    QStringLiteral("-separator"), QStringLiteral(","),
                                    QStringLiteral("-newline"), QStringLiteral(",\n")});
}

// Another connection to the database that writes while an export runs: it either holds the
// exclusive lock (from before the export, for holdMs or until released) or commits a record
// to the table "log" every 2 ms until released.
class DbWriter : public QThread
{
public:
    enum Mode { HoldLock, CommitOften };
    DbWriter(const QString &db, Mode mode, int holdMs = 0) : path(db.toUtf8()), mode(mode), holdMs(holdMs) {}
    ~DbWriter() override { stop(); }
    void stop()
    {
        release = true;
        wait();
    }

    std::atomic<bool> locked{false};
    std::atomic<bool> waiting{false};  // blocked by a reader, its pending lock taken
    std::atomic<bool> release{false};
    std::atomic<int> commits{0};
    std::atomic<int> failures{0};

protected:
    void run() override
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ++failures;
        sqlite3_busy_handler(db, &DbWriter::onBusy, this);
        if (mode == HoldLock) {
            exec(db, "begin exclusive");
            locked = true;
            QDeadlineTimer until(holdMs > 0 ? holdMs : 30000);
            while (!release && !until.hasExpired())
                msleep(1);
            exec(db, "insert into log values('2020-01-01T00:00:00','held')");
            exec(db, "commit");
        } else {
            while (!release) {
                exec(db, "insert into log values('2020-01-01T00:00:00','w')");
                ++commits;
                msleep(2);
            }
        }
        sqlite3_close(db);
    }

private:
    void exec(sqlite3 *db, const char *sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            ++failures;
    }
    static int onBusy(void *self, int tries)
    {
        static_cast<DbWriter *>(self)->waiting = true;
        QThread::msleep(1);
        return tries < 20000;
    }

    QByteArray path;
    Mode mode;
    int holdMs;
};

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir *dir = nullptr;
    QString db;
    QFile alarmFile;

    void runWorker(KelvoidThread &worker)
    {
        worker.start();
        QVERIFY(worker.wait(120000));
    }

    // Over one connection, or over three at once in windows of 97 rowids whatever the size.
    static void readOver(KelvoidThread &worker, bool parallel)
    {
        worker.setParallelReading(parallel ? 3 : 1, 0, 97);
    }

    QFile *alarmFileFor(const QString &kind)
    {
        return kind == QLatin1String("hisalarm") ? &alarmFile : nullptr;
    }
    QString outputOf(const QString &kind, const QString &table)
    {
        return kind == QLatin1String("hisalarm") ? alarmFile.fileName()
                                                 : db + QLatin1Char('_') + table + QStringLiteral(".csv");
    }

private slots:
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        db = dir->filePath(QStringLiteral("his.db"));
        alarmFile.setFileName(db + QStringLiteral("_csv.csv"));
    }
    void cleanup()
    {
        delete dir;
        dir = nullptr;
    }

    void historyData_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QByteArray>("iconvName");
        QTest::newRow("GBK") << "GBK" << QByteArray("GBK");
        QTest::newRow("UTF8") << "UTF8" << QByteArray("UTF-8");
        QTest::newRow("UNICODE") << "UNICODE" << QByteArray("UTF-16LE");
    }
    // One file per table with records in the range; range ends included; a table without
    // logtime whole; an empty table no file.
    void historyData()
    {
        QFETCH(QString, codec);
        QFETCH(QByteArray, iconvName);
        HistoDb::run(db,
                     "create table \"温度\"(logtime datetime, \"温度__1\" varchar, \"__xy\" varchar,"
                     " \"x__\" varchar, v varchar);"
                     "insert into \"温度\" values('2000-01-01 00:00:00','二十','a','b','1');"
                     "insert into \"温度\" values('1999-12-31 23:59:59','before','a','b','0');"
                     "insert into \"温度\" values('2020-06-01 12:00:00',NULL,'逗,号','say \"hi\"','line1\nline2');"
                     "insert into \"温度\" values('2030-01-01 00:00:00','end','','','9');"
                     "insert into \"温度\" values('2030-01-01 00:00:01','after','','','x');"
                     "create table empty(logtime datetime, v varchar);"
                     "create table nolog(a varchar, b integer);"
                     "insert into nolog values('1',2); insert into nolog values('3',NULL);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, codec);
        worker.setTimeRange(kStart, kEnd);
        worker.setProgressInterval(0);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);

        QCOMPARE(HistoDb::filesIn(dir->path()),
                 (QStringList{"his.db", "his.db_nolog.csv", "his.db_温度.csv"}));
        const QByteArray wendu = HistoDb::readFile(db + QStringLiteral("_温度.csv"));
        const QByteArray nolog = HistoDb::readFile(db + QStringLiteral("_nolog.csv"));
        QCOMPARE(HistoDb::iconv(wendu, iconvName.constData(), "UTF-8"), golden("hisdata_wendu.csv"));
        QCOMPARE(HistoDb::iconv(nolog, iconvName.constData(), "UTF-8"), golden("hisdata_nolog.csv"));
        QCOMPARE(wendu, HistoDb::iconv(golden("hisdata_wendu.csv"), "UTF-8", iconvName.constData()));
        // total = 7 records of all tables; "nolog" whole first (name order), then 3 of "温度".
        QCOMPARE(bars(spy), progress({2 * 100 / 7, 5 * 100 / 7, 100}));
    }

    void historyAlarm()
    {
        HistoDb::run(db, "create table hisalarm(logtime datetime, msg__x varchar, level integer);"
                         "insert into hisalarm values('2010-01-01 08:00:00','电机过热',2);"
                         "insert into hisalarm values('2010-01-02 09:30:00',NULL,1);"
                         "insert into hisalarm values('2010-01-03 10:45:00','门已打开',NULL);"
                         "create table other(logtime datetime, v varchar);"
                         "insert into other values('2010-01-01 08:00:00','x');");
        KelvoidThread worker(db, QStringLiteral("hisalarm"), &alarmFile, QStringLiteral("GBK"));
        worker.setTimeRange(kStart, kEnd);
        worker.setProgressInterval(0);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QCOMPARE(HistoDb::filesIn(dir->path()), (QStringList{"his.db", "his.db_csv.csv"}));
        const QByteArray bytes = HistoDb::readFile(alarmFile.fileName());
        QVERIFY(bytes.contains("\xb5\xe7\xbb\xfa"));  // 电机 in GBK
        QCOMPARE(HistoDb::iconv(bytes, "GBK", "UTF-8"), golden("hisalarm.csv"));
        QCOMPARE(bars(spy), progress({0, 100}));
    }

    // Page sizes and the alarm progress: 0, 100 k / pages, then 100.
    void alarmPaging_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("200") << 200 << progress({0, 100});
        QTest::newRow("201") << 201 << progress({0, 50, 100});
        QTest::newRow("400") << 400 << progress({0, 50, 100});
        QTest::newRow("600") << 600 << progress({0, 33, 66, 100});
    }
    void alarmPaging()
    {
        QFETCH(int, rows);
        HistoDb::run(db, alarmRows(rows));
        KelvoidThread worker(db, QStringLiteral("hisalarm"), &alarmFile, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setProgressInterval(0);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QTEST(bars(spy), "expected");
        const QList<QByteArray> lines = HistoDb::readFile(alarmFile.fileName()).split('\n');
        QCOMPARE(lines.size(), rows + 2);  // header, rows, empty tail after the last "\n"
        QVERIFY(lines.at(rows).endsWith(",m" + QByteArray::number(rows) + ","));
    }

    // Within the progress interval only the first report comes, then the closing 100.
    void progressInterval_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("hisalarm") << "hisalarm" << progress({0, 100});
        QTest::newRow("hisdata") << "hisdata" << progress({33, 100});
    }
    void progressInterval()
    {
        QFETCH(QString, kind);
        HistoDb::run(db, alarmRows(600));
        KelvoidThread worker(db, kind, alarmFileFor(kind), QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setProgressInterval(600000);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QTEST(bars(spy), "expected");
        QCOMPARE(HistoDb::readFile(outputOf(kind, QStringLiteral("hisalarm"))).count('\n'), 601);
    }

    // Rowid gaps neither repeat nor drop records, also with the range cutting both ends.
    void rowidGaps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("parallel");
        for (const bool parallel : {false, true}) {
            QTest::addRow("hisalarm%s", parallel ? ", parallel" : "") << "hisalarm" << parallel;
            QTest::addRow("hisdata%s", parallel ? ", parallel" : "") << "hisdata" << parallel;
        }
    }
    void rowidGaps()
    {
        QFETCH(QString, kind);
        QFETCH(bool, parallel);
        HistoDb::run(db, alarmRows(700) + "delete from hisalarm where rowid between 100 and 179;"
                                          "delete from hisalarm where rowid in (5, 400, 401);");
        KelvoidThread worker(db, kind, kind == QLatin1String("hisalarm") ? &alarmFile : nullptr,
                             QStringLiteral("UTF8"));
        // seconds 3 .. 650 of the generated records
        worker.setTimeRange(QDateTime(QDate(2020, 1, 1), QTime(0, 0, 3)),
                            QDateTime(QDate(2020, 1, 1), QTime(0, 10, 50)));
        readOver(worker, parallel);
        runWorker(worker);
        QCOMPARE(worker.lastReadConnections(), parallel ? 3 : 1);
        QByteArray expected = "logtime,msg,\n";
        for (int i = 3; i <= 650; ++i) {
            if ((i >= 100 && i <= 179) || i == 5 || i == 400 || i == 401)
                continue;
            expected += QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(i)
                            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1()
                        + ",m" + QByteArray::number(i) + ",\n";
        }
        const QString out = kind == QLatin1String("hisalarm") ? alarmFile.fileName()
                                                              : db + QStringLiteral("_hisalarm.csv");
        QCOMPARE(HistoDb::readFile(out), expected);
    }

    // The time range keeps what SQLite's comparison of logtime with the two time texts keeps:
    // texts by the column's collation, both ends included; never numbers, blobs or NULL;
    // alike in a database that holds its texts in UTF-16.
    void timeRange_data()
    {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QByteArray>("column");
        QTest::addColumn<bool>("parallel");
        for (const bool parallel : {false, true}) {
            const char *over = parallel ? ", parallel" : "";
            QTest::addRow("binary%s", over) << QByteArray() << QByteArray("logtime datetime") << parallel;
            QTest::addRow("rtrim%s", over) << QByteArray() << QByteArray("logtime datetime collate rtrim") << parallel;
            QTest::addRow("UTF-16%s", over) << QByteArray("pragma encoding = 'UTF-16le';")
                                            << QByteArray("logtime datetime") << parallel;
        }
    }
    void timeRange()
    {
        QFETCH(QByteArray, setup);
        QFETCH(QByteArray, column);
        QFETCH(bool, parallel);
        HistoDb::run(db, setup + "create table hisalarm(" + column + ", msg varchar);"
                     "insert into hisalarm values('2019-12-31 23:59:59','before'),"
                     "('2020-01-01 00:00:00','start'),('2020-01-01 00:00:00 ','start+blank'),"
                     "('2020-01-01 12:00:00','inside'),('2020-01-01T12:00:00','T'),('2020-01-01 12','short'),"
                     "('2020-01-02 00:00:00','end'),('2020-01-02 00:00:00 ','end+blank'),"
                     "('2020-01-02 00:00:01','after'),(20200101,'integer'),(2020.5,'real'),"
                     "(cast('2020-01-01 12:00:00' as blob),'blob'),(NULL,'null'),('２０２０','wide');");
        KelvoidThread worker(db, QStringLiteral("hisalarm"), &alarmFile, QStringLiteral("UTF8"));
        worker.setTimeRange(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
        readOver(worker, parallel);
        runWorker(worker);
        QCOMPARE(HistoDb::readFile(alarmFile.fileName()),
                 toolList(db, "select * from hisalarm where +logtime >= '2020-01-01 00:00:00'"
                              " and +logtime <= '2020-01-02 00:00:00';"));
    }

    // Range leaves records out: progress stays below 100 until the closing report.
    void historyDataProgress()
    {
        HistoDb::run(db, alarmRows(10) + "create table z(logtime datetime, v varchar);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, QDateTime(QDate(2020, 1, 1), QTime(0, 0, 5)));
        worker.setProgressInterval(0);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QCOMPARE(bars(spy), progress({50, 100}));
    }

    void nothingToWrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("data, empty tables") << "hisdata"
            << QByteArray("create table a(logtime datetime); create table b(logtime datetime);")
            << progress({100});
        QTest::newRow("data, none in range") << "hisdata"
            << QByteArray("create table a(logtime datetime, v varchar);"
                          "insert into a values('2031-01-01 00:00:00','late');")
            << progress({100});
        QTest::newRow("alarm, no table") << "hisalarm"
            << QByteArray("create table a(logtime datetime);") << QStringList();
        QTest::newRow("alarm, empty") << "hisalarm"
            << QByteArray("create table hisalarm(logtime datetime, msg varchar);") << QStringList();
        QTest::newRow("alarm, none in range") << "hisalarm"
            << QByteArray("create table hisalarm(logtime datetime, msg varchar);"
                          "insert into hisalarm values('1999-01-01 00:00:00','old');")
            << QStringList();
    }
    void nothingToWrite()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, sql);
        HistoDb::run(db, sql);
        KelvoidThread worker(db, kind, kind == QLatin1String("hisalarm") ? &alarmFile : nullptr,
                             QStringLiteral("GBK"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
        QTEST(bars(spy), "expected");
    }

    // A table whose file was kept is skipped; its records still count in the total.
    void keptFileIsSkipped()
    {
        HistoDb::run(db, alarmRows(4) + "create table b(logtime datetime, v varchar);"
                                        "insert into b values('2020-01-01 00:00:00','x');"
                                        "insert into b values('2020-01-01 00:00:00','y');"
                                        "insert into b values('2020-01-01 00:00:00','z');"
                                        "insert into b values('2020-01-01 00:00:00','w');");
        QFile kept(db + QStringLiteral("_b.csv"));
        QVERIFY(HistoDb::writeFile(kept.fileName(), "old"));
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QCOMPARE(HistoDb::readFile(kept.fileName()), QByteArray("old"));
        QVERIFY(QFile::exists(db + QStringLiteral("_hisalarm.csv")));
        QCOMPARE(bars(spy), progress({50, 100}));
    }

    // Crafted table names neither leave the folder nor run SQL; the database is unchanged.
    void hostileTableNames()
    {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
        db = dir->filePath(QStringLiteral("sub/his.db"));
        HistoDb::run(db, "create table t(logtime datetime, v varchar);"
                         "insert into t values('2020-01-01 00:00:00','keep');"
                         "create table \"../../evil\"(logtime datetime, v varchar);"
                         "insert into \"../../evil\" values('2020-01-01 00:00:00','e');"
                         "create table \"x\"\"; drop table t; --\"(logtime datetime, v varchar);"
                         "insert into \"x\"\"; drop table t; --\" values('2020-01-01 00:00:00','q');");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        runWorker(worker);
        QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"sub"});
        QCOMPARE(HistoDb::filesIn(dir->filePath(QStringLiteral("sub"))),
                 (QStringList{"his.db", "his.db_______evil.csv", "his.db_t.csv",
                              "his.db_x\"; drop table t; --.csv"}));
        QCOMPARE(HistoDb::readFile(db + QStringLiteral("_______evil.csv")),
                 QByteArray("logtime,v,\n2020-01-01 00:00:00,e,\n"));
        QCOMPARE(HistoDb::run(db, "select v from t;"), QByteArray("keep\n"));
    }

    // Two table names that make one file name: the first table's file stays, the second
    // table is reported and the export does not end at 100.
    void tableNamesSharingAFile()
    {
        HistoDb::run(db, "create table \"a/b\"(logtime datetime, v varchar);"
                         "insert into \"a/b\" values('2020-01-01 00:00:00','slash');"
                         "create table a_b(logtime datetime, v varchar);"
                         "insert into a_b values('2020-01-01 00:00:00','underscore');");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_WriteFail);
        runWorker(worker);
        QCOMPARE(HistoDb::readFile(db + QStringLiteral("_a_b.csv")),
                 QByteArray("logtime,v,\n2020-01-01 00:00:00,slash,\n"));
        QCOMPARE(fail.size(), 1);
        QCOMPARE(fail.at(0).at(0).toString(), db + QStringLiteral("_a_b.csv"));
        QVERIFY(!bars(bar).contains(QStringLiteral("0:100")));
    }

    void databaseCannotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("hisdata") << "hisdata";
        QTest::newRow("hisalarm") << "hisalarm";
    }
    void databaseCannotOpen()
    {
        QFETCH(QString, kind);
        QVERIFY(HistoDb::writeFile(db, HistoDb::fakeDatabase('\x7f')));
        KelvoidThread worker(db, kind, kind == QLatin1String("hisalarm") ? &alarmFile : nullptr,
                             QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        QVERIFY(worker.tableNames().isEmpty());
        runWorker(worker);
        QCOMPARE(bars(spy), QStringList{"3:0"});
        QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
    }

    // An output file that cannot be written is reported, and 100 is never reported.
    void outputFileFails()
    {
        HistoDb::run(db, alarmRows(300));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("his.db_csv.csv")));
        KelvoidThread worker(db, QStringLiteral("hisalarm"), &alarmFile, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_WriteFail);
        runWorker(worker);
        QCOMPARE(fail.size(), 1);
        QCOMPARE(fail.at(0).at(0).toString(), alarmFile.fileName());
        QVERIFY(!bars(bar).contains(QStringLiteral("0:100")));
        QCOMPARE(HistoDb::filesIn(dir->path()), (QStringList{"his.db", "his.db_csv.csv"}));
    }

    // A stop request between pages ends the export: no half file, no 100.
    void stopBetweenPages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("parallel");
        for (const bool parallel : {false, true}) {
            QTest::addRow("hisdata%s", parallel ? ", parallel" : "") << "hisdata" << parallel;
            QTest::addRow("hisalarm%s", parallel ? ", parallel" : "") << "hisalarm" << parallel;
        }
    }
    void stopBetweenPages()
    {
        QFETCH(QString, kind);
        QFETCH(bool, parallel);
        HistoDb::run(db, alarmRows(1000) + "create table zz(logtime datetime, v varchar);"
                                           "insert into zz values('2020-01-01 00:00:00','x');");
        KelvoidThread worker(db, kind, kind == QLatin1String("hisalarm") ? &alarmFile : nullptr,
                             QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        readOver(worker, parallel);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        connect(&worker, &KelvoidThread::s_Bar, &worker,
                [&worker] { worker.requestInterruption(); }, Qt::DirectConnection);
        runWorker(worker);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
    }

    // Every record exactly once whatever names the columns take; a table that cannot be
    // paged is refused with its reason, never written as a file.
    void pagingKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QByteArray>("order");  // empty: refused
        for (const char *kind : {"hisalarm", "hisdata"}) {
            QTest::addRow("%s, rowid column", kind)
                << kind
                << "create table hisalarm(logtime datetime, rowid, msg varchar);"
                       + plainRows("hisalarm", 450, "i % 7, 'm'||i")
                << QByteArray("_rowid_");
            QTest::addRow("%s, without rowid", kind)
                << kind
                << "create table hisalarm(logtime datetime, msg varchar, primary key(msg, logtime))"
                   " without rowid;" + plainRows("hisalarm", 450)
                << QByteArray("msg, logtime");
            QTest::addRow("%s, every rowid name taken", kind)
                << kind
                << "create table hisalarm(logtime datetime, rowid, _rowid_, oid);"
                       + plainRows("hisalarm", 3, "1, 2, 3")
                << QByteArray();
        }
    }
    void pagingKeys()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, table);
        QFETCH(QByteArray, order);
        HistoDb::run(db, table);
        KelvoidThread worker(db, kind, alarmFileFor(kind), QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        runWorker(worker);
        if (order.isEmpty()) {
            QCOMPARE(fail.size(), 1);
            QCOMPARE(fail.at(0).at(0).toString(), QStringLiteral("hisalarm"));
            QCOMPARE(fail.at(0).at(1).toString(),
                     QStringLiteral("columns named rowid, _rowid_ and oid hide the rowid"));
            QVERIFY(!bars(bar).contains(QStringLiteral("0:100")));
            QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
            return;
        }
        QCOMPARE(fail.size(), 0);
        QCOMPARE(HistoDb::readFile(outputOf(kind, QStringLiteral("hisalarm"))),
                 toolCsv(db, "select * from hisalarm order by " + order + ";"));
        QCOMPARE(bars(bar).constLast(), QStringLiteral("0:100"));
    }

    // Several connections read a big table in any journal mode; a small table is read over
    // the export's own connection. The file is the same.
    void readConnections_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("connections");
        QTest::newRow("delete") << QByteArray("delete") << 0 << 3;
        QTest::newRow("truncate") << QByteArray("truncate") << 0 << 3;
        QTest::newRow("wal") << QByteArray("wal") << 0 << 3;
        QTest::newRow("small table") << QByteArray("delete") << 2001 << 1;
    }
    void readConnections()
    {
        QFETCH(QByteArray, journal);
        QFETCH(int, minimum);
        HistoDb::run(db, "pragma journal_mode=" + journal + ";" + alarmRows(2000));
        KelvoidThread worker(db, QStringLiteral("hisalarm"), &alarmFile, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(3, minimum, 97);
        runWorker(worker);
        QTEST(worker.lastReadConnections(), "connections");
        QCOMPARE(HistoDb::readFile(alarmFile.fileName()), toolList(db, "select * from hisalarm;"));
    }

    // Every kind of value as the sqlite3 tool writes it with -csv, in each encoding, for both
    // kinds of export: integers; reals in both notations, at the edges of 15 digits (rounding
    // ties, subnormal, huge, infinite, -0.0) and thousands from random bit patterns; a real
    // column's integral values; NULLs, blobs and quoted texts. The tool quotes more than the
    // export (blanks, any non-ASCII byte), so the only non-ASCII texts here are quoted by both.
    void valuesAsTheTool_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QByteArray>("iconvName");
        QTest::addColumn<bool>("parallel");
        for (const bool parallel : {false, true}) {
            const char *over = parallel ? ", parallel" : "";
            for (const char *kind : {"hisalarm", "hisdata"}) {
                QTest::addRow("%s, GBK%s", kind, over) << kind << "GBK" << QByteArray("GBK") << parallel;
                QTest::addRow("%s, UTF8%s", kind, over) << kind << "UTF8" << QByteArray("UTF-8") << parallel;
                QTest::addRow("%s, UNICODE%s", kind, over) << kind << "UNICODE" << QByteArray("UTF-16LE") << parallel;
            }
        }
    }
    void valuesAsTheTool()
    {
        QFETCH(QString, kind);
        QFETCH(QString, codec);
        QFETCH(QByteArray, iconvName);
        QFETCH(bool, parallel);
        // Each value goes into a column without affinity and into a real, an integer and a
        // text column, which convert it as SQLite does.
        HistoDb::run(db,
                     "create table v(x);"
                     "insert into v values(0.1),(1e15),(1e16),(-0.0),(0.0),(1e-5),(1e-4),(2.5),(-1234.5678),"
                     "(123456789012345678.0),(123456789012345678),(9223372036854775807),"
                     "(-9223372036854775808),(0),(-1),(1e14),(99999999999999.9),(999999999999999.0),"
                     "(0.30000000000000004),(1.0/3),(-2.0/3),(0.1234567890123455),(1234567.891234565),"
                     "(1e100),(9.999999999999999e99),(1.7976931348623157e308),(-1.7976931348623157e308),"
                     "(2.2250738585072014e-308),(4.9e-324),(1e300*1e300),(-1e300*1e300),(NULL),"
                     "(x'414243'),('007'),('12.50'),('a,b'),('say \"hi\"'),('line1'||char(10)||'line2'),"
                     "('温度,高'),('\"报警\"'),('abcdefghij,k'),('abcdefgh\"'),('abcdefghijklmnop'||char(13)),"
                     "('abcdefghijklmnopq');"
                     "insert into v select ieee754_from_blob(randomblob(8)) from generate_series(1, 3000);"
                     "insert into v select value * 0.37 from generate_series(1, 500);"
                     "create table hisalarm(logtime datetime, x, r real, i integer, t varchar);"
                     "insert into hisalarm select strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+'||rowid||' seconds'),"
                     " x, x, x, x from v;"
                     "drop table v;");
        KelvoidThread worker(db, kind, alarmFileFor(kind), codec);
        worker.setTimeRange(kStart, kEnd);
        readOver(worker, parallel);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        runWorker(worker);
        QCOMPARE(fail.size(), 0);
        QCOMPARE(worker.lastReadConnections(), parallel ? 3 : 1);
        const QByteArray tool = toolCsv(db, "select * from hisalarm;");
        QVERIFY(tool.count('\n') > 3500);
        QCOMPARE(HistoDb::readFile(outputOf(kind, QStringLiteral("hisalarm"))),
                 HistoDb::iconv(tool, "UTF-8", iconvName.constData()));
    }

    // A page inside the table overwritten in the file: whichever statement meets it fails
    // the table with SQLite's message, no file of it is committed and 100 is never sent;
    // the other tables are still exported. Cell pointers beyond the page or into its own
    // header would otherwise be followed, and the garbage read there taken for records.
    void damagedPage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("columns");
        QTest::addColumn<int>("leaf");    // which leaf page of the table, in file order
        QTest::addColumn<int>("offset");  // in the page: 0 its type byte, 8 its cell pointers
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("parallel");
        const QByteArray logged("logtime datetime, msg varchar");
        const QByteArray unlogged("stamp varchar, msg varchar");  // taken whole
        const QByteArray beyond(40, '\xff');
        const QByteArray header = QByteArray("\x00\x08", 2).repeated(20);
        for (const bool parallel : {false, true}) {
            const char *over = parallel ? ", parallel" : "";
            for (const char *kind : {"hisalarm", "hisdata"}) {
                QTest::addRow("%s, page type%s", kind, over) << kind << logged << 8 << 0 << QByteArray(1, '\xff') << parallel;
                QTest::addRow("%s, cell pointers%s", kind, over) << kind << logged << 8 << 8 << beyond << parallel;
                QTest::addRow("%s, cell pointers, whole table%s", kind, over)
                    << kind << unlogged << 8 << 8 << beyond << parallel;
                QTest::addRow("%s, cell pointers into the header%s", kind, over)
                    << kind << logged << 8 << 8 << header << parallel;
                QTest::addRow("%s, cell pointers into the header, whole table%s", kind, over)
                    << kind << unlogged << 8 << 8 << header << parallel;
                // Met first by the reading of the rowid bounds, then by the pages.
                QTest::addRow("%s, cell pointers into the header, first page%s", kind, over)
                    << kind << logged << 0 << 8 << header << parallel;
            }
        }
    }
    void damagedPage()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, columns);
        QFETCH(int, leaf);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, parallel);
        HistoDb::run(db, "create table hisalarm(" + columns + ");"
                             + plainRows("hisalarm", 3000, "'message-number-'||i")
                             + "create table zz(logtime datetime, msg varchar);" + plainRows("zz", 2));
        const qint64 pageSize = HistoDb::run(db, "pragma page_size;").trimmed().toLongLong();
        const qint64 page = HistoDb::run(db, "select pageno from dbstat where name = 'hisalarm'"
                                             " and pagetype = 'leaf' order by pageno limit 1 offset "
                                             + QByteArray::number(leaf) + ";")
                                .trimmed().toLongLong();
        QVERIFY(pageSize > 0 && page > 1);
        {
            QFile file(db);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek((page - 1) * pageSize + offset));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        KelvoidThread worker(db, kind, alarmFileFor(kind), QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        readOver(worker, parallel);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        runWorker(worker);
        QCOMPARE(fail.size(), 1);
        QCOMPARE(fail.at(0).at(0).toString(), QStringLiteral("hisalarm"));
        QCOMPARE(fail.at(0).at(1).toString(), QStringLiteral("database disk image is malformed"));
        QVERIFY(!bars(bar).contains(QStringLiteral("0:100")));
        if (kind == QLatin1String("hisalarm")) {
            QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
        } else {
            QCOMPARE(HistoDb::filesIn(dir->path()), (QStringList{"his.db", "his.db_zz.csv"}));
            QCOMPARE(HistoDb::readFile(db + QStringLiteral("_zz.csv")), toolCsv(db, "select * from zz;"));
        }
    }

    // A writer of another connection during an export: one that holds the exclusive lock
    // for longer than a page, past the export's wait or not, and one that commits every few
    // milliseconds. The export either writes the whole range, equal to the tool's CSV of the
    // same records, or reports its failure; never a short file, never 100 after a failure.
    void concurrentWriter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("holdMs");     // 0: until the export has ended
        QTest::addColumn<int>("busyTimeout");  // of the export
        QTest::addColumn<bool>("whole");     // else the database cannot be opened
        QTest::addColumn<bool>("parallel");
        for (const bool parallel : {false, true}) {
            const char *over = parallel ? ", parallel" : "";
            for (const char *kind : {"hisalarm", "hisdata"}) {
                for (const char *journal : {"delete", "wal"}) {
                    const bool wal = QByteArray(journal) == "wal";
                    QTest::addRow("%s, %s, lock held 0.3 s%s", kind, journal, over)
                        << kind << QByteArray(journal) << int(DbWriter::HoldLock) << 300
                        << KelVoidSQL::DefaultBusyTimeout << true << parallel;
                    // Writers never block the readers of a WAL database.
                    QTest::addRow("%s, %s, lock held past the wait%s", kind, journal, over)
                        << kind << QByteArray(journal) << int(DbWriter::HoldLock) << 0 << 200 << wal << parallel;
                    QTest::addRow("%s, %s, commits every 2 ms%s", kind, journal, over)
                        << kind << QByteArray(journal) << int(DbWriter::CommitOften) << 0
                        << KelVoidSQL::DefaultBusyTimeout << true << parallel;
                }
            }
        }
    }
    void concurrentWriter()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, journal);
        QFETCH(int, mode);
        QFETCH(int, holdMs);
        QFETCH(int, busyTimeout);
        QFETCH(bool, whole);
        QFETCH(bool, parallel);
        HistoDb::run(db, "pragma journal_mode=" + journal + ";"
                         "create table hisalarm(logtime datetime, msg varchar);" + plainRows("hisalarm", 3000)
                         + "create table log(logtime datetime, msg varchar);" + plainRows("log", 1));
        DbWriter writer(db, DbWriter::Mode(mode), holdMs);
        writer.start();
        if (mode == DbWriter::HoldLock)
            QTRY_VERIFY(writer.locked);
        else
            QTRY_VERIFY(writer.commits >= 3);

        KelvoidThread worker(db, kind, alarmFileFor(kind), QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setBusyTimeout(busyTimeout);
        readOver(worker, parallel);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        runWorker(worker);
        writer.stop();
        QCOMPARE(writer.failures.load(), 0);

        const QByteArray alarms = HistoDb::readFile(outputOf(kind, QStringLiteral("hisalarm")));
        if (!whole) {
            QCOMPARE(bars(bar), QStringList{"3:0"});
            QCOMPARE(HistoDb::filesIn(dir->path()).filter(QStringLiteral(".csv")), QStringList());
            return;
        }
        QCOMPARE(fail.size(), 0);
        QCOMPARE(bars(bar).constLast(), QStringLiteral("0:100"));
        QCOMPARE(alarms, toolCsv(db, "select * from hisalarm;"));
        if (kind == QLatin1String("hisdata")) {
            // "log" grows while it is exported: its file holds the records it had then.
            const QByteArray log = HistoDb::readFile(outputOf(kind, QStringLiteral("log")));
            QVERIFY(log.endsWith(",\n"));
            QVERIFY(toolCsv(db, "select * from log;").startsWith(log));
        }
    }

    // A writer that takes the exclusive lock while an export runs, which holds no lock between
    // two pages, and keeps it past the export's wait: the tables read whole before are
    // written, the table it cuts and the later ones fail with SQLite's message and no file,
    // and 100 is never sent.
    void lockTakenDuringExport_data()
    {
        QTest::addColumn<int>("atProgress");  // the writer takes the lock once the export reports it
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("between two tables") << 50 << QStringList{"his.db", "his.db_a.csv"}
                                            << QStringList{"b", "log"};
        QTest::newRow("within a table") << 33 << QStringList{"his.db"} << QStringList{"a", "b", "log"};
    }
    void lockTakenDuringExport()
    {
        QFETCH(int, atProgress);
        QFETCH(QStringList, failed);
        HistoDb::run(db, "create table a(logtime datetime, msg varchar);" + plainRows("a", 300)
                         + "create table b(logtime datetime, msg varchar);" + plainRows("b", 300)
                         + "create table log(logtime datetime, msg varchar);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setBusyTimeout(200);
        worker.setProgressInterval(0);
        worker.setParallelReading(1, 0, KelvoidThread::PageSize);  // windows of one page
        DbWriter writer(db, DbWriter::HoldLock);
        // The progress of "a": 33 after its first window of 200 records, 50 after its last.
        connect(&worker, &KelvoidThread::s_Bar, &worker, [&writer, atProgress](int, int value) {
            if (value != atProgress)
                return;
            writer.start();
            QDeadlineTimer limit(20000);
            while (!writer.locked && !limit.hasExpired())
                QThread::msleep(1);
        }, Qt::DirectConnection);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        runWorker(worker);
        QVERIFY(writer.locked);
        QVERIFY(!writer.waiting);  // the export held no lock between its pages
        writer.stop();
        QCOMPARE(writer.failures.load(), 0);
        QTEST(HistoDb::filesIn(dir->path()), "files");
        if (atProgress == 50)
            QCOMPARE(HistoDb::readFile(db + QStringLiteral("_a.csv")), toolCsv(db, "select * from a;"));
        QCOMPARE(fail.size(), failed.size());
        for (int i = 0; i < failed.size(); ++i) {
            QCOMPARE(fail.at(i).at(0).toString(), failed.at(i));
            QCOMPARE(fail.at(i).at(1).toString(), QStringLiteral("database is locked"));
        }
        QVERIFY(!bars(bar).contains(QStringLiteral("0:100")));
    }

    // Rowids anywhere in their 64-bit range, over one connection or in windows over several:
    // spans of 2^63 and more (which no signed subtraction holds), both ends of the range,
    // gaps, and the switch to one connection where the windows would be too many. Every
    // record in range once, in rowid order, byte for byte as the sqlite3 tool writes it.
    void rowidRange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("rowids");  // SQL: a select of the records' rowids
        QTest::addColumn<int>("readers");
        QTest::addColumn<qint64>("window");
        QTest::addColumn<int>("connections");  // expected
        const QByteArray min = "-9223372036854775808";
        const QByteArray max = "9223372036854775807";
        const QByteArray ends = "select " + min + " union select " + min + "+1 union select -1 union select 0"
                                " union select 1 union select " + max + "-1 union select " + max;
        const QByteArray top = "select " + max + "-value from generate_series(0, 999)";
        const QByteArray bottom = "select " + min + "+value from generate_series(0, 999)";
        // 2000 rowids less every 7th and 300 in a row, then a second run far above.
        const QByteArray gaps = "select value from generate_series(1, 2000) where value % 7 and value not between 900 and 1199";
        const qint64 limitSpan = 97 * KelvoidThread::MaxWindows;  // windows of 97 rowids
        for (const char *kind : {"hisalarm", "hisdata"}) {
            QTest::addRow("%s, span 2^63", kind)
                << kind << QByteArray("select -4611686018427387904 union select 4611686018427387904") << 3
                << qint64(97) << 1;
            QTest::addRow("%s, span 2^63, one connection", kind)
                << kind << QByteArray("select -4611686018427387904 union select 4611686018427387904") << 1
                << qint64(97) << 1;
            QTest::addRow("%s, span 2^63 - 1", kind)
                << kind << "select 0 union select " + max << 3 << qint64(97) << 1;
            QTest::addRow("%s, both ends", kind) << kind << ends << 3 << qint64(97) << 1;
            // Four windows of 2^62 rowids: the last starts beyond 2^63 rowids from the first.
            QTest::addRow("%s, both ends, windows of 2^62", kind)
                << kind << ends << 3 << (qint64(1) << 62) << 3;
            QTest::addRow("%s, top, windows", kind) << kind << top << 3 << qint64(97) << 3;
            QTest::addRow("%s, top, one connection", kind) << kind << top << 1 << qint64(97) << 1;
            QTest::addRow("%s, bottom, windows", kind) << kind << bottom << 3 << qint64(97) << 3;
            QTest::addRow("%s, bottom, one connection", kind) << kind << bottom << 1 << qint64(97) << 1;
            QTest::addRow("%s, gaps, windows", kind) << kind << gaps << 3 << qint64(97) << 3;
            QTest::addRow("%s, gaps far apart", kind)
                << kind << gaps + " union select value * 1000000000000 from generate_series(1, 300)" << 3
                << qint64(97) << 1;
            QTest::addRow("%s, as many windows as may be", kind)
                << kind << "select 5 union select 5 + " + QByteArray::number(limitSpan - 1) << 3 << qint64(97) << 3;
            QTest::addRow("%s, one window more", kind)
                << kind << "select 5 union select 5 + " + QByteArray::number(limitSpan) << 3 << qint64(97) << 1;
        }
    }
    void rowidRange()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, rowids);
        QFETCH(int, readers);
        QFETCH(qint64, window);
        // Each record names its rowid; one in ten lies before the time range.
        HistoDb::run(db, "create table hisalarm(logtime datetime, v varchar, n integer);"
                         "with ids(r) as (" + rowids + ") insert into hisalarm(rowid, logtime, v, n)"
                         " select r, case when abs(r % 10) = 3 then '1999-12-31T23:59:59'"
                         " else '2020-01-01T00:00:00' end, 'r'||r, r from ids;");
        KelvoidThread worker(db, kind, alarmFileFor(kind), QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(readers, 0, window);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        runWorker(worker);
        QCOMPARE(fail.size(), 0);
        QTEST(worker.lastReadConnections(), "connections");
        const QByteArray expected = toolCsv(db, "select * from hisalarm where logtime >= '2000-01-01 00:00:00' order by rowid;");
        QVERIFY(expected.count('\n') >= 2);
        QCOMPARE(HistoDb::readFile(outputOf(kind, QStringLiteral("hisalarm"))), expected);
        QCOMPARE(bars(bar).constLast(), QStringLiteral("0:100"));
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_histocsv_export.moc"
