// History database access: the wrapper against databases made by the sqlite3 tool.
#include "HistoDbFixture.h"
#include "KelVoidSQL.h"
#include "Rowids.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

// Cases run against his.db built by the sqlite3 tool through HistoDb::run; each case starts from
// the database that init makes, and some add tables of their own before opening a KelVoidSQL on
// it.
class TestKelVoidSQL : public QObject
{
    Q_OBJECT
private:
    // Holds his.db and every other file the cases write; it lives as long as the test object, so
    // all cases share one directory.
    QTemporaryDir dir;
    QString db;

private slots:
    // Qt Test runs this before each case, and removing the old file first means every case sees
    // only these rows: hisalarm with rowids 1 to 3 (the second with a NULL msg), an empty table,
    // and a table whose name and column are not ASCII.
    void init()
    {
        QVERIFY(dir.isValid());
        db = dir.filePath(QStringLiteral("his.db"));
        QFile::remove(db);
        HistoDb::run(db, "create table hisalarm(logtime datetime, msg varchar);"
                         "create table empty(logtime datetime, v varchar);"
                         "create table \"温度表\"(logtime datetime, \"温度__1\" varchar);"
                         "insert into hisalarm values('2020-01-01 00:00:00','a');"
                         "insert into hisalarm values('2020-01-02 00:00:00',NULL);"
                         "insert into hisalarm values('2020-01-03 00:00:00','c');"
                         "insert into \"温度表\" values('2021-05-05 10:00:00','二十');");
    }

    // Reads schema and rows through one read-only connection, covering an empty table, a table
    // with a non-ASCII name and a table that does not exist.
    void queriesOnTables()
    {
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        QCOMPARE(sql.tableNames(), (QStringList{"empty", "hisalarm", "温度表"}));

        QStringList names;
        // The empty table gives false here, while the same call without a connection
        // (withoutConnection) gives true.
        QVERIFY(!sql.columnNames(QStringLiteral("empty"), &names));  // no row came back
        QVERIFY(names.isEmpty());  // names come only with a row
        QVERIFY(sql.columnNames(QStringLiteral("温度表"), &names));
        QCOMPARE(names, (QStringList{"logtime", "温度__1"}));

        // A missing table counts -1, but the max and min rowids of an existing empty table are 0
        // rather than an error.
        QCOMPARE(sql.rowCount(QStringLiteral("hisalarm")), 3);
        QCOMPARE(sql.rowCount(QStringLiteral("missing")), -1);
        QCOMPARE(sql.maxRowId(QStringLiteral("empty")), 0);
        QCOMPARE(sql.minRowId(QStringLiteral("empty")), 0);

        // setTable takes the first and last rowid of hisalarm, 1 and 3, into the public fields
        // checked next.
        sql.setTable(QStringLiteral("hisalarm"));
        QCOMPARE(sql.firstRowId, 1);
        QCOMPARE(sql.lastRowId, 3);
        QVector<QStringList> rows;
        QCOMPARE(sql.selectPage(0, 2, &rows), 2);
        QCOMPARE(rows.at(0), (QStringList{"2020-01-01 00:00:00", "a"}));
        // The NULL msg of the second record comes back as an empty string.
        QCOMPARE(rows.at(1), (QStringList{"2020-01-02 00:00:00", ""}));
        rows.clear();
        QCOMPARE(sql.selectPage(QStringLiteral("温度表"), 1, 200, &rows), 1);
        QCOMPARE(rows.at(0).at(1), QStringLiteral("二十"));
        rows.clear();
        // A missing table gives -1 here as well, and no rows.
        QCOMPARE(sql.selectPage(QStringLiteral("missing"), 1, 200, &rows), -1);
    }

