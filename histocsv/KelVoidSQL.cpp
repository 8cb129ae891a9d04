#include "KelVoidSQL.h"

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
        sqlite3_busy_timeout(db, busyTimeout);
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
    if (db)
        sqlite3_busy_timeout(db, busyTimeout);
}

int KelVoidSQL::close()
{
    sqlite3_finalize(pageStmt);
    pageStmt = nullptr;
    pageSql.clear();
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
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &stmt, nullptr) != SQLITE_OK) {
        errorText = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void KelVoidSQL::finish(sqlite3_stmt *stmt, int rc)
{
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && db)
        errorText = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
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

int KelVoidSQL::rangeCount(const QString &table, const QDateTime &start, const QDateTime &end)
{
    sqlite3_stmt *stmt = prepareInRange(QStringLiteral("select count(*) from "), table, start, end);
    if (!stmt)
        return -1;
    const int rc = sqlite3_step(stmt);
    const qint64 n = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    finish(stmt, rc);
    return int(qMin<qint64>(n, std::numeric_limits<int>::max()));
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
    return selectPage(tableName, firstRowId + offset, n, rows);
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

bool KelVoidSQL::beginRead()
{
    return execute(QStringLiteral("begin"));
}

void KelVoidSQL::endRead()
{
    if (db && !sqlite3_get_autocommit(db))
        execute(QStringLiteral("rollback"));
}

bool KelVoidSQL::startPaging(const QString &table, PageCursor *cursor, QStringList *columns)
{
    sqlite3_stmt *stmt = prepare(QStringLiteral("select * from ") + quoteIdentifier(table));
    if (!stmt)
        return false;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        columns->append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    sqlite3_finalize(stmt);

    cursor->key.clear();
    cursor->started = false;
    cursor->last.clear();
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
            return true;
        }
    }
    errorText = QStringLiteral("columns named rowid, _rowid_ and oid hide the rowid");
    return false;
}

// The page statement: "select <key>, * from <table> [where <key> > <last key>]
// [and logtime in range] order by <key> limit n", with ?1..?k the last key, then the range
// and the limit.
sqlite3_stmt *KelVoidSQL::preparePage(const QString &table, const PageCursor &cursor, int n)
{
    const int keys = int(cursor.key.size());
    if (keys == 0) {
        errorText = QStringLiteral("no paging key");
        return nullptr;
    }
    const QString key = cursor.key.join(QStringLiteral(", "));
    QStringList conditions;
    if (cursor.started) {
        QStringList marks;
        for (int i = 1; i <= keys; ++i)
            marks << QStringLiteral("?%1").arg(i);
        const QString after = keys > 1 ? QStringLiteral("(%1) > (%2)").arg(key, marks.join(QStringLiteral(", ")))
                                       : QStringLiteral("%1 > ?1").arg(key);
        conditions << after;
    }
    // "+logtime" compares the stored text with the bound text as they are, like the plain
    // column would for time texts, without numeric conversion of the bound text per row.
    if (cursor.useRange)
        conditions << QStringLiteral("+logtime >= ?%1 and +logtime <= ?%2").arg(keys + 1).arg(keys + 2);
    QString sql = QStringLiteral("select %1, * from ").arg(key) + quoteIdentifier(table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by %1 limit ?%2").arg(key).arg(keys + 3);

    if (pageStmt && sql == pageSql) {
        sqlite3_reset(pageStmt);
    } else {
        sqlite3_finalize(pageStmt);
        pageStmt = prepare(sql);
        pageSql = pageStmt ? sql : QString();
        if (!pageStmt)
            return nullptr;
    }
    sqlite3_stmt *stmt = pageStmt;
    if (cursor.started) {
        for (int i = 0; i < keys; ++i)
            bindValue(stmt, i + 1, cursor.last.at(i));
    }
    if (cursor.useRange) {
        bindText(stmt, keys + 1, timeText(cursor.start));
        bindText(stmt, keys + 2, timeText(cursor.end));
    }
    sqlite3_bind_int(stmt, keys + 3, n);
    return stmt;
}

void KelVoidSQL::bindValue(sqlite3_stmt *stmt, int index, const KeyValue &value)
{
    switch (value.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, value.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, value.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(stmt, index);
        break;
    }
}

void KelVoidSQL::readValue(sqlite3_stmt *stmt, int column, KeyValue *value)
{
    value->type = sqlite3_column_type(stmt, column);
    switch (value->type) {
    case SQLITE_INTEGER:
        value->integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        value->real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void *bytes = value->type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(stmt, column))
                                                       : sqlite3_column_blob(stmt, column);
        const int length = sqlite3_column_bytes(stmt, column);
        value->bytes.resize(length);
        if (length > 0)
            memcpy(value->bytes.data(), bytes, size_t(length));
        break;
    }
    default:
        break;
    }
}

int KelVoidSQL::selectNextPage(const QString &table, PageCursor *cursor, int n, const RowSink &sink)
{
    sqlite3_stmt *stmt = preparePage(table, *cursor, n);
    if (!stmt)
        return -1;
    const int keys = int(cursor->key.size());
    const int columns = sqlite3_column_count(stmt) - keys;
    QVarLengthArray<const char *, 32> values(columns);
    QVarLengthArray<int, 32> lengths(columns);
    cursor->last.resize(keys);
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            values[c] = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c + keys));
            lengths[c] = sqlite3_column_bytes(stmt, c + keys);
        }
        for (int i = 0; i < keys; ++i)
            readValue(stmt, i, &cursor->last[i]);
        cursor->started = true;
        sink(values.constData(), lengths.constData(), columns);
        ++count;
    }
    if (rc != SQLITE_DONE)
        errorText = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? count : -1;
}

int KelVoidSQL::selectNextPage(const QString &table, PageCursor *cursor, int n,
                               QVector<QStringList> *rows)
{
    return selectNextPage(table, cursor, n, [rows](const char *const *values, const int *lengths, int count) {
        QStringList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row.append(fromDbText(values[c], lengths[c]));
        rows->append(row);
    });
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
