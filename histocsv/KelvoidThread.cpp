#include "KelvoidThread.h"

#include "CsvText.h"
#include "KelVoidSQL.h"

#include <QFile>
#include <QSaveFile>

#include <functional>

// One table on its way into one CSV file.
struct KelvoidThread::TableExport {
    QString table;
    QString fileName;
    bool cutHeader = false;
    int count = 0;          // records to export
    bool useRange = false;  // false when the table cannot be filtered by logtime
    // Called after each page with the page index, the page count and the rows read (or -1).
    std::function<void(int, int, int)> pageDone;
};

KelvoidThread::KelvoidThread(const QString &path, const QString &tableKind, QFile *outFile,
                             const QString &codecName)
    : dbPath(path), tableKind(tableKind), codecName(codecName), outFile(outFile),
      outFileName(outFile ? outFile->fileName() : QString())
{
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

QStringList KelvoidThread::tableNames()
{
    KelVoidSQL sql(dbPath);
    if (!sql.openReadOnly())
        return QStringList();
    const QStringList names = sql.tableNames();
    sql.close();
    return names;
}

void KelvoidThread::run()
{
    if (outFile)
        exportToFile();
    else
        exportPerTable();
}

// Counts the records in the time range; the pages then select the same records by their
// logtime. A table the range cannot be applied to (no logtime column) is taken whole with
// the count given.
static void applyRange(KelVoidSQL &sql, const QString &table, const QDateTime &start,
                       const QDateTime &end, int *count, bool *useRange)
{
    const int inRange = sql.rangeCount(table, start, end);
    *useRange = inRange >= 0;
    if (*useRange)
        *count = inRange;
}

// Writes the header and the pages of one table through a QSaveFile; the file appears only
// when every page was written. Returns false when the file failed or the export was stopped.
bool KelvoidThread::writeTable(KelVoidSQL &sql, TableExport &job)
{
    QStringList columns;
    sql.columnNames(job.table, &columns);
    QString text;
    CsvText::appendHeader(&text, columns, job.cutHeader);

    QSaveFile file(job.fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        emit s_WriteFail(job.fileName);
        return false;
    }
    CsvEncoder encoder(codecName);
    KelVoidSQL::PageCursor cursor;
    cursor.useRange = job.useRange;
    cursor.start = startTime;
    cursor.end = endTime;

    const int pages = (job.count + PageSize - 1) / PageSize;
    std::string lines;  // the page's records as UTF-8 CSV
    const KelVoidSQL::RowSink appendRow = [&lines](const char *const *values, const int *lengths,
                                                   int count) {
        CsvText::appendLine(&lines, values, lengths, count);
    };
    for (int k = 0; k < pages; ++k) {
        if (isInterruptionRequested()) {
            file.cancelWriting();
            return false;
        }
        const int asked = k < pages - 1 ? PageSize : job.count - PageSize * (pages - 1);
        const int got = sql.selectNextPage(job.table, &cursor, asked, appendRow);
        text += QString::fromUtf8(lines.data(), qsizetype(lines.size()));
        lines.clear();
        job.pageDone(k, pages, got);
        const QByteArray bytes = encoder.encode(text);
        text.clear();
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.cancelWriting();
            emit s_WriteFail(job.fileName);
            return false;
        }
    }
    if (!file.commit()) {
        emit s_WriteFail(job.fileName);
        return false;
    }
    return true;
}

void KelvoidThread::exportToFile()
{
    KelVoidSQL sql(dbPath);
    if (!sql.openReadOnly()) {
        emit s_Bar(ConnectFail, 0);
        return;
    }
    sql.setTable(tableKind);
    TableExport job;
    job.table = tableKind;
    job.fileName = outFileName;
    job.count = sql.rowCount();
    if (job.count < 1)
        job.count = int(sql.lastRowId - sql.firstRowId);
    applyRange(sql, job.table, startTime, endTime, &job.count, &job.useRange);
    if (job.count <= 0)
        return;
    job.pageDone = [this](int k, int pages, int) { emit s_Bar(Progress, 100 * k / pages); };
    const bool written = writeTable(sql, job);
    sql.close();
    if (written)
        emit s_Bar(Progress, 100);
}

void KelvoidThread::exportPerTable()
{
    KelVoidSQL sql(dbPath);
    if (!sql.openReadOnly()) {
        emit s_Bar(ConnectFail, 0);
        return;
    }
    const QStringList names = sql.tableNames();
    qint64 total = 0;
    for (const QString &name : names)
        total += qMax(0, sql.rowCount(name));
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
        const bool takenByThisExport = written.contains(job.fileName);
        if (!takenByThisExport && QFile::exists(job.fileName))
            continue;  // kept at the overwrite prompt
        sql.readRowIdRange(name);
        job.count = sql.rowCount(name);
        applyRange(sql, name, startTime, endTime, &job.count, &job.useRange);
        if (job.count <= 0)
            continue;
        if (takenByThisExport) {
            emit s_WriteFail(job.fileName);
            complete = false;
            continue;
        }
        job.pageDone = [this, &done, total](int, int, int got) {
            if (got > 0)
                done += got;
            emit s_Bar(Progress, total > 0 ? int(done * 100 / total) : 0);
        };
        if (writeTable(sql, job))
            written.append(job.fileName);
        else
            complete = false;
    }
    sql.close();
    if (complete && !isInterruptionRequested())
        emit s_Bar(Progress, 100);
}
