// The export of a table that another connection changes between two windows: VACUUM
// renumbers the rowids of a table without INTEGER PRIMARY KEY, ALTER TABLE adds a column,
// DROP removes the table (and CREATE makes a new one of its name, alike or not); or that
// changes the rest of the database's schema (an index, another table, ANALYZE). The file then
// equals the sqlite3 tool's CSV of the table as it stands after the change, or the export
// fails with a message that says what changed and writes no file; never a file with records
// missing or written twice. An old file the user agreed to replace stays as it was unless the
// export completes.
#include "HistoDbFixture.h"
#include "KelvoidThread.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include <sched.h>
#include <sys/mount.h>

namespace {

const QDateTime kStart(QDate(2000, 1, 1), QTime(0, 0, 0));
const QDateTime kEnd(QDate(2030, 1, 1), QTime(0, 0, 0));
const qint64 kWindow = 256;  // records (one connection) or rowids (two) per window
const qint64 kChangeAt = 4;  // the window before which the table changes

// n records of t (logtime, then the values given as SQL of i), times without a blank, so that
// the sqlite3 tool quotes no value.
QByteArray rows(int n, const QByteArray &values)
{
    return HistoDb::plainRows("t", n, values);
}

using HistoDb::change;
using HistoDb::toolCsv;

const QByteArray kOldFile("an old export,\n\xff\xfe its bytes as they were,\n");

// A small tmpfs mounted on a folder for as long as it lives.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString &folder, qint64 bytes) : path(folder.toUtf8())
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
    bool mounted;

private:
    QByteArray path;
};

} // namespace

class TestTableChange : public QObject
{
    Q_OBJECT
public:
    // mayMount: this process may mount file systems in a mount namespace of its own.
    explicit TestTableChange(bool mayMount) : mayMount(mayMount) {}

private:
    const bool mayMount;
    QTemporaryDir dir;
    QString db;

    // A history table kept as the runtime keeps it: 4000 records logged, the oldest 1000
    // deleted, so its rowids run from 1001 to 4000.
    void makeTable(const QByteArray &journal, const QByteArray &layout, const QByteArray &table = "t")
    {
        db = dir.filePath(QStringLiteral("his.db"));
        for (const QByteArray &suffix : {QByteArray(), QByteArray("-wal"), QByteArray("-shm"), QByteArray("-journal"),
                                         QByteArray("_csv.csv"), "_" + table + ".csv"})
            QFile::remove(db + QString::fromLatin1(suffix));
        HistoDb::run(db, layout + "pragma journal_mode=" + journal + ";" + HistoDb::plainRows(table, 4000, "'r'||i")
                             + "delete from " + table + " where rowid <= 1000;");
        QCOMPARE(HistoDb::run(db, "select count(*), min(rowid) from " + table + ";"), QByteArray("3000|1001\n"));
    }

