#ifndef KELVOIDSQL_H
#define KELVOIDSQL_H

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection to a history database of the operator-panel runtime.
// Table and column names come from the database file itself, so every statement quotes
// them as identifiers and binds its values; each call runs exactly one statement.
class KelVoidSQL : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultBusyTimeout = 5000;  // ms
    // selectNextPage: the table is no longer the one paging started on (its definition or its
    // columns changed since, or it is gone); it must be paged again from startPaging.
    static constexpr int TableChanged = -2;
    // selectNextPage: the database's schema changed since paging started and the table's
    // definition did not (another table or an index was made or dropped, ANALYZE ran, or a
    // VACUUM, which may renumber the table's rowids); the page read nothing. Whether the
    // records read so far still lead the table is the caller's to tell (rewindPaging).
    static constexpr int SchemaChanged = -3;

    explicit KelVoidSQL(const QString &path, QObject *parent = nullptr);
    ~KelVoidSQL() override;

    bool open();          // read-write; SQLite creates a missing file
    bool openReadOnly();  // the export's connections: never changes the database
    // How long a statement waits for another connection's lock before it fails (ms).
    void setBusyTimeout(int milliseconds);
    int close();

    QStringList tableNames(bool *ok = nullptr);
    bool columnNames(const QString &table, QStringList *names);
    bool columnNames(QStringList *names);
    int rowCount(const QString &table);
    int rowCount();
    qint64 maxRowId(const QString &table);
    qint64 maxRowId();
    qint64 minRowId(const QString &table);
    qint64 minRowId();
    bool rangeInfo(const QString &table, const QDateTime &start, const QDateTime &end,
                   int *count, qint64 *maxId, qint64 *minId);
    bool rangeInfo(const QDateTime &start, const QDateTime &end,
                   int *count, qint64 *maxId, qint64 *minId);
    int selectPage(const QString &table, qint64 start, int n, QVector<QStringList> *rows);
    int selectPage(int offset, int n, QVector<QStringList> *rows);
    int selectRange(const QDateTime &start, const QDateTime &end, QVector<QStringList> *rows);

    // One value of a paging key as SQLite held it: type is SQLite's fundamental type; integer,
    // real or bytes (texts in UTF-8) are set by it.
    struct KeyValue {
        int type = 0;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    // Paging in key order: the records of a table in the order of its key, the rowid or the
    // primary key of a table without rowid (which the table's b-tree already holds: no
    // sorting), optionally only those with logtime in [start, end]. Each page is one statement
    // that reads at most n records on from where the last page ended and ends before the page
    // returns, so the connection holds no read lock between two pages: a writer of another
    // connection may commit there. startPaging chooses the key; selectNextPage returns the
    // number of records in range of the page (0 when none are), or -1 with errorText; through
    // tells that every record has been read.
    //
    // No page reads a record twice, as each starts after the key the last one ended at, and a
    // record that is in the table from the first page to the last lies in exactly one page; a
    // record inserted or deleted in between is read if it is there when its page is read. A
    // table paged by its rowid is read from its smallest to its largest rowid as the first
    // page finds them, so records appended later are left to the next export.
    //
    // That holds while the table keeps its columns and its records their rowids. Each page
    // reads the database's schema version in the same read transaction as its records and
    // compares it with the one startPaging read (VACUUM, which may renumber the rowids of a
    // table without INTEGER PRIMARY KEY, and every schema change move it on), and checks the
    // statement's columns against the table's as startPaging found them. A page that finds
    // the version moved reads nothing: it returns TableChanged when the table's definition
    // (its CREATE statement in sqlite_master) or columns changed too, else SchemaChanged.
    struct PageCursor {
        QStringList key;  // the key columns as the page statement names them
        bool byRowid = false;  // the key is the rowid
        bool through = false;  // every record has been read
        bool useRange = false;
        QDateTime start, end;
        bool planned = false;  // how the range is tested is settled (below)
        // Where the range is tested on the records read rather than by the statement: the
        // index of logtime among the columns (else -1), and the bounds as stored texts.
        int timeColumn = -1;
        QByteArray startText, endText;
        bool utf8 = false;  // the database holds its texts in UTF-8
        // A rowid key: the rowids still to read, from and to included. bounded: set, from the
        // table's smallest and largest rowid (readBounds), or by the caller to one window.
        bool bounded = false;
        qint64 from = 0, to = 0;
        // A rowid window read whole in one page: the statement needs no limit and keeps no key.
        bool whole = false;
        bool keyed() const { return !(byRowid && whole); }
        // A key without rowid: the key of the last record read (empty before the first page).
        QVector<KeyValue> after;
        // The table as startPaging found it: the database's schema version, the table's
        // definition and its columns.
        qint64 schemaVersion = -1;
        QString definition;
        QStringList columns;
        // How many records the last page read, in range or not.
        int read = 0;
    };
    // Chooses the paging key of a table: its rowid under a name no column takes ("rowid",
    // "_rowid_" or "oid"), or the primary key of a table without rowid; fills columns with
    // the table's column names. False, with errorText, when the table cannot be paged.
    bool startPaging(const QString &table, PageCursor *cursor, QStringList *columns);
    // After SchemaChanged: takes the schema as it now is and sets the cursor back to the
    // table's start, keeping its key and plan (a rowid cursor reads the table's bounds anew).
    // 1 when done; 0 (errorText set) when the table's definition or columns are no longer the
    // cursor's; -1 with errorText when a statement fails (the table gone among them).
    int rewindPaging(const QString &table, PageCursor *cursor);
    // Settles how the pages of a cursor test its time range (useRange, start and end set);
    // done by the first page otherwise. Cursors copied from a planned one share its plan.
    void planRange(const QString &table, PageCursor *cursor);
    // Bounds a cursor paged by its rowid to the smallest and largest rowid of the table now
    // (through when it is empty); false, with errorText, when the statement fails.
    bool readBounds(const QString &table, PageCursor *cursor);
    void setCacheSize(int kibibytes);
    // About how many records a table holds: for a rowid key, the span of the rowids (which
    // the runtime keeps consecutive; the bounds are read unless the cursor has them), else
    // the count; -1 with errorText when a statement fails.
    qint64 recordEstimate(const QString &table, PageCursor *cursor);
    // The page statement: "select *[, <key>][, <logtime in range>] from <table> [where <after
    // the cursor>] order by <key>[ limit ?5]", with ?1 and ?2 the range (unless the cursor
    // tests the range on the records read), ?3 and ?4 the rowid bounds, ?6... the last key
    // read; the key and the limit unless the cursor reads a window whole.
    static QString pageSql(const QString &table, const PageCursor &cursor);
    int selectNextPage(const QString &table, PageCursor *cursor, int n, QVector<QStringList> *rows);
    // One value of a record as SQLite holds it: type is SQLite's fundamental type; integer,
    // real, or the stored UTF-8 bytes (text and blob values) are set by it.
    struct Field {
        int type;
        qint64 integer;
        double real;
        const char *bytes;
        int length;
    };
    // The same page handed row by row to sink(fields, count); the bytes stay valid only during
    // the call. Numbers come as numbers, so a big export makes no text copy of each value.
    using RowSink = std::function<void(const Field *fields, int count)>;
    int selectNextPage(const QString &table, PageCursor *cursor, int n, const RowSink &sink);
    // A value's text as sqlite3_column_text gives it, decoded; a null text for NULL.
    static QString fieldText(const Field &field);

    void setTable(const QString &table);
    void readRowIdRange(const QString &table);

    void createTable(const QString &table, QStringList *columns);
    void insertRow(QStringList *values, const QDateTime &time);
    void deleteOldest();
    void deleteAll();

    static QByteArray toDbText(const QString &text);
    static QString fromDbText(const char *bytes, int length);
    static QString quoteIdentifier(const QString &name);
    static QString timeText(const QDateTime &time);

    bool isOpen = false;
    qint64 firstRowId = 0;
    qint64 lastRowId = 0;
    QByteArray dbPath;
    QString insertPrefix;
    QString tableName;
    int columnCount = 0;
    sqlite3 *db = nullptr;
    QString errorText;
    int busyTimeout = DefaultBusyTimeout;

private:
    QElapsedTimer lockWait;  // since a statement first found the lock taken
    // The page statement last run, and its text.
    sqlite3_stmt *pageStmt = nullptr;
    QString pageStmtSql;

    bool openWith(int flags);
    static int waitForLock(void *self, int tries);
    sqlite3_stmt *prepare(const QString &sql);
    // select + table + the logtime range condition, with the range bound.
    sqlite3_stmt *prepareInRange(const QString &select, const QString &table, const QDateTime &start,
                                 const QDateTime &end);
    bool preparePage(const QString &table, PageCursor *cursor, int n);
    // The schema version, the table's definition and its columns, read in one read
    // transaction; false, with errorText, when a statement fails.
    bool readTableState(const QString &table, PageCursor *cursor);
    // The table's CREATE statement as sqlite_master holds it; empty when there is no such table.
    QString tableDefinition(const QString &table, bool *ok);
    // Begins the read transaction of a page: Same when the schema is as the cursor found it;
    // otherwise the transaction is ended and errorText says what changed.
    enum class PageStart { Same, TableChanged, SchemaChanged, Failed };
    PageStart beginPage(const QString &table, const PageCursor &cursor);
    void endRead();  // ends a read transaction begun here, keeping errorText
    bool sameColumns(sqlite3_stmt *stmt, const PageCursor &cursor, int columns, int extra);
    bool logtimeComparesAsBytes(const QString &table);
    void keepKey(sqlite3_stmt *stmt, int keyColumn, PageCursor *cursor);
    int timeColumnOf(const QString &table);
    void finish(sqlite3_stmt *stmt, int rc);
    void stepFailed(int rc);  // a statement failed: keeps SQLite's message
    bool bindText(sqlite3_stmt *stmt, int index, const QString &text);
    bool execute(const QString &sql, const QStringList &texts = {});
    qint64 singleNumber(const QString &sql, bool *ok);
    QStringList firstColumn(const QString &sql, const QString &bound, bool *ok);
    qint64 rowIdBound(const char *function, const QString &table);  // min or max rowid, 0 on failure
    int readRows(sqlite3_stmt *stmt, QVector<QStringList> *rows, bool decode);
};

#endif
