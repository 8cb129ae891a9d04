#include "KelVoidSQL.h"

#include "NumberText.h"
#include "Rowids.h"

#include <sqlite3.h>

#include <QVarLengthArray>

#include <cstring>

#include <limits>

namespace {
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
// logtime within [?1, ?2], both ends included; "+logtime" compares the stored text with the
// bound text as they are, like the plain column would for time texts.
const char *const kInRange = " where +logtime >= ?1 and +logtime <= ?2";
}

KelVoidSQL::KelVoidSQL(const QString &path, QObject *parent)
    : QObject(parent), dbPath(toDbText(path))
{
}

KelVoidSQL::~KelVoidSQL()
{
    close();
}

QByteArray KelVoidSQL::toDbText(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QString KelVoidSQL::fromDbText(const char *bytes, int length)
{
    if (!bytes)
        return QString();
    return QString::fromUtf8(bytes, length);
}

QString KelVoidSQL::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString KelVoidSQL::timeText(const QDateTime &time)
{
    return time.toString(QLatin1String(kTimeFormat));
}

bool KelVoidSQL::openWith(int flags)
{
    close();
    const int rc = sqlite3_open_v2(dbPath.constData(), &db, flags, nullptr);
    isOpen = rc == SQLITE_OK;
    if (isOpen)
        sqlite3_busy_handler(db, &KelVoidSQL::waitForLock, this);
    if (!isOpen) {
        errorText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        db = nullptr;
    }
    return isOpen;
}

bool KelVoidSQL::open()
{
    return openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

bool KelVoidSQL::openReadOnly()
{
    // An export connection is used by one thread only.
    if (!openWith(SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX))
        return false;
    // SQLite trusts a page's cell pointers unless asked to check them: a damaged pointer
    // would make it read a record from whatever lies at that offset of the page buffer,
    // and beyond its end, instead of failing the statement.
    execute(QStringLiteral("pragma cell_size_check = on"));
    // SQLite reads the file lazily; a file that only starts like a database must fail
    // here, not look like a database without tables later.
    bool ok = false;
    singleNumber(QStringLiteral("select count(*) from sqlite_master"), &ok);
    if (!ok) {
        close();
        isOpen = false;
    }
    return isOpen;
}

void KelVoidSQL::setBusyTimeout(int milliseconds)
{
    busyTimeout = milliseconds;
}

// Waits for another connection's lock, trying again every millisecond until busyTimeout has
// passed. SQLite's own wait backs off to 100 ms between tries, which a writer committing every
// few milliseconds can outlast for good: in rollback-journal mode the lock is free only in the
// moments between two of its commits.
int KelVoidSQL::waitForLock(void *self, int tries)
{
    auto *sql = static_cast<KelVoidSQL *>(self);
    if (tries == 0)
        sql->lockWait.start();
    if (sql->lockWait.elapsed() >= sql->busyTimeout)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

int KelVoidSQL::close()
{
    sqlite3_finalize(pageStmt);
    pageStmt = nullptr;
    pageStmtSql.clear();
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
    return 0;
}

sqlite3_stmt *KelVoidSQL::prepare(const QString &sql)
{
    if (!db)
        return nullptr;
    const QByteArray text = toDbText(sql);
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), text.size(), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        stepFailed(rc);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void KelVoidSQL::finish(sqlite3_stmt *stmt, int rc)
{
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        stepFailed(rc);
    sqlite3_finalize(stmt);
}

void KelVoidSQL::stepFailed(int rc)
{
    if (!db)
        return;
    errorText = QString::fromUtf8(sqlite3_errmsg(db));
    // A page that fails its check fails only the statement that loaded it: SQLite keeps it
    // in the cache as checked, and later statements would read it unchecked. Dropping the
    // cached pages has the next statement that meets it check it again.
    if ((rc & 0xff) == SQLITE_CORRUPT)
        sqlite3_db_release_memory(db);
}

bool KelVoidSQL::bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray bytes = toDbText(text);
    return sqlite3_bind_text(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT)
           == SQLITE_OK;
}

bool KelVoidSQL::execute(const QString &sql, const QStringList &texts)
{
    sqlite3_stmt *stmt = prepare(sql);
    if (!stmt)
        return false;
    for (int i = 0; i < texts.size(); ++i)
        bindText(stmt, i + 1, texts.at(i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    finish(stmt, rc);
    return rc == SQLITE_DONE;
}

sqlite3_stmt *KelVoidSQL::prepareInRange(const QString &select, const QString &table,
                                         const QDateTime &start, const QDateTime &end)
{
    sqlite3_stmt *stmt = prepare(select + quoteIdentifier(table) + QLatin1String(kInRange));
    if (stmt) {
        bindText(stmt, 1, timeText(start));
        bindText(stmt, 2, timeText(end));
    }
    return stmt;
}

qint64 KelVoidSQL::singleNumber(const QString &sql, bool *ok)
{
    *ok = false;
    sqlite3_stmt *stmt = prepare(sql);
    if (!stmt)
        return 0;
    const int rc = sqlite3_step(stmt);
    qint64 value = 0;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        *ok = true;
    if (rc == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    finish(stmt, rc);
    return value;
}

// Appends the rows of a prepared statement and finalizes it.
int KelVoidSQL::readRows(sqlite3_stmt *stmt, QVector<QStringList> *rows, bool decode)
{
    const int columns = sqlite3_column_count(stmt);
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            const int length = sqlite3_column_bytes(stmt, c);
            values.append(decode ? fromDbText(text, length)
                                 : (text ? QString::fromLatin1(text, length) : QString()));
        }
        rows->append(values);
        ++count;
    }
    finish(stmt, rc);
    return rc == SQLITE_DONE ? count : -1;
}

// The first column of every row of a statement with at most one bound text (?1).
QStringList KelVoidSQL::firstColumn(const QString &sql, const QString &bound, bool *ok)
{
    QStringList values;
    *ok = false;
    sqlite3_stmt *stmt = prepare(sql);
    if (!stmt)
        return values;
    if (!bound.isNull())
        bindText(stmt, 1, bound);
    QVector<QStringList> rows;
    *ok = readRows(stmt, &rows, true) >= 0;
    for (const QStringList &row : rows)
        values.append(row.value(0));
    return values;
}

QStringList KelVoidSQL::tableNames(bool *ok)
{
    bool read = false;
    QStringList names = firstColumn(
        QStringLiteral("select name from sqlite_master where type = 'table'  order by name;"),
        QString(), &read);
    if (ok)
        *ok = read;
    return read ? names : QStringList();
}

bool KelVoidSQL::columnNames(const QString &table, QStringList *names)
{
    sqlite3_stmt *stmt = prepare(QStringLiteral("select * from ") + quoteIdentifier(table)
                                 + QStringLiteral(" where rowid >= 0 limit 1"));
    if (!stmt)
        return true;
    const int rc = sqlite3_step(stmt);
    const bool gotRow = rc == SQLITE_ROW;
    // Like a result table, names are reported only together with a row.
    if (gotRow) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c)
            names->append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    }
    finish(stmt, rc);
    return gotRow || rc != SQLITE_DONE;
}

bool KelVoidSQL::columnNames(QStringList *names)
{
    return columnNames(tableName, names);
}

int KelVoidSQL::rowCount(const QString &table)
{
    if (!db)
        return 0;
    bool ok = false;
    const qint64 n = singleNumber(QStringLiteral("select count(*) from ") + quoteIdentifier(table), &ok);
    if (!ok)
        return -1;
    return int(qMin<qint64>(n, std::numeric_limits<int>::max()));
}

int KelVoidSQL::rowCount()
{
    return rowCount(tableName);
}

qint64 KelVoidSQL::rowIdBound(const char *function, const QString &table)
{
    bool ok = false;
    const qint64 n = singleNumber(QStringLiteral("select %1(rowid) from ").arg(QLatin1String(function))
                                      + quoteIdentifier(table) + QLatin1Char(';'), &ok);
    return ok ? n : 0;
}

qint64 KelVoidSQL::maxRowId(const QString &table)
{
    return rowIdBound("max", table);
}

qint64 KelVoidSQL::maxRowId()
{
    return maxRowId(tableName);
}

qint64 KelVoidSQL::minRowId(const QString &table)
{
    return rowIdBound("min", table);
}

qint64 KelVoidSQL::minRowId()
{
    return minRowId(tableName);
}

bool KelVoidSQL::rangeInfo(const QString &table, const QDateTime &start, const QDateTime &end,
                           int *count, qint64 *maxId, qint64 *minId)
{
    if (!db) {
        *count = 0;
        *maxId = 0;
        *minId = 0;
        return false;
    }
    sqlite3_stmt *stmt = prepareInRange(QStringLiteral("select count(*), MIN(rowid), MAX(rowid) from "),
                                        table, start, end);
    if (!stmt)
        return true;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const qint64 n = sqlite3_column_int64(stmt, 0);
        *count = int(qMin<qint64>(n, std::numeric_limits<int>::max()));
        *minId = n ? sqlite3_column_int64(stmt, 1) : 0;
        *maxId = n ? sqlite3_column_int64(stmt, 2) : 0;
    }
    finish(stmt, rc);
    return true;
}

