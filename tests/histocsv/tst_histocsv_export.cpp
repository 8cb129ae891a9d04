// Export worker: CSV files written from databases made by the sqlite3 tool, compared with
// golden files (GBK and UTF-16LE through iconv), paging, progress, failures and stopping.
#include "HistoDbFixture.h"
#include "KelvoidThread.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        runWorker(worker);
        QTEST(bars(spy), "expected");
        const QList<QByteArray> lines = HistoDb::readFile(alarmFile.fileName()).split('\n');
        QCOMPARE(lines.size(), rows + 2);  // header, rows, empty tail after the last "\n"
        QVERIFY(lines.at(rows).endsWith(",m" + QByteArray::number(rows) + ","));
    }

    // Rowid gaps neither repeat nor drop records, also with the range cutting both ends.
    void rowidGaps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("hisalarm") << "hisalarm";
        QTest::newRow("hisdata") << "hisdata";
    }
    void rowidGaps()
    {
        QFETCH(QString, kind);
        HistoDb::run(db, alarmRows(700) + "delete from hisalarm where rowid between 100 and 179;"
                                          "delete from hisalarm where rowid in (5, 400, 401);");
        KelvoidThread worker(db, kind, kind == QLatin1String("hisalarm") ? &alarmFile : nullptr,
                             QStringLiteral("UTF8"));
        // seconds 3 .. 650 of the generated records
        worker.setTimeRange(QDateTime(QDate(2020, 1, 1), QTime(0, 0, 3)),
                            QDateTime(QDate(2020, 1, 1), QTime(0, 10, 50)));
        runWorker(worker);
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

    // Range leaves records out: progress stays below 100 until the closing report.
    void historyDataProgress()
    {
        HistoDb::run(db, alarmRows(10) + "create table z(logtime datetime, v varchar);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, QDateTime(QDate(2020, 1, 1), QTime(0, 0, 5)));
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
        QTest::newRow("hisdata") << "hisdata";
        QTest::newRow("hisalarm") << "hisalarm";
    }
    void stopBetweenPages()
    {
        QFETCH(QString, kind);
        HistoDb::run(db, alarmRows(1000) + "create table zz(logtime datetime, v varchar);"
                                           "insert into zz values('2020-01-01 00:00:00','x');");
        KelvoidThread worker(db, kind, kind == QLatin1String("hisalarm") ? &alarmFile : nullptr,
                             QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        QSignalSpy spy(&worker, &KelvoidThread::s_Bar);
        connect(&worker, &KelvoidThread::s_Bar, &worker,
                [&worker] { worker.requestInterruption(); }, Qt::DirectConnection);
        runWorker(worker);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(HistoDb::filesIn(dir->path()), QStringList{"his.db"});
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_histocsv_export.moc"
