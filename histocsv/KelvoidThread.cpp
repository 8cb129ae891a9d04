#include "KelvoidThread.h"

#include "ChunkReaders.h"
#include "CsvFile.h"
#include "CsvText.h"
#include "KelVoidSQL.h"
#include "Rowids.h"

#include <QFile>

#include <climits>
#include <functional>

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

// Exports one table. A table that changes while it is read (its rowids renumbered by VACUUM,
// its columns altered, or the table dropped and made anew) is read again from its start, its
// file begun anew, up to MaxTableStarts times; then it fails.
KelvoidThread::Outcome KelvoidThread::exportTable(KelVoidSQL &sql, TableExport &job)
{
    for (int start = 1;; ++start) {
        const Outcome outcome = readTable(sql, job);
        if (outcome != Outcome::Changed)
            return outcome;
        if (start == MaxTableStarts) {
            emit s_ReadFail(job.table, QStringLiteral("the table changed %1 times while it was read").arg(start));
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
            return writeChunks(chunkReaders, job, columns, estimate);
    }
    lastConnections = 1;
    const int window = int(qMin<qint64>(windowRows, INT_MAX));
    qint64 windowIndex = 0;
    return writeTable(job, columns, estimate, [this, &sql, &job, window, &windowIndex](CsvFile &file, Batch *batch, QString *error) {
        if (windowHook)
            windowHook(job.table, windowIndex++);
        const int got = sql.selectNextPage(job.table, &job.cursor, window,
                                           [&file](const KelVoidSQL::Field *fields, int count) {
                                               if (!CsvText::appendLine(&file.lines(), fields, count))
                                                   file.markIllFormed();
                                           });
        if (got < 0) {
            batch->changed = got == KelVoidSQL::TableChanged;
            *error = sql.errorText;
            return false;
        }
        batch->rows = got;
        batch->last = job.cursor.through;
        return true;
    });
}

// The windows of chunk readers as batches.
KelvoidThread::Outcome KelvoidThread::writeChunks(ChunkReaders &chunkReaders, TableExport &job,
                                                  const QStringList &columns, qint64 estimate)
{
    ChunkReaders::Chunk chunk;
    return writeTable(job, columns, estimate, [&chunkReaders, &chunk](CsvFile &, Batch *batch, QString *error) {
        chunkReaders.recycle(std::move(chunk.bytes));  // written by now
        if (!chunkReaders.next(&chunk)) {
            batch->last = true;
            return true;
        }
        if (chunk.failed) {
            batch->changed = chunk.changed;
            *error = chunk.error;
            return false;
        }
        batch->rows = chunk.rows;
        batch->encoded = chunk.bytes;
        return true;
    });
}

// Writes the header and the batches of records of one table; the file appears only when every
// record was read and written, and not at all without records.
KelvoidThread::Outcome KelvoidThread::writeTable(TableExport &job, const QStringList &columns,
                                                 qint64 estimate, const NextBatch &nextBatch)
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
    qint64 rows = 0;
    for (;;) {
        if (isInterruptionRequested()) {
            file.cancel();
            return Outcome::Stopped;
        }
        Batch batch;
        QString error;
        if (!nextBatch(file, &batch, &error)) {
            file.cancel();
            if (batch.changed)
                return Outcome::Changed;
            emit s_ReadFail(job.table, error);
            return Outcome::Failed;
        }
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
    if (!names.contains(tableKind, Qt::CaseInsensitive))
        return;
    TableExport job;
    job.table = tableKind;
    job.fileName = outFileName;
    job.pageDone = [this](qint64 k, qint64 pages, int) {
        reportProgress(int(qMin<qint64>(99, 100 * k / pages)));
    };
    if (exportTable(sql, job) == Outcome::Written)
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
        if (!job.fileTaken && QFile::exists(job.fileName))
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
    if (complete && !isInterruptionRequested())
        emit s_Bar(Progress, 100);
}