    void rangeInfo_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("minId");
        QTest::addColumn<qint64>("maxId");
        // Both ends of the range count: from 2020-01-02 to 2020-01-03 matches the records with
        // rowids 2 and 3, so the count is 2; with no match both rowids are 0.
        QTest::newRow("all") << "2000-01-01 00:00:00" << "2030-01-01 00:00:00" << 3 << 1LL << 3LL;
        QTest::newRow("ends included") << "2020-01-02 00:00:00" << "2020-01-03 00:00:00" << 2 << 2LL << 3LL;
        QTest::newRow("none") << "2021-01-01 00:00:00" << "2022-01-01 00:00:00" << 0 << 0LL << 0LL;
    }

    void rangeInfo()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        const QString f = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        // The outputs start at 99 so the test shows rangeInfo overwrites each of them, including
        // with 0 in the "none" row.
        int count = 99;
        qint64 maxId = 99, minId = 99;
        QVERIFY(sql.rangeInfo(QStringLiteral("hisalarm"), QDateTime::fromString(start, f),
                              QDateTime::fromString(end, f), &count, &maxId, &minId));
        QTEST(count, "count");
        QTEST(minId, "minId");
        QTEST(maxId, "maxId");
    }

    void pagingSkipsGaps()
    {
        // Leaves rowids 1, 3 and 10, so pages must cross a hole at 2 and a jump from 3 to 10.
        HistoDb::run(db, "delete from hisalarm where rowid = 2;"
                         "insert into hisalarm(rowid, logtime, msg) values(10,'2020-01-04 00:00:00','d');");
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        KelVoidSQL::PageCursor cursor;
        QStringList columns;
        QVERIFY(sql.startPaging(QStringLiteral("hisalarm"), &cursor, &columns));
        QCOMPARE(columns, (QStringList{"logtime", "msg"}));
        QVector<QStringList> rows;
        // Pages of 1, 5 and 5 return 1, 2 and 0; rows keeps growing across the calls, so after the
        // third call it holds all three records, the last two being 'c' (rowid 3) and 'd' (rowid
        // 10).
        QCOMPARE(sql.selectNextPage(QStringLiteral("hisalarm"), &cursor, 1, &rows), 1);
        QCOMPARE(sql.selectNextPage(QStringLiteral("hisalarm"), &cursor, 5, &rows), 2);
        QCOMPARE(sql.selectNextPage(QStringLiteral("hisalarm"), &cursor, 5, &rows), 0);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).at(1), QStringLiteral("c"));
        QCOMPARE(rows.at(2).at(1), QStringLiteral("d"));
    }

    // A page of a table changed since paging started (a column added, the table dropped or
    // made anew otherwise) reads nothing and says so; paged again from the start, the table
    // reads as it now stands. A page after a change of the database's schema that left the
    // table's definition as it was (a VACUUM, which renumbers the rowids, an index, another
    // table, the first ANALYZE, the table made anew alike) reads nothing either and says that;
    // rewound, the cursor reads the table from its start as it now stands. The time range is
    // tested on the records read (BINARY) or by SQLite in the statement (NOCASE).
    void nextPageOfChangedTable_data()
    {
        QTest::addColumn<QByteArray>("collation");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<int>("code");  // of the page after the change
        QTest::addColumn<int>("rewound");  // rewindPaging then
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("after");  // msg of each record, paged again
        const QStringList plain{"logtime", "msg"};
        const int table = KelVoidSQL::TableChanged;
        const int schema = KelVoidSQL::SchemaChanged;
        // Each change is run twice, once with logtime in the binary collation and once collated
        // nocase, the row name carrying which.
        for (const char *collation : {"", " collate nocase"}) {
            const QByteArray name = *collation ? "nocase" : "binary";
            const QByteArray create = "create table c(logtime datetime" + QByteArray(collation) + ", msg varchar);";
            // Schema rows: the page after the change returns SchemaChanged, rewindPaging returns 1
            // and keeps the columns, and the table then reads b and c, rowid 1 having been deleted
            // before paging started.
            QTest::newRow(name + " vacuum") << QByteArray(collation) << QByteArray("vacuum;") << schema << 1 << plain
                                            << QStringList{"b", "c"};
            QTest::newRow(name + " index") << QByteArray(collation) << QByteArray("create index ci on c(msg);")
                                           << schema << 1 << plain << QStringList{"b", "c"};
            QTest::newRow(name + " other table")
                << QByteArray(collation) << QByteArray("create table o(x); drop table o;") << schema << 1 << plain
                << QStringList{"b", "c"};
            QTest::newRow(name + " analyze") << QByteArray(collation) << QByteArray("analyze;") << schema << 1 << plain
                                             << QStringList{"b", "c"};
            QTest::newRow(name + " re-create alike")
                << QByteArray(collation)
                << "drop table c;" + create + "insert into c values('2020-01-05 00:00:00', 'n1');" << schema << 1
                << plain << QStringList{"n1"};
            // Table rows: rewindPaging returns 0, so startPaging runs again and gives the columns
            // as the table now stands; after a drop rewindPaging returns -1, startPaging fails and
            // nothing more is read.
            QTest::newRow(name + " add column") << QByteArray(collation)
                                                << QByteArray("alter table c add column extra;") << table << 0
                                                << QStringList{"logtime", "msg", "extra"} << QStringList{"b", "c"};
            QTest::newRow(name + " re-create")
                << QByteArray(collation)
                << QByteArray("drop table c; create table c(msg varchar, logtime datetime);"
                              "insert into c values('n1', '2020-01-05 00:00:00');")
                << table << 0 << QStringList{"msg", "logtime"} << QStringList{"2020-01-05 00:00:00"};
            QTest::newRow(name + " drop") << QByteArray(collation) << QByteArray("drop table c;") << table << -1
                                          << QStringList() << QStringList();
        }
    }
    void nextPageOfChangedTable()
    {
        QFETCH(QByteArray, collation);
        QFETCH(QByteArray, change);
        QFETCH(int, code);
        QFETCH(int, rewound);
        // Deleting rowid 1 leaves records b and c at rowids 2 and 3 before paging starts.
        HistoDb::run(db, "create table c(logtime datetime" + collation + ", msg varchar);"
                         "insert into c values('2020-01-01 00:00:00','a'),('2020-01-02 00:00:00','b'),"
                         "('2020-01-03 00:00:00','c');"
                         "delete from c where rowid = 1;");
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        const QString t = QStringLiteral("c");
        KelVoidSQL::PageCursor cursor;
        QStringList columns;
        // The range, covering every record, is set after each start so that a cursor started again
        // pages with the same range as the first one.
        const auto startPaging = [&] {
            columns.clear();
            const bool started = sql.startPaging(t, &cursor, &columns);
            cursor.useRange = true;
            cursor.start = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
            cursor.end = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
            return started;
        };
        QVERIFY(startPaging());
        QVector<QStringList> rows;
        QCOMPARE(sql.selectNextPage(t, &cursor, 1, &rows), 1);
        QCOMPARE(rows, (QVector<QStringList>{{"2020-01-02 00:00:00", "b"}}));
        // The change runs on another connection, by the sqlite3 tool, while this connection keeps
        // its cursor.
        HistoDb::run(db, change);
        // The failed page adds no row (rows stays at one), resets cursor.read to 0 and sets
        // errorText.
        QCOMPARE(sql.selectNextPage(t, &cursor, 1, &rows), code);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(cursor.read, 0);
        QVERIFY(!sql.errorText.isEmpty());

        rows.clear();
        QCOMPARE(sql.rewindPaging(t, &cursor), rewound);
        if (rewound == 1)
            columns = cursor.columns;
        else
            QCOMPARE(startPaging(), rewound == 0);
        QTEST(columns, "columns");
        // Reads pages of one record until the cursor reports it is through; five pages would mean
        // it never ends, and the loop is skipped when the table is gone.
        for (int pages = 0; rewound >= 0 && !cursor.through; ++pages) {
            QVERIFY(pages < 5);
            QVERIFY(sql.selectNextPage(t, &cursor, 1, &rows) >= 0);
        }
        QStringList after;
        for (const QStringList &row : rows)
            after << row.value(1);
        QTEST(after, "after");
    }

    // The paging key: the rowid under a name no column hides, or the primary key of a table
    // without rowid (text and composite keys included); pages of two rows give every record
    // once, in key order, without sorting. A table whose columns hide every rowid name is
    // refused.
    void pagingKey_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("key");  // empty: refused
        QTest::addColumn<QStringList>("order");
        // The rows go in as r1 to r5, so rowid order is insertion order; n holds a duplicate, a
        // NULL and text, so it could not give this order.
        const QByteArray rows = "insert into t values('2020-01-01 00:00:00',5,'r1');"
                                "insert into t values('2020-01-01 00:00:00',5,'r2');"
                                "insert into t values('2020-01-01 00:00:00',NULL,'r3');"
                                "insert into t values('2020-01-01 00:00:00',1,'r4');"
                                "insert into t values('2020-01-01 00:00:00','x','r5');";
        const QStringList inserted{"r1", "r2", "r3", "r4", "r5"};
        QTest::newRow("plain") << "create table t(logtime datetime, n, v varchar);" + rows
                               << QStringList{"rowid"} << inserted;
        // A column named rowid takes that name, so the key is _rowid_; with ROWID and _rowid_ both
        // taken the key is oid, and the columns' values 3, 2, 1 against the expected r1, r2, r3
        // show the column values do not set the order.
        QTest::newRow("rowid column") << "create table t(logtime datetime, rowid, v varchar);" + rows
                                      << QStringList{"_rowid_"} << inserted;
        QTest::newRow("ROWID, _rowid_") << QByteArray("create table t(logtime datetime, ROWID, v varchar, _rowid_);"
                                                      "insert into t values('2020-01-01 00:00:00',3,'r1',1);"
                                                      "insert into t values('2020-01-01 00:00:00',2,'r2',1);"
                                                      "insert into t values('2020-01-01 00:00:00',1,'r3',0);")
                                        << QStringList{"oid"} << QStringList{"r1", "r2", "r3"};
        QTest::newRow("all hidden") << QByteArray("create table t(logtime datetime, rowid, v, _rowid_, OID);"
                                                  "insert into t values('2020-01-01 00:00:00',1,'r1',1,1);")
                                    << QStringList() << QStringList();
        // Inserted out of order, the records are named by their place in (b, a) order: (1,y),
        // (1,z), (2,b), (2,x), (3,a) read as r1 to r5.
        QTest::newRow("without rowid")
            << QByteArray("create table t(logtime datetime, b int, a text, v varchar,"
                          " primary key(b, a)) without rowid;"
                          "insert into t values('2020-01-01 00:00:00',2,'x','r4');"
                          "insert into t values('2020-01-01 00:00:00',1,'z','r2');"
                          "insert into t values('2020-01-01 00:00:00',1,'y','r1');"
                          "insert into t values('2020-01-01 00:00:00',3,'a','r5');"
                          "insert into t values('2020-01-01 00:00:00',2,'b','r3');")
            << QStringList{"\"b\"", "\"a\""} << inserted;
    }
    void pagingKey()
    {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, key);
        QFETCH(QStringList, order);
        HistoDb::run(db, table);
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        KelVoidSQL::PageCursor cursor;
        QStringList columns;
        const QString t = QStringLiteral("t");
        // startPaging succeeds exactly when a key is expected; the "all hidden" row stops at the
        // error text.
        QCOMPARE(sql.startPaging(t, &cursor, &columns), !key.isEmpty());
        if (key.isEmpty()) {
            QCOMPARE(sql.errorText, QStringLiteral("columns named rowid, _rowid_ and oid hide the rowid"));
            return;
        }
        QCOMPARE(cursor.key, key);
        // The key is the order the table is stored in: SQLite walks it, sorting nothing, and
        // seeks where a page starts rather than reading the table from its start again.
        for (const bool range : {false, true}) {
            for (const bool later : {false, true}) {
                // Copies of the cursor try each page shape: with or without the range, and first
                // or later; a later page is a resume point the size of the key, or for a rowid key
                // a window read whole.
                KelVoidSQL::PageCursor page = cursor;
                page.useRange = range;
                if (later && !page.byRowid)
                    page.after.resize(page.key.size());
                page.whole = later && page.byRowid;  // a window of rowids read whole
                // The plan comes from the sqlite3 tool for the statement pageSql builds; a later
                // page or any rowid page must seek, and no page may build a temporary B-tree to
                // sort.
                const QByteArray plan = HistoDb::run(db, "explain query plan " + KelVoidSQL::pageSql(t, page).toUtf8() + ";");
                const bool seeks = later || page.byRowid;
                QVERIFY2(plan.contains(seeks ? "SEARCH t USING" : "SCAN t") && !plan.contains("B-TREE"),
                         plan.constData());
            }
        }
        const int v = int(columns.indexOf(QStringLiteral("v")));
        QVector<QStringList> rows;
        int got;
        // Pages of two until one comes back short: five records read 2, 2, then 1, and a negative
        // return also ends the loop and fails just below.
        while ((got = sql.selectNextPage(t, &cursor, 2, &rows)) == 2) {
        }
        QVERIFY(got >= 0);
        QStringList seen;
        for (const QStringList &row : rows)
            seen << row.at(v);
        QCOMPARE(seen, order);
    }

    // Rowids anywhere in their 64-bit range: pages of two from the smallest to the largest
    // rowid there can be, the estimate of spans that no signed subtraction holds, and a page
    // offset beyond the largest rowid.
    void rowidRange_data()
    {
        QTest::addColumn<QList<qint64>>("rowids");
        QTest::addColumn<qint64>("estimate");
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 max = std::numeric_limits<qint64>::max();
        // The estimate is the largest rowid minus the smallest plus one, up to Rowids::MaxRecords:
        // "top" gives max - (max - 4) + 1 = 5, while the last four rows reach that cap, the "span
        // 2^48 - 1" row exactly, since (MaxRecords - 2) - (-1) + 1 = MaxRecords.
        QTest::newRow("empty") << QList<qint64>{} << qint64(0);
        QTest::newRow("one") << QList<qint64>{max} << qint64(1);
        QTest::newRow("top") << QList<qint64>{max - 4, max - 3, max - 1, max} << qint64(5);
        QTest::newRow("bottom") << QList<qint64>{min, min + 1, min + 2} << qint64(3);
        QTest::newRow("span 2^63") << QList<qint64>{-(qint64(1) << 62), qint64(1) << 62} << Rowids::MaxRecords;
        QTest::newRow("both ends") << QList<qint64>{min, -1, 0, max} << Rowids::MaxRecords;
        QTest::newRow("span 2^48 - 1") << QList<qint64>{-1, Rowids::MaxRecords - 2} << Rowids::MaxRecords;
        QTest::newRow("span 2^48") << QList<qint64>{-1, Rowids::MaxRecords - 1} << Rowids::MaxRecords;
    }
    void rowidRange()
    {
        QFETCH(QList<qint64>, rowids);
        QByteArray setup = "create table r(logtime datetime, v varchar);";
        // Each record is inserted at its own rowid, in ascending order, with the rowid as its
        // text, so the order read can be compared with the list itself.
        for (const qint64 rowid : rowids)
            setup += "insert into r(rowid, logtime, v) values(" + QByteArray::number(rowid) + ", '2020', '"
                   + QByteArray::number(rowid) + "');";
        HistoDb::run(db, setup);
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        KelVoidSQL::PageCursor cursor;
        QStringList columns;
        const QString t = QStringLiteral("r");
        QVERIFY(sql.startPaging(t, &cursor, &columns));
        QTEST(sql.recordEstimate(t, &cursor), "estimate");
        QVector<QStringList> rows;
        int pages = 0;
        while (!cursor.through) {
            QVERIFY(sql.selectNextPage(t, &cursor, 2, &rows) >= 0);
            // n records in pages of two take at most n / 2 + 1 pages; more would mean the cursor
            // misses its end.
            QVERIFY(++pages <= rowids.size() / 2 + 1);
        }
        QStringList read;
        for (const QStringList &row : rows)
            read << row.at(1);
        QStringList expected;
        for (const qint64 rowid : rowids)
            expected << QString::number(rowid);
        QCOMPARE(read, expected);
        // The alarm export's page, from the smallest rowid on: none beyond the largest rowid,
        // all from the smallest before it.
        sql.setTable(t);
        rows.clear();
        // By the expected counts: offset 1 gives all records but one, up to ten (three of "top"'s
        // four), offset INT_MIN up to ten records (all four of "both ends"), and INT_MAX none once
        // every rowid is positive.
        QCOMPARE(sql.selectPage(1, 10, &rows), rowids.size() > 1 ? int(qMin<qsizetype>(10, rowids.size() - 1)) : 0);
        rows.clear();
        QCOMPARE(sql.selectPage(std::numeric_limits<int>::min(), 10, &rows), int(qMin<qsizetype>(10, rowids.size())));
        if (!rowids.isEmpty() && rowids.constFirst() > 0) {
            rows.clear();
            QCOMPARE(sql.selectPage(std::numeric_limits<int>::max(), 10, &rows), 0);
        }
    }

    // No open call is made, so these show what each query returns without a connection.
    void withoutConnection()
    {
        KelVoidSQL sql(db);
        QVector<QStringList> rows;
        QStringList names;
        int count = 5;
        qint64 a = 5, b = 5;
        QVERIFY(sql.tableNames().isEmpty());
        // Without a connection columnNames returns true and rowCount 0, unlike a missing table,
        // which gives -1 on an open connection.
        QVERIFY(sql.columnNames(QStringLiteral("hisalarm"), &names));
        QCOMPARE(sql.rowCount(QStringLiteral("hisalarm")), 0);
        QCOMPARE(sql.maxRowId(QStringLiteral("hisalarm")), 0);
        // rangeInfo fails but still sets count to 0 from its starting 5.
        QVERIFY(!sql.rangeInfo(QStringLiteral("hisalarm"), QDateTime(), QDateTime(), &count, &a, &b));
        QCOMPARE(count, 0);
        QCOMPARE(sql.selectPage(QStringLiteral("hisalarm"), 0, 10, &rows), -1);
        QCOMPARE(sql.selectRange(QDateTime(), QDateTime(), &rows), 0);
    }

    // Names from the file are identifiers, never SQL: a crafted name reaches its own table
    // and runs nothing else.
    void hostileNamesAreIdentifiers()
    {
        // In SQL the doubled quote is one quote, so the table's name is x"; drop table hisalarm;
        // -- exactly as in hostile below.
        HistoDb::run(db, "create table \"x\"\"; drop table hisalarm; --\"(logtime datetime, v varchar);"
                         "insert into \"x\"\"; drop table hisalarm; --\" values('2020-01-01 00:00:00','1');");
        KelVoidSQL sql(db);
        QVERIFY(sql.openReadOnly());
        const QString hostile = QStringLiteral("x\"; drop table hisalarm; --");
        QVERIFY(sql.tableNames().contains(hostile));
        QCOMPARE(sql.rowCount(hostile), 1);
        QVector<QStringList> rows;
        QCOMPARE(sql.selectPage(hostile, 0, 200, &rows), 1);
        sql.close();
        // Still three records after reading the crafted table, so no part of its name ran as a
        // statement.
        QCOMPARE(HistoDb::run(db, "select count(*) from hisalarm;"), QByteArray("3\n"));
    }

    void badFilesDoNotOpen()
    {
        const QString fake = dir.filePath(QStringLiteral("fake.db"));
        // A file filled by fakeDatabase('x') does not open, and a path with no file does not open
        // either; the exists check shows openReadOnly did not create it.
        QVERIFY(HistoDb::writeFile(fake, HistoDb::fakeDatabase('x')));
        KelVoidSQL sql(fake);
        QVERIFY(!sql.openReadOnly());
        KelVoidSQL missing(dir.filePath(QStringLiteral("none.db")));
        QVERIFY(!missing.openReadOnly());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    }

    // The writing side, read back by the sqlite3 tool; values are bound, so quotes stay.
    void writingSide()
    {
        const QString out = dir.filePath(QStringLiteral("w.db"));
        QFile::remove(out);
        KelVoidSQL sql(out);
        // Opened with open rather than openReadOnly, the connection creates w.db.
        QVERIFY(sql.open());
        QStringList columns{QStringLiteral("a"), QStringLiteral("b")};
        sql.createTable(QStringLiteral("data"), &columns);
        // Two named columns give a count of 3, the written rows showing logtime as the first
        // column.
        QCOMPARE(sql.columnCount, 3);
        const QDateTime t(QDate(2024, 2, 3), QTime(14, 5, 6));
        for (int i = 0; i < 3; ++i) {
            QStringList values{QString::number(i), QStringLiteral("it's \"%1\"").arg(i)};
            // Records at t, t + 1 s and t + 2 s; deleteOldest removes rowid 1, leaving rowids 2
            // and 3 with their quotes intact in the expected output.
            sql.insertRow(&values, t.addSecs(i));
        }
        sql.deleteOldest();
        sql.close();
        QCOMPARE(HistoDb::run(out, "select rowid, * from data;"),
                 QByteArray("2|2024-02-03 14:05:07|1|it's \"1\"\n3|2024-02-03 14:05:08|2|it's \"2\"\n"));
        QVERIFY(sql.open());
        // Opened again, deleteAll works on the table named in tableName and leaves it with no
        // rows.
        sql.tableName = QStringLiteral("data");
        sql.deleteAll();
        sql.close();
        QCOMPARE(HistoDb::run(out, "select count(*) from data;"), QByteArray("0\n"));
    }
};

// QTEST_GUILESS_MAIN runs every private slot above under a QCoreApplication.
QTEST_GUILESS_MAIN(TestKelVoidSQL)
#include "tst_histocsv_sql.moc"
