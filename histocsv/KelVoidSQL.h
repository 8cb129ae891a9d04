#ifndef KELVOIDSQL_H
#define KELVOIDSQL_H

#include <QDateTime>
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
    // Records with logtime in [start, end]; -1 when the table cannot be filtered so.
    int rangeCount(const QString &table, const QDateTime &start, const QDateTime &end);
    int selectPage(const QString &table, qint64 start, int n, QVector<QStringList> *rows);
    int selectPage(int offset, int n, QVector<QStringList> *rows);
    int selectRange(const QDateTime &start, const QDateTime &end, QVector<QStringList> *rows);

    // Keyset paging: at most n rows after the cursor's key (from the first row while the
    // cursor has not started), optionally only those with logtime in [start, end], in key
    // order. startPaging chooses the key; each page moves the cursor to its last row and
    // returns the row count, or -1 with errorText.
    struct KeyValue {
        int type = 0;  // SQLite's fundamental type of the value
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    struct PageCursor {
        QStringList key;  // the key columns as the page statement names them
        bool started = false;
        QVector<KeyValue> last;  // the key of the last row read
        bool useRange = false;
        QDateTime start, end;
    };
    // Chooses the paging key of a table: its rowid under a name no column takes ("rowid",
    // "_rowid_" or "oid"), or the primary key of a table without rowid; fills columns with
    // the table's column names. False, with errorText, when the table cannot be paged.
    bool startPaging(const QString &table, PageCursor *cursor, QStringList *columns);
    int selectNextPage(const QString &table, PageCursor *cursor, int n, QVector<QStringList> *rows);
    // The same page handed row by row to sink(values, lengths, count) as the stored UTF-8
    // bytes (null for NULL), valid only during the call; saves the copies of a big export.
    using RowSink = std::function<void(const char *const *values, const int *lengths, int count)>;
    int selectNextPage(const QString &table, PageCursor *cursor, int n, const RowSink &sink);

    // A read transaction: the statements between begin and end see one state of the file,
    // which writers of other connections cannot change meanwhile.
    bool beginRead();
    void endRead();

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
    // The page statement of the last keyset page, kept for the next page of the same kind.
    sqlite3_stmt *pageStmt = nullptr;
    QString pageSql;

    bool openWith(int flags);
    sqlite3_stmt *prepare(const QString &sql);
    // select + table + the logtime range condition, with the range bound.
    sqlite3_stmt *prepareInRange(const QString &select, const QString &table, const QDateTime &start,
                                 const QDateTime &end);
    sqlite3_stmt *preparePage(const QString &table, const PageCursor &cursor, int n);
    static void bindValue(sqlite3_stmt *stmt, int index, const KeyValue &value);
    static void readValue(sqlite3_stmt *stmt, int column, KeyValue *value);
    void finish(sqlite3_stmt *stmt, int rc);
    bool bindText(sqlite3_stmt *stmt, int index, const QString &text);
    bool execute(const QString &sql, const QStringList &texts = {});
    qint64 singleNumber(const QString &sql, bool *ok);
    QStringList firstColumn(const QString &sql, const QString &bound, bool *ok);
    qint64 rowIdBound(const char *function, const QString &table);  // min or max rowid, 0 on failure
    int readRows(sqlite3_stmt *stmt, QVector<QStringList> *rows, bool decode);
};

#endif
