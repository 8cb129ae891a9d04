#include "KelvoidThread.h"

#include "ChunkReaders.h"
#include "CsvFile.h"
#include "CsvText.h"
#include "KelVoidSQL.h"
#include "Rowids.h"

#include <QFile>

#include <climits>
#include <functional>
#include <utility>

// One table on its way into one CSV file.
struct KelvoidThread::TableExport {
    QString table;
    QString fileName;
    bool cutHeader = false;
    bool fileTaken = false;  // an earlier table of this export wrote a file of this name
    KelVoidSQL::PageCursor cursor;
    // Called for each page of PageSize records read, with its index, the estimated page count
    // and its records.
    std::function<void(qint64, qint64, int)> pageDone;
    // Called when the table is read again from its start.
    std::function<void()> restarting;
    // The batches written in this start, as read from the table (see checkWritten).
    struct Written {
        int read;
        int rows;
        size_t hash;
    };
    QVector<Written> written;
    qint64 window = 0;  // the index of the next window read, in this start
    qint64 hooked = 0;  // windows whose hook has been called (once each, read again or not)
    bool recordsChanged = false;  // why the start was given up: the records written, not the table
};

KelvoidThread::KelvoidThread(const QString &path, const QString &tableKind, QFile *outFile,
                             const QString &codecName)
    : dbPath(path), tableKind(tableKind), codecName(codecName), outFile(outFile),
      outFileName(outFile ? outFile->fileName() : QString()),
      busyTimeout(KelVoidSQL::DefaultBusyTimeout)
{
}

void KelvoidThread::setProgressInterval(int milliseconds)
{
    progressInterval = milliseconds;
}

void KelvoidThread::setParallelReading(int connections, qint64 minimumRecords, qint64 window)
{
    readers = connections;
    parallelMinimum = minimumRecords;
    windowRows = qMax<qint64>(1, window);
}

void KelvoidThread::setWindowHook(WindowHook hook)
{
    windowHook = std::move(hook);
}

int KelvoidThread::defaultReaders()
{
    // Two connections take the wall time of a big table's export well below one's; more cut
    // it further but cost more processor time in all than the export saves.
    return qBound(1, QThread::idealThreadCount() / 2, 2);
}

KelvoidThread::~KelvoidThread()
{
    requestInterruption();
    wait();
}

void KelvoidThread::setTimeRange(const QDateTime &start, const QDateTime &end)
{
    startTime = start;
    endTime = end;
}

void KelvoidThread::setReplacedFiles(const QStringList &files)
{
    replacedFiles = files;
}

void KelvoidThread::setBusyTimeout(int milliseconds)
{
    busyTimeout = milliseconds;
}

QStringList KelvoidThread::tableNames()
{
    KelVoidSQL sql(dbPath);
    sql.setBusyTimeout(busyTimeout);
    if (!sql.openReadOnly())
        return QStringList();
    const QStringList names = sql.tableNames();
    sql.close();
    return names;
}

void KelvoidThread::run()
{
    lastProgress = -1;
    if (outFile)
        exportToFile();
    else
        exportPerTable();
}

// Opens the export's connection and lists the tables; a failure is reported.
bool KelvoidThread::openDatabase(KelVoidSQL &sql, QStringList *tables)
{
    sql.setBusyTimeout(busyTimeout);
    if (!sql.openReadOnly()) {
        emit s_Bar(ConnectFail, 0);
        return false;
    }
    bool listed = false;
    *tables = sql.tableNames(&listed);
    if (!listed)
        emit s_ReadFail(QString(), sql.errorText);
    return listed;
}

// Exports one table. A table that changes while it is read (its columns altered, the table
// dropped or made anew) or whose records written so far no longer lead it when the database's
// schema changes (see checkWritten) is read again from its start, its file begun anew, up to
// MaxTableStarts times; then it fails.
KelvoidThread::Outcome KelvoidThread::exportTable(KelVoidSQL &sql, TableExport &job)
{
    int tableChanges = 0;
    int recordChanges = 0;
    for (int start = 1;; ++start) {
        job.recordsChanged = false;
        const Outcome outcome = readTable(sql, job);
        if (outcome != Outcome::Changed)
            return outcome;
        ++(job.recordsChanged ? recordChanges : tableChanges);
        if (start == MaxTableStarts) {
            QString why;
            if (recordChanges == 0)
                why = QStringLiteral("the table changed %1 times while it was read").arg(start);
            else if (tableChanges == 0)
                why = QStringLiteral("the records already written changed %1 times while the table was read").arg(start);
            else
                why = QStringLiteral("the table changed %1 times and the records already written %2 times while it was read")
                          .arg(tableChanges)
                          .arg(recordChanges);
            emit s_ReadFail(job.table, why);
            return Outcome::Failed;
        }
        if (job.restarting)
            job.restarting();
    }
}