bool KelVoidSQL::rangeInfo(const QDateTime &start, const QDateTime &end, int *count,
                           qint64 *maxId, qint64 *minId)
{
    return rangeInfo(tableName, start, end, count, maxId, minId);
}

int KelVoidSQL::selectPage(const QString &table, qint64 start, int n, QVector<QStringList> *rows)
{
    sqlite3_stmt *stmt = prepare(QStringLiteral("select * from ") + quoteIdentifier(table)
                                 + QStringLiteral(" where rowid >= ?1 limit ?2"));
    if (!stmt)
        return -1;
    sqlite3_bind_int64(stmt, 1, start);
    sqlite3_bind_int(stmt, 2, n);
    return readRows(stmt, rows, true);
}

int KelVoidSQL::selectPage(int offset, int n, QVector<QStringList> *rows)
{
    // A start beyond the largest rowid there can be selects nothing; one before the smallest
    // selects from the smallest on.
    const qint64 largest = std::numeric_limits<qint64>::max();
    const qint64 smallest = std::numeric_limits<qint64>::min();
    if (offset > 0 && firstRowId > largest - offset)
        return db ? 0 : -1;
    const qint64 start = offset < 0 && firstRowId < smallest - offset ? smallest : firstRowId + offset;
    return selectPage(tableName, start, n, rows);
}