    // The table an export of the kind reads, made by makeTable in rollback-journal mode.
    QByteArray makeTableOf(const QString &kind)
    {
        const QByteArray table = kind == QLatin1String("hisalarm") ? "hisalarm" : "t";
        makeTable("delete", "create table " + table + "(logtime datetime, v varchar);", table);
        return table;
    }
    // The file an export of the kind writes.
    QString outputOf(const QString &kind) const
    {
        return db + (kind == QLatin1String("hisalarm") ? QStringLiteral("_csv.csv") : QStringLiteral("_t.csv"));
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
        QTest::addColumn<int>("starts");
        const QByteArray table = "create table t(logtime datetime, v varchar);";
        // The time range is tested by SQLite rather than on the records read when the texts
        // are not UTF-8 or logtime does not compare by bytes.
        const struct {
            const char *name;
            QByteArray pragma;
            QByteArray sql;
        } layouts[] = {
            {"utf8", "", table},
            {"utf16", "pragma encoding = 'UTF-16le';", table},
            {"nocase", "", "create table t(logtime datetime collate nocase, v varchar);"},
        };
        // starts: how often the table is read from its start (window 0 is read).
        const struct {
            const char *name;
            QByteArray sql;  // "<table>" stands for the layout's create statement
            bool exported;
            int starts;
        } changes[] = {
            {"vacuum", "vacuum", true, 1},
            {"add column", "alter table t add column extra", true, 2},
            {"re-create", "drop table t; create table t(logtime datetime, v varchar, w varchar);"
                              + rows(700, "'n'||i, i"), true, 2},
            {"re-create alike", "drop table t; <table>" + rows(700, "'n'||i"), true, 2},
            {"drop", "drop table t", false, 1},
            {"index", "create index i on t(v)", true, 1},
            {"other table", "create table o(x); drop table o", true, 1},
            {"analyze", "analyze", true, 1},
        };
        for (const char *journal : {"delete", "wal"}) {
            for (const auto &layout : layouts) {
                for (const int readers : {1, 2}) {
                    for (const auto &change : changes) {
                        QTest::addRow("%s %s %d %s", journal, layout.name, readers, change.name)
                            << QByteArray(journal) << layout.pragma + layout.sql << readers
                            << QByteArray(change.sql).replace("<table>", layout.sql) << change.exported
                            << change.starts;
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
        std::atomic<int> starts{0};
        QString changeError;
        const QString path = db;
        worker.setWindowHook([&](const QString &, qint64 window) {
            if (window == 0)
                ++starts;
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
        QTEST(int(starts), "starts");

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

    // A table that changes whenever it is read is given up after a few starts, with what
    // changed: its columns, or (made anew alike with other records) the records already
    // written.
    void changeOnEveryStart_data()
    {
        QTest::addColumn<int>("readers");
        QTest::addColumn<QByteArray>("change");  // "#" stands for the change's number
        QTest::addColumn<QString>("message");
        const struct {
            const char *name;
            QByteArray sql;
            const char *message;
        } changes[] = {
            {"add column", "alter table t add column c#", "the table changed 4 times while it was read"},
            {"re-create alike", "drop table t; create table t(logtime datetime, v varchar);" + rows(700, "'n#-'||i"),
             "the records already written changed 4 times while the table was read"},
        };
        for (const int readers : {1, 2}) {
            for (const auto &change : changes) {
                QTest::addRow("%s, %d", change.name, readers) << readers << change.sql << QString::fromLatin1(change.message);
            }
        }
    }
    void changeOnEveryStart()
    {
        QFETCH(int, readers);
        QFETCH(QByteArray, change);
        QFETCH(QString, message);
        makeTable("wal", "create table t(logtime datetime, v varchar);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(readers, 1, kWindow);
        std::atomic<int> changes{0};
        QStringList changeErrors;
        const QString path = db;
        worker.setWindowHook([&](const QString &, qint64 window) {
            if (window == 1) {  // read by one thread in each start
                const QString error = ::change(path, QByteArray(change).replace("#", QByteArray::number(++changes)));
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
        QCOMPARE(fail.at(0), (QList<QVariant>{QStringLiteral("t"), message}));
        QVERIFY(!QFile::exists(db + QStringLiteral("_t.csv")));
    }

    // The database's schema changed before every window, the table's definition and records
    // left as they are (VACUUM renumbers the records' rowids, but keeps their order): the
    // export goes on from where it was without starting the table over, and the file equals
    // the tool's CSV.
    void schemaChangeBeforeEveryWindow_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<int>("readers");
        QTest::addColumn<QByteArray>("change");  // "#" stands for the window's index
        for (const char *journal : {"delete", "wal"}) {
            for (const int readers : {1, 2}) {
                QTest::addRow("%s %d other table", journal, readers)
                    << QByteArray(journal) << readers << QByteArray("create table o#(x); drop table o#");
                QTest::addRow("%s %d index", journal, readers)
                    << QByteArray(journal) << readers << QByteArray("create index if not exists i# on t(v)");
                QTest::addRow("%s %d vacuum", journal, readers)
                    << QByteArray(journal) << readers << QByteArray("vacuum");
            }
        }
    }
    void schemaChangeBeforeEveryWindow()
    {
        QFETCH(QByteArray, journal);
        QFETCH(int, readers);
        QFETCH(QByteArray, change);
        makeTable(journal, "create table t(logtime datetime, v varchar);");
        KelvoidThread worker(db, QStringLiteral("hisdata"), nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(readers, 1, kWindow);
        std::atomic<int> starts{0};
        std::atomic<int> changes{0};
        QMutex mutex;
        QStringList changeErrors;
        const QString path = db;
        worker.setWindowHook([&](const QString &, qint64 window) {
            if (window == 0)
                ++starts;
            const QString error = ::change(path, QByteArray(change).replace("#", QByteArray::number(window)));
            ++changes;
            QMutexLocker lock(&mutex);
            if (!error.isEmpty())
                changeErrors << error;
        });
        QSignalSpy fail(&worker, &KelvoidThread::s_ReadFail);
        QSignalSpy bar(&worker, &KelvoidThread::s_Bar);
        worker.start();
        QVERIFY(worker.wait(300000));
        QCOMPARE(changeErrors, QStringList());
        QVERIFY(changes >= 3000 / kWindow);
        QCOMPARE(fail.size(), 0);
        QCOMPARE(starts, 1);
        QCOMPARE(HistoDb::readFile(db + QStringLiteral("_t.csv")), toolCsv(db, "select * from t;"));
        QCOMPARE(bar.constLast(), (QList<QVariant>{0, 100}));
    }

    // An old file the user agreed to replace stays byte for byte when the export does not
    // complete: the table renamed or dropped under it, given up after four starts, the disk
    // full, or the export stopped; the history-alarm file and a history-data file alike. No
    // other file is left beside it.
    void oldFileKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("readers");
        QTest::addColumn<QString>("how");
        for (const char *kind : {"hisdata", "hisalarm"}) {
            for (const int readers : {1, 2}) {
                for (const char *how : {"renamed", "dropped", "four starts", "disk full", "stopped"})
                    QTest::addRow("%s %d %s", kind, readers, how) << kind << readers << how;
            }
        }
    }
    void oldFileKept()
    {
        QFETCH(QString, kind);
        QFETCH(int, readers);
        QFETCH(QString, how);
        const QByteArray table = makeTableOf(kind);
        QTemporaryDir smallDir;
        std::unique_ptr<SmallFileSystem> small;
        if (how == QLatin1String("disk full")) {
            // Room for the database and the old file, not for the new file beside them.
            if (!mayMount)
                QSKIP("mounting a small file system needs the right to mount");
            small = std::make_unique<SmallFileSystem>(smallDir.path(), QFileInfo(db).size() + 3 * 4096);
            QVERIFY(small->mounted);
            const QString moved = smallDir.filePath(QStringLiteral("his.db"));
            QVERIFY(QFile::copy(db, moved));
            db = moved;
        }
        const QString folder = QFileInfo(db).path();
        const QString old = outputOf(kind);
        QFile alarmFile(old);
        QVERIFY(HistoDb::writeFile(old, kOldFile));
        const QStringList before = HistoDb::filesIn(folder);

        KelvoidThread worker(db, kind, table == "hisalarm" ? &alarmFile : nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(kStart, kEnd);
        worker.setParallelReading(readers, 1, kWindow);
        worker.setReplacedFiles({old});
        std::atomic<int> changes{0};
        const QString path = db;
        QByteArray sql;
        if (how == QLatin1String("renamed"))
            sql = "alter table " + table + " rename to " + table + "_old";
        else if (how == QLatin1String("dropped"))
            sql = "drop table " + table;
        worker.setWindowHook([&](const QString &, qint64 window) {
            if (how == QLatin1String("four starts") && window == 1)
                change(path, "alter table " + table + " add column c" + QByteArray::number(++changes));
            else if (window == kChangeAt && !sql.isEmpty() && changes++ == 0)
                change(path, sql);
            else if (window == kChangeAt && how == QLatin1String("stopped"))
                worker.requestInterruption();
        });
        QSignalSpy readFail(&worker, &KelvoidThread::s_ReadFail);
        QSignalSpy writeFail(&worker, &KelvoidThread::s_WriteFail);
        worker.start();
        QVERIFY(worker.wait(300000));

        QCOMPARE(HistoDb::readFile(old), kOldFile);
        QCOMPARE(HistoDb::filesIn(folder), before);
        QList<QVariantList> expected;
        if (how == QLatin1String("renamed") || how == QLatin1String("dropped"))
            expected << QVariantList{QString::fromLatin1(table), QStringLiteral("no such table: ") + table};
        else if (how == QLatin1String("four starts"))
            expected << QVariantList{QString::fromLatin1(table), QStringLiteral("the table changed 4 times while it was read")};
        QCOMPARE(QList<QVariantList>(readFail), expected);
        QCOMPARE(QList<QVariantList>(writeFail),
                 how == QLatin1String("disk full") ? QList<QVariantList>{{old}} : QList<QVariantList>());
    }

    // An old file the user agreed to replace is replaced whole by an export that completes, and
    // removed by one that finds nothing in its range to write.
    void oldFileReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("readers");
        QTest::addColumn<bool>("inRange");
        for (const char *kind : {"hisdata", "hisalarm"}) {
            for (const int readers : {1, 2}) {
                QTest::addRow("%s %d written", kind, readers) << kind << readers << true;
                QTest::addRow("%s %d nothing in range", kind, readers) << kind << readers << false;
            }
        }
    }
    void oldFileReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(int, readers);
        QFETCH(bool, inRange);
        const QByteArray table = makeTableOf(kind);
        const QString old = outputOf(kind);
        QFile alarmFile(old);
        QVERIFY(HistoDb::writeFile(old, kOldFile));
        KelvoidThread worker(db, kind, table == "hisalarm" ? &alarmFile : nullptr, QStringLiteral("UTF8"));
        worker.setTimeRange(inRange ? kStart : kEnd, kEnd.addYears(1));
        worker.setParallelReading(readers, 1, kWindow);
        worker.setReplacedFiles({old});
        QSignalSpy readFail(&worker, &KelvoidThread::s_ReadFail);
        worker.start();
        QVERIFY(worker.wait(300000));
        QCOMPARE(readFail.size(), 0);
        if (inRange)
            QCOMPARE(HistoDb::readFile(old), toolCsv(db, "select * from " + table + ";"));
        else
            QVERIFY(!QFile::exists(old));
        QCOMPARE(HistoDb::filesIn(dir.path()), inRange ? (QStringList{"his.db", QFileInfo(old).fileName()})
                                                        : QStringList{"his.db"});
    }
};

// The disk-full cases mount a small file system, in a mount namespace of this process's own so
// that the mount goes with the process however it ends. The namespace is made before any thread
// starts (a process with threads may not leave its mount namespace); without the right to
// mount, those cases are skipped.
int main(int argc, char *argv[])
{
    const bool mayMount = ::unshare(CLONE_NEWNS) == 0
                          && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    TestTableChange test(mayMount);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_histocsv_tablechange.moc"