// Reads one table in windows, each a statement of its own, so that the export holds the
// database's read lock for one window at a time and a writer of another connection can commit
// in between. A table without a logtime column is taken whole. Any statement that fails fails
// the table: it is reported and its file is not written.
KelvoidThread::Outcome KelvoidThread::readTable(KelVoidSQL &sql, TableExport &job)
{
    const auto readFail = [this, &sql, &job] {
        emit s_ReadFail(job.table, sql.errorText);
        return Outcome::Failed;
    };
    QStringList columns;
    job.cursor = KelVoidSQL::PageCursor();
    job.written.clear();
    job.window = 0;
    job.hooked = 0;
    if (!sql.startPaging(job.table, &job.cursor, &columns))
        return readFail();
    job.cursor.useRange = columns.contains(QLatin1String("logtime"), Qt::CaseInsensitive);
    job.cursor.start = startTime;
    job.cursor.end = endTime;
    sql.planRange(job.table, &job.cursor);  // once, for every connection that reads the table
    const qint64 estimate = sql.recordEstimate(job.table, &job.cursor);
    if (estimate < 0)
        return readFail();
    // A big table is read over several connections in windows of its rowids, unless its
    // rowids lie so sparse that the windows would be too many to read.
    ChunkReaders::Setup chunks;
    chunks.windows = readers > 1 && estimate >= parallelMinimum
                         ? ChunkReaders::windowCount(job.cursor, windowRows, MaxWindows)
                         : 0;
    if (chunks.windows > 0) {
        chunks.dbPath = dbPath;
        chunks.table = job.table;
        chunks.codecName = codecName;
        chunks.cursor = job.cursor;
        chunks.readers = readers;
        chunks.windowRows = windowRows;
        chunks.busyTimeout = busyTimeout;
        chunks.windowHook = windowHook;
        ChunkReaders chunkReaders(chunks);
        lastConnections = chunkReaders.start();
        if (lastConnections > 0)
            return writeTable(sql, job, columns, estimate, &chunkReaders);
    }
    lastConnections = 1;
    return writeTable(sql, job, columns, estimate, nullptr);
}

// Reads the next window of a table over the export's own connection into the file's lines.
bool KelvoidThread::readWindow(KelVoidSQL &sql, TableExport &job, CsvFile &file, Batch *batch,
                               QString *error)
{
    if (windowHook && job.hooked <= job.window)
        windowHook(job.table, job.hooked++);
    QByteArray &lines = file.lines();
    const qsizetype before = lines.size();
    const int got = sql.selectNextPage(job.table, &job.cursor, int(qMin<qint64>(windowRows, INT_MAX)),
                                       [&file, &lines](const KelVoidSQL::Field *fields, int count) {
                                           if (!CsvText::appendLine(&lines, fields, count))
                                               file.markIllFormed();
                                       });
    if (got < 0) {
        lines.truncate(before);
        batch->changed = got == KelVoidSQL::TableChanged;
        batch->schemaChanged = got == KelVoidSQL::SchemaChanged;
        *error = sql.errorText;
        return false;
    }
    ++job.window;
    batch->rows = got;
    batch->read = job.cursor.read;
    batch->hash = CsvText::linesHash(lines.constData() + before, lines.size() - before);
    batch->last = job.cursor.through;
    return true;
}

// The next window of the chunk readers, in rowid order.
bool KelvoidThread::takeChunk(ChunkReaders &chunks, Batch *batch, QString *error)
{
    ChunkReaders::Chunk chunk;
    if (!chunks.next(&chunk)) {
        batch->last = true;
        return true;
    }
    if (chunk.failed) {
        batch->changed = chunk.changed;
        batch->schemaChanged = chunk.schemaChanged;
        *error = chunk.error;
        return false;
    }
    batch->rows = chunk.rows;
    batch->read = chunk.read;
    batch->hash = chunk.hash;
    batch->encoded = std::move(chunk.bytes);
    return true;
}