int KelVoidSQL::selectRange(const QDateTime &start, const QDateTime &end, QVector<QStringList> *rows)
{
    if (!db)
        return 0;
    sqlite3_stmt *stmt = prepareInRange(QStringLiteral("select * from "), tableName, start, end);
    if (!stmt)
        return -1;
    return readRows(stmt, rows, false);
}

bool KelVoidSQL::startPaging(const QString &table, PageCursor *cursor, QStringList *columns)
{
    if (!readTableState(table, cursor))
        return false;
    *columns += cursor->columns;

    cursor->key.clear();
    cursor->planned = false;
    cursor->byRowid = false;
    cursor->through = false;
    cursor->bounded = false;
    cursor->after.clear();
    bool ok = false;
    const QStringList withoutRowid = firstColumn(
        QStringLiteral("select wr from pragma_table_list where schema = 'main' and name = ?1 collate nocase"),
        table, &ok);
    if (!ok)
        return false;
    if (withoutRowid.value(0) == QLatin1String("1")) {
        const QStringList primaryKey = firstColumn(
            QStringLiteral("select name from pragma_table_info(?1) where pk > 0 order by pk"), table, &ok);
        if (!ok)
            return false;
        for (const QString &name : primaryKey)
            cursor->key.append(quoteIdentifier(name));
        return !cursor->key.isEmpty();
    }
    // A column of one of these names hides the rowid under that name (in any letter case).
    for (const char *name : {"rowid", "_rowid_", "oid"}) {
        if (!columns->contains(QLatin1String(name), Qt::CaseInsensitive)) {
            cursor->key = QStringList{QLatin1String(name)};
            cursor->byRowid = true;
            return true;
        }
    }
    errorText = QStringLiteral("columns named rowid, _rowid_ and oid hide the rowid");
    return false;
}

bool KelVoidSQL::readTableState(const QString &table, PageCursor *cursor)
{
    // The columns are taken once a step has run: preparing alone goes by the schema as this
    // connection last loaded it, which may be older than the version.
    if (!execute(QStringLiteral("begin")))
        return false;
    bool ok = false;
    cursor->schemaVersion = singleNumber(QStringLiteral("pragma schema_version"), &ok);
    if (ok)
        cursor->definition = tableDefinition(table, &ok);
    sqlite3_stmt *stmt = ok ? prepare(QStringLiteral("select * from ") + quoteIdentifier(table)
                                      + QStringLiteral(" limit 0"))
                            : nullptr;
    const int rc = stmt ? sqlite3_step(stmt) : SQLITE_ERROR;
    cursor->columns.clear();
    for (int c = 0; rc == SQLITE_DONE && c < sqlite3_column_count(stmt); ++c)
        cursor->columns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    if (stmt)
        finish(stmt, rc);
    endRead();
    return rc == SQLITE_DONE;
}

QString KelVoidSQL::tableDefinition(const QString &table, bool *ok)
{
    return firstColumn(QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?1 collate nocase"),
                       table, ok)
        .value(0);
}

int KelVoidSQL::rewindPaging(const QString &table, PageCursor *cursor)
{
    PageCursor now;
    if (!readTableState(table, &now))
        return -1;
    if (now.definition != cursor->definition || now.columns != cursor->columns) {
        errorText = QStringLiteral("the table changed while it was read");
        return 0;
    }
    // The same definition keeps the key and the plan of the time range.
    cursor->schemaVersion = now.schemaVersion;
    cursor->through = false;
    cursor->bounded = false;
    cursor->whole = false;
    cursor->after.clear();
    cursor->read = 0;
    return 1;
}

bool KelVoidSQL::readBounds(const QString &table, PageCursor *cursor)
{
    if (!cursor->byRowid) {
        errorText = QStringLiteral("no rowid to bound");
        return false;
    }
    // Each bound in a query of its own, which SQLite answers from one end of the b-tree; both
    // in one statement, so they are read from one state of the file.
    const QString key = cursor->key.constFirst();
    const QString from = QStringLiteral(") from ") + quoteIdentifier(table) + QLatin1Char(')');
    sqlite3_stmt *stmt = prepare(QStringLiteral("select (select min(") + key + from
                                 + QStringLiteral(", (select max(") + key + from);
    if (!stmt)
        return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        cursor->bounded = true;
        cursor->through = sqlite3_column_type(stmt, 0) == SQLITE_NULL;  // no record
        cursor->from = sqlite3_column_int64(stmt, 0);
        cursor->to = sqlite3_column_int64(stmt, 1);
    }
    finish(stmt, rc);
    return rc == SQLITE_ROW;
}

qint64 KelVoidSQL::recordEstimate(const QString &table, PageCursor *cursor)
{
    if (!cursor->byRowid) {
        bool ok = false;
        const qint64 n = singleNumber(QStringLiteral("select count(*) from ") + quoteIdentifier(table), &ok);
        return ok ? n : -1;
    }
    if (!cursor->bounded && !readBounds(table, cursor))
        return -1;
    return cursor->through ? 0 : Rowids::recordsBetween(cursor->from, cursor->to);
}

QString KelVoidSQL::pageSql(const QString &table, const PageCursor &cursor)
{
    // The range is a column rather than a condition, so that a page never reads more than
    // its n records however few of them are in range.
    const QString key = cursor.key.join(QStringLiteral(", "));
    QString sql = QStringLiteral("select *");
    if (cursor.keyed())
        sql += QStringLiteral(", ") + key;
    if (cursor.useRange && cursor.timeColumn < 0)
        sql += QStringLiteral(", +logtime >= ?1 and +logtime <= ?2");
    sql += QStringLiteral(" from ") + quoteIdentifier(table);
    if (cursor.byRowid) {
        sql += QStringLiteral(" where ") + key + QStringLiteral(" >= ?3 and ") + key + QStringLiteral(" <= ?4");
    } else if (!cursor.after.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < cursor.after.size(); ++i)
            marks << QStringLiteral("?%1").arg(6 + i);
        sql += QStringLiteral(" where (") + key + QStringLiteral(") > (") + marks.join(QStringLiteral(", "))
               + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by ") + key;
    return cursor.keyed() ? sql + QStringLiteral(" limit ?5") : sql;
}