// After the database's schema changed with the table's definition as it was, tells whether
// the table still begins with exactly the records written, so that the export can go on.
//
// The schema alone cannot tell: the schema version belongs to the whole database (another
// table or an index made or dropped, the first ANALYZE, which makes sqlite_stat1, all move it
// on), and a VACUUM, which renumbers the rowids of a table without INTEGER PRIMARY KEY, leaves
// the table's definition, its root page and its row in sqlite_master as they were where the
// table is the first one made (a new VACUUM lays the tables out again in the order they were
// made), as does dropping the table and making it anew alike, whose root page comes back from
// the free list. So the records themselves are compared: the table is read again from its
// start over the export's own connection, each written batch's number of records in turn, and
// their lines are compared with the written batch's (count and hash). A VACUUM keeps the order
// of the records, so the table reads alike however its rowids were renumbered; records gone,
// changed or slipped in among those written make it differ. Same: the cursor then stands after
// the records written, on the rowids as they now are, and the export goes on from there.
KelvoidThread::Check KelvoidThread::checkWritten(KelVoidSQL &sql, TableExport &job)
{
    KelVoidSQL::PageCursor cursor = job.cursor;
    const int rewound = sql.rewindPaging(job.table, &cursor);
    if (rewound <= 0)
        return rewound == 0 ? Check::Changed : Check::Failed;
    QByteArray lines;
    for (const TableExport::Written &batch : std::as_const(job.written)) {
        if (isInterruptionRequested())
            return Check::Stopped;
        lines.resize(0);
        const int got = sql.selectNextPage(job.table, &cursor, batch.read,
                                           [&lines](const KelVoidSQL::Field *fields, int count) {
                                               CsvText::appendLine(&lines, fields, count);
                                           });
        if (got == KelVoidSQL::SchemaChanged)
            return Check::SchemaChanged;
        if (got == KelVoidSQL::TableChanged)
            return Check::Changed;
        if (got < 0)
            return Check::Failed;
        if (cursor.read != batch.read || got != batch.rows
            || CsvText::linesHash(lines.constData(), lines.size()) != batch.hash) {
            job.recordsChanged = true;
            return Check::Changed;
        }
    }
    job.cursor = cursor;
    return Check::Same;
}

// Writes the header and the batches of records of one table; the file appears only when every
// record was read and written, and not at all without records.
KelvoidThread::Outcome KelvoidThread::writeTable(KelVoidSQL &sql, TableExport &job, const QStringList &columns,
                                                 qint64 estimate, ChunkReaders *chunks)
{
    CsvFile file(job.fileName, codecName);
    QString header;
    CsvText::appendHeader(&header, columns, job.cutHeader);
    file.appendText(header);
    const qint64 pages = qMax<qint64>(1, estimate / PageSize + (estimate % PageSize != 0));
    const auto writeFail = [this, &file, &job] {
        file.cancel();
        emit s_WriteFail(job.fileName);
        return Outcome::Failed;
    };
    const auto readFail = [this, &file, &job](const QString &error) {
        file.cancel();
        emit s_ReadFail(job.table, error);
        return Outcome::Failed;
    };
    qint64 rows = 0;
    int schemaChanges = 0;  // in a row, with no window read in between
    for (;;) {
        if (isInterruptionRequested()) {
            file.cancel();
            return Outcome::Stopped;
        }
        Batch batch;
        QString error;
        if (!(chunks ? takeChunk(*chunks, &batch, &error) : readWindow(sql, job, file, &batch, &error))) {
            if (!batch.schemaChanged) {
                if (!batch.changed)
                    return readFail(error);
                file.cancel();
                return Outcome::Changed;
            }
            // The rest is read over the export's own connection, from where the check leaves
            // the cursor; windows the readers read ahead are dropped.
            if (chunks) {
                chunks->stop();
                chunks = nullptr;
                job.hooked = job.window + 1;  // the window's reader has called it
            }
            Check check;
            do {
                if (++schemaChanges > MaxTableStarts)
                    return readFail(QStringLiteral("the database's schema changed %1 times in a row while the table was read")
                                        .arg(schemaChanges));
                check = checkWritten(sql, job);
            } while (check == Check::SchemaChanged);
            if (check == Check::Same)
                continue;
            if (check == Check::Failed)
                return readFail(sql.errorText);
            file.cancel();
            return check == Check::Stopped ? Outcome::Stopped : Outcome::Changed;
        }
        schemaChanges = 0;
        if (chunks)
            ++job.window;
        if (batch.read > 0)
            job.written.append({batch.read, batch.rows, batch.hash});
        if (batch.rows > 0) {
            if (rows == 0 && (job.fileTaken || !file.open()))
                return writeFail();
            // Progress page by page, as if the records came PageSize at a time.
            for (const qint64 end = rows + batch.rows; rows < end;) {
                const qint64 pageEnd = qMin(end, (rows / PageSize + 1) * PageSize);
                job.pageDone(rows / PageSize, pages, int(pageEnd - rows));
                rows = pageEnd;
            }
            if (!(batch.encoded.isNull() ? file.writeFullBlock() : file.writeEncoded(batch.encoded)))
                return writeFail();
        }
        if (chunks && !batch.encoded.isNull())
            chunks->recycle(std::move(batch.encoded));  // written by now
        if (batch.last)
            break;
    }
    if (isInterruptionRequested()) {  // (while the last window was read)
        file.cancel();
        return Outcome::Stopped;
    }
    if (rows == 0) {
        file.cancel();
        return Outcome::NothingInRange;
    }
    if (!file.commit())
        return writeFail();
    return Outcome::Written;
}