bool KelVoidSQL::preparePage(const QString &table, PageCursor *cursor, int n)
{
    if (cursor->key.isEmpty()) {
        errorText = QStringLiteral("no paging key");
        return false;
    }
    if (!cursor->planned)
        planRange(table, cursor);
    // The statement of the last page serves again when only its bound values differ.
    const QString sql = pageSql(table, *cursor);
    if (pageStmt && sql == pageStmtSql) {
        sqlite3_reset(pageStmt);
    } else {
        sqlite3_finalize(pageStmt);
        pageStmt = prepare(sql);
        pageStmtSql = pageStmt ? sql : QString();
        if (!pageStmt)
            return false;
    }
    if (cursor->useRange && cursor->timeColumn < 0) {
        bindText(pageStmt, 1, timeText(cursor->start));
        bindText(pageStmt, 2, timeText(cursor->end));
    }
    if (cursor->byRowid) {
        sqlite3_bind_int64(pageStmt, 3, cursor->from);
        sqlite3_bind_int64(pageStmt, 4, cursor->to);
    }
    if (cursor->keyed())
        sqlite3_bind_int(pageStmt, 5, n);
    for (int i = 0; i < cursor->after.size(); ++i) {
        const KeyValue &v = cursor->after.at(i);
        const int index = 6 + i;
        switch (v.type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(pageStmt, index, v.integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(pageStmt, index, v.real);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(pageStmt, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(pageStmt, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(pageStmt, index);
            break;
        }
    }
    return true;
}

void KelVoidSQL::planRange(const QString &table, PageCursor *cursor)
{
    cursor->timeColumn = -1;
    bool ok = false;
    cursor->utf8 = firstColumn(QStringLiteral("pragma encoding"), QString(), &ok).value(0)
                   == QLatin1String("UTF-8");
    if (cursor->useRange && cursor->utf8 && logtimeComparesAsBytes(table)) {
        // The records come unfiltered and the times are compared where they are read.
        cursor->timeColumn = timeColumnOf(table);
        cursor->startText = toDbText(timeText(cursor->start));
        cursor->endText = toDbText(timeText(cursor->end));
    }
    cursor->planned = true;
}

KelVoidSQL::PageStart KelVoidSQL::beginPage(const QString &table, const PageCursor &cursor)
{
    if (!execute(QStringLiteral("begin")))
        return PageStart::Failed;
    bool ok = false;
    const qint64 version = singleNumber(QStringLiteral("pragma schema_version"), &ok);
    if (ok && version == cursor.schemaVersion)
        return PageStart::Same;
    // The version belongs to the whole database: whether this table changed is told by its
    // definition. Its columns are checked again by the page statement.
    const QString definition = ok ? tableDefinition(table, &ok) : QString();
    PageStart start = PageStart::Failed;
    if (ok && !definition.isEmpty() && definition == cursor.definition) {
        errorText = QStringLiteral("the database's schema changed while the table was read");
        start = PageStart::SchemaChanged;
    } else if (ok) {
        errorText = QStringLiteral("the table changed while it was read");
        start = PageStart::TableChanged;
    }
    endRead();
    return start;
}

void KelVoidSQL::endRead()
{
    if (!db || sqlite3_get_autocommit(db))
        return;
    const QString kept = errorText;
    // A read transaction ends alike by either; rollback cannot be refused.
    if (!execute(QStringLiteral("commit")))
        execute(QStringLiteral("rollback"));
    errorText = kept;
}

// Whether a page statement, as prepared now, has the cursor's columns followed by extra more.
bool KelVoidSQL::sameColumns(sqlite3_stmt *stmt, const PageCursor &cursor, int columns, int extra)
{
    if (columns != cursor.columns.size() || sqlite3_column_count(stmt) != columns + extra)
        return false;
    for (int c = 0; c < columns; ++c) {
        if (QString::fromUtf8(sqlite3_column_name(stmt, c)) != cursor.columns.at(c))
            return false;
    }
    return true;
}

void KelVoidSQL::setCacheSize(int kibibytes)
{
    execute(QStringLiteral("pragma cache_size = -%1").arg(kibibytes));
}

// The index of the column logtime (in any letter case) among the table's; -1 without one.
int KelVoidSQL::timeColumnOf(const QString &table)
{
    sqlite3_stmt *stmt = prepare(QStringLiteral("select * from ") + quoteIdentifier(table));
    int column = -1;
    for (int c = 0; stmt && c < sqlite3_column_count(stmt) && column < 0; ++c) {
        if (QString::fromUtf8(sqlite3_column_name(stmt, c)).compare(QLatin1String("logtime"), Qt::CaseInsensitive) == 0)
            column = c;
    }
    sqlite3_finalize(stmt);
    return column;
}

// Whether, in a database holding its texts in UTF-8, "+logtime >= ?1 and +logtime <= ?2"
// keeps exactly the records whose logtime is a text whose bytes lie between the bound texts'
// bytes: whether the column compares by BINARY.
bool KelVoidSQL::logtimeComparesAsBytes(const QString &table)
{
    const char *collation = nullptr;
    if (sqlite3_table_column_metadata(db, "main", toDbText(table).constData(), "logtime", nullptr,
                                      &collation, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    return collation && qstricmp(collation, "BINARY") == 0;
}

namespace {

// SQLite's BINARY collation: the common bytes, then the shorter text first.
int compareBytes(const char *a, int aLength, const QByteArray &b)
{
    const int common = qMin(aLength, int(b.size()));
    const int order = common > 0 ? std::memcmp(a, b.constData(), size_t(common)) : 0;
    return order != 0 ? order : aLength - int(b.size());
}

} // namespace

int KelVoidSQL::selectNextPage(const QString &table, PageCursor *cursor, int n, const RowSink &sink)
{
    if (cursor->byRowid && !cursor->bounded && !readBounds(table, cursor))
        return -1;
    cursor->read = 0;
    if (cursor->through)
        return 0;
    n = qMax(1, n);
    switch (beginPage(table, *cursor)) {
    case PageStart::Same:
        break;
    case PageStart::TableChanged:
        return TableChanged;
    case PageStart::SchemaChanged:
        return SchemaChanged;
    case PageStart::Failed:
        return -1;
    }
    if (!preparePage(table, cursor, n)) {
        endRead();
        return -1;
    }
    sqlite3_stmt *stmt = pageStmt;
    // The statement's columns: the table's, then the key, then whether logtime is in range
    // when SQLite tests it. They are taken once the first step has run: a statement prepared
    // before a change of the table is prepared again by that step.
    const bool keyed = cursor->keyed();
    const int keyColumns = keyed ? int(cursor->key.size()) : 0;
    const bool rangeTested = cursor->useRange && cursor->timeColumn < 0;
    int rangeColumn = -1;
    int columns = -1;
    QVarLengthArray<Field, 32> fields;
    int read = 0;
    int count = 0;
    bool changed = false;
    int rc;
    const int timeColumn = cursor->timeColumn;
    const bool utf8 = cursor->utf8;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (columns < 0) {
            columns = sqlite3_column_count(stmt) - keyColumns - (rangeTested ? 1 : 0);
            if (!sameColumns(stmt, *cursor, columns, keyColumns + (rangeTested ? 1 : 0))) {
                errorText = QStringLiteral("the table's columns changed while it was read");
                changed = true;
                break;
            }
            rangeColumn = rangeTested ? columns + keyColumns : -1;
            fields.resize(columns);
        }
        if (++read == n && keyed)
            keepKey(stmt, columns, cursor);  // the page's last record: the next page starts after it
        if (rangeColumn >= 0 && sqlite3_column_int(stmt, rangeColumn) == 0)
            continue;  // not in range (0), or not comparable (NULL)
        for (int c = 0; c < columns; ++c) {
            Field &f = fields[c];
            f.type = sqlite3_column_type(stmt, c);
            switch (f.type) {
            case SQLITE_INTEGER:
                f.integer = sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                f.real = sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                break;
            default:
                // Text and blob: the bytes as stored. Texts held in UTF-8 are taken as they
                // are, without the terminated copy sqlite3_column_text makes of each.
                f.bytes = static_cast<const char *>(utf8 ? sqlite3_column_blob(stmt, c)
                                                         : sqlite3_column_text(stmt, c));
                f.length = sqlite3_column_bytes(stmt, c);
                break;
            }
        }
        if (timeColumn >= 0) {
            // A number or a blob is never within two texts, NULL within nothing.
            const Field &time = fields[timeColumn];
            if (time.type != SQLITE_TEXT || compareBytes(time.bytes, time.length, cursor->startText) < 0
                || compareBytes(time.bytes, time.length, cursor->endText) > 0)
                continue;
        }
        sink(fields.constData(), columns);
        ++count;
    }
    if (changed) {
        sqlite3_reset(stmt);
        endRead();
        return TableChanged;
    }
    if (rc != SQLITE_DONE) {
        stepFailed(rc);
        sqlite3_finalize(pageStmt);
        pageStmt = nullptr;
        pageStmtSql.clear();
        endRead();
        return -1;
    }
    sqlite3_reset(stmt);
    endRead();  // the read ends here
    cursor->read = read;
    if (read < n || !keyed)
        cursor->through = true;
    return count;
}

// Notes where the next page of a cursor starts: after the key of the record the statement
// stands on, whose key columns follow the table's columns.
void KelVoidSQL::keepKey(sqlite3_stmt *stmt, int keyColumn, PageCursor *cursor)
{
    if (cursor->byRowid) {
        const qint64 rowid = sqlite3_column_int64(stmt, keyColumn);
        if (rowid >= cursor->to)
            cursor->through = true;  // (compared first: to may be the largest rowid there is)
        else
            cursor->from = rowid + 1;
        return;
    }
    cursor->after.resize(cursor->key.size());
    for (int i = 0; i < cursor->after.size(); ++i) {
        KeyValue &v = cursor->after[i];
        const int c = keyColumn + i;
        v.type = sqlite3_column_type(stmt, c);
        v.integer = v.type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, c) : 0;
        v.real = v.type == SQLITE_FLOAT ? sqlite3_column_double(stmt, c) : 0;
        v.bytes.clear();
        if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
            const void *bytes = v.type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(stmt, c))
                                                      : sqlite3_column_blob(stmt, c);
            v.bytes = QByteArray(static_cast<const char *>(bytes), sqlite3_column_bytes(stmt, c));
        }
    }
}

int KelVoidSQL::selectNextPage(const QString &table, PageCursor *cursor, int n,
                               QVector<QStringList> *rows)
{
    return selectNextPage(table, cursor, n, [rows](const Field *fields, int count) {
        QStringList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row.append(fieldText(fields[c]));
        rows->append(row);
    });
}

QString KelVoidSQL::fieldText(const Field &field)
{
    char number[NumberText::MaxLength];
    switch (field.type) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::fromLatin1(number, NumberText::writeInteger(number, field.integer) - number);
    case SQLITE_FLOAT:
        return QString::fromLatin1(number, NumberText::writeReal(number, field.real) - number);
    default:
        return fromDbText(field.bytes, field.length);
    }
}

void KelVoidSQL::setTable(const QString &table)
{
    tableName = table;
    firstRowId = minRowId();
    lastRowId = maxRowId();
}

void KelVoidSQL::readRowIdRange(const QString &table)
{
    firstRowId = minRowId(table);
    lastRowId = maxRowId(table);
}

void KelVoidSQL::createTable(const QString &table, QStringList *columns)
{
    if (!db)
        return;
    QString sql = QStringLiteral("create table ") + quoteIdentifier(table)
                  + QStringLiteral("(logtime datetime");
    for (const QString &column : *columns)
        sql += QLatin1Char(',') + quoteIdentifier(column) + QStringLiteral(" varchar");
    sql += QStringLiteral(");");
    execute(sql);
    insertPrefix = QStringLiteral("insert into ") + quoteIdentifier(table) + QStringLiteral(" values(");
    tableName = table;
    columnCount = columns->size() + 1;
}

void KelVoidSQL::insertRow(QStringList *values, const QDateTime &time)
{
    if (!db)
        return;
    QStringList texts;
    texts << timeText(time) << *values;
    QStringList marks;
    for (int i = 0; i < texts.size(); ++i)
        marks << QStringLiteral("?");
    execute(insertPrefix + marks.join(QLatin1Char(',')) + QStringLiteral(");"), texts);
}

void KelVoidSQL::deleteOldest()
{
    if (!db)
        return;
    const QString table = quoteIdentifier(tableName);
    execute(QStringLiteral("delete from ") + table
            + QStringLiteral(" where rowid <= (select min(rowid) from ") + table + QStringLiteral(");"));
}

void KelVoidSQL::deleteAll()
{
    if (!db)
        return;
    execute(QStringLiteral("delete from ") + quoteIdentifier(tableName) + QLatin1Char(';'));
}