// Sends a progress value unless it is the one sent last or the last report is younger than
// the progress interval: a fast export would otherwise flood the form with reports.
void KelvoidThread::reportProgress(int value)
{
    if (value == lastProgress || (lastProgress >= 0 && progressClock.elapsed() < progressInterval))
        return;
    lastProgress = value;
    progressClock.start();
    emit s_Bar(Progress, value);
}

void KelvoidThread::exportToFile()
{
    KelVoidSQL sql(dbPath);
    QStringList names;
    if (!openDatabase(sql, &names))
        return;
    // A database without the alarm table has nothing to export and nothing to report.
    if (!names.contains(tableKind, Qt::CaseInsensitive)) {
        removeReplaced({});
        return;
    }
    TableExport job;
    job.table = tableKind;
    job.fileName = outFileName;
    job.pageDone = [this](qint64 k, qint64 pages, int) {
        reportProgress(int(qMin<qint64>(99, 100 * k / pages)));
    };
    const Outcome outcome = exportTable(sql, job);
    if (outcome == Outcome::Written || outcome == Outcome::NothingInRange)
        removeReplaced(outcome == Outcome::Written ? QStringList{outFileName} : QStringList());
    if (outcome == Outcome::Written)
        emit s_Bar(Progress, 100);
}

void KelvoidThread::exportPerTable()
{
    KelVoidSQL sql(dbPath);
    QStringList names;
    if (!openDatabase(sql, &names))
        return;
    qint64 total = 0;
    for (const QString &name : names) {
        KelVoidSQL::PageCursor cursor;
        QStringList columns;
        if (sql.startPaging(name, &cursor, &columns))
            total = Rowids::addCounts(total, qMax<qint64>(0, sql.recordEstimate(name, &cursor)));
    }
    qint64 done = 0;
    bool complete = true;
    QStringList written;  // the files this export has written

    for (const QString &name : names) {
        if (isInterruptionRequested()) {
            complete = false;
            break;
        }
        TableExport job;
        job.table = name;
        job.fileName = CsvText::tableFileName(dbPath, name);
        job.cutHeader = true;
        // Two table names may make one file name; the second table must not be lost quietly.
        job.fileTaken = written.contains(job.fileName);
        if (!job.fileTaken && QFile::exists(job.fileName) && !replacedFiles.contains(job.fileName))
            continue;  // kept at the overwrite prompt
        // 100 is the closing report alone: total is an estimate, and a later table may
        // still fail.
        job.pageDone = [this, &done, total](qint64, qint64, int got) {
            done += got;
            reportProgress(total > 0 ? int(qMin<qint64>(99, done * 100 / total)) : 0);
        };
        job.restarting = [&done, before = done] { done = before; };
        const Outcome outcome = exportTable(sql, job);
        if (outcome == Outcome::Written)
            written.append(job.fileName);
        else if (outcome != Outcome::NothingInRange)
            complete = false;
    }
    if (complete && !isInterruptionRequested()) {
        removeReplaced(written);
        emit s_Bar(Progress, 100);
    }
}

// Removes the files the user agreed to replace that an export ended without a failure has not
// written anew (a table with nothing in the range, the alarm file of a history-data export):
// the export's result is no file in their place.
void KelvoidThread::removeReplaced(const QStringList &written)
{
    for (const QString &name : std::as_const(replacedFiles)) {
        if (!written.contains(name))
            QFile::remove(name);
    }
}
