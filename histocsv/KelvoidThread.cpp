#include "KelvoidThread.h"

#include "CsvFile.h"
#include "CsvText.h"
#include "KelVoidSQL.h"

#include <QFile>

#include <functional>

// One table on its way into one CSV file.
struct KelvoidThread::TableExport {
    QString table;
    QString fileName;
    bool cutHeader = false;
    bool fileTaken = false;  // an earlier table of this export wrote a file of this name
    int count = 0;           // records to export
    KelVoidSQL::PageCursor cursor;
    // Called after each page with the page index, the page count and the rows read.
    std::function<void(int, int, int)> pageDone;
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

// Counts and reads one table in one read transaction, so a writer of another connection
// cannot change the records between the count and the pages. A table without a logtime
// column is taken whole. Any statement that fails fails the table: it is reported and its
// file is not written.
KelvoidThread::Outcome KelvoidThread::exportTable(KelVoidSQL &sql, TableExport &job)
{
    struct ReadTransaction {
        KelVoidSQL &sql;
        ~ReadTransaction() { sql.endRead(); }
    } transaction{sql};
    const auto readFail = [this, &sql, &job] {
        emit s_ReadFail(job.table, sql.errorText);
        return Outcome::Failed;
    };
    if (!sql.beginRead())
        return readFail();
    QStringList columns;
    if (!sql.startPaging(job.table, &job.cursor, &columns))
        return readFail();
    job.cursor.useRange = columns.contains(QLatin1String("logtime"), Qt::CaseInsensitive);
    job.cursor.start = startTime;
    job.cursor.end = endTime;
    job.count = job.cursor.useRange ? sql.rangeCount(job.table, startTime, endTime)
                                    : sql.rowCount(job.table);
    if (job.count < 0)
        return readFail();
    if (job.count == 0)
        return Outcome::NothingInRange;
    if (job.fileTaken) {
        emit s_WriteFail(job.fileName);
        return Outcome::Failed;
    }
    return writePages(sql, job, columns);
}

// Writes the header and the pages of one table; the file appears only when every record
// counted was read and written.
KelvoidThread::Outcome KelvoidThread::writePages(KelVoidSQL &sql, TableExport &job,
                                                 const QStringList &columns)
{
    CsvFile file(job.fileName, codecName);
    if (!file.open()) {
        emit s_WriteFail(job.fileName);
        return Outcome::Failed;
    }
    QString header;
    CsvText::appendHeader(&header, columns, job.cutHeader);
    file.appendText(header);
    const int pages = (job.count + PageSize - 1) / PageSize;
    qint64 read = 0;
    std::string &lines = file.lines();
    const KelVoidSQL::RowSink appendRow = [&lines](const KelVoidSQL::Field *fields, int count) {
        CsvText::appendLine(&lines, fields, count);
    };
    for (int k = 0; k < pages; ++k) {
        if (isInterruptionRequested()) {
            file.cancel();
            return Outcome::Stopped;
        }
        const int asked = k < pages - 1 ? PageSize : job.count - PageSize * (pages - 1);
        const int got = sql.selectNextPage(job.table, &job.cursor, asked, appendRow);
        if (got < 0) {
            file.cancel();
            emit s_ReadFail(job.table, sql.errorText);
            return Outcome::Failed;
        }
        read += got;
        job.pageDone(k, pages, got);
        if (!file.writeFullBlock()) {
            file.cancel();
            emit s_WriteFail(job.fileName);
            return Outcome::Failed;
        }
    }
    if (read != job.count) {
        file.cancel();
        emit s_ReadFail(job.table, QStringLiteral("%1 of %2 records read").arg(read).arg(job.count));
        return Outcome::Failed;
    }
    if (!file.commit()) {
        emit s_WriteFail(job.fileName);
        return Outcome::Failed;
    }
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
    job.pageDone = [this](int k, int pages, int) { reportProgress(100 * k / pages); };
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
        job.fileTaken = written.contains(job.fileName);
        if (!job.fileTaken && QFile::exists(job.fileName))
            continue;  // kept at the overwrite prompt
        // 100 is the closing report alone: the tables counted in total may not be all the
        // records (a table whose count failed), and a later table may still fail.
        job.pageDone = [this, &done, total](int, int, int got) {
            done += got;
            reportProgress(total > 0 ? int(qMin<qint64>(99, done * 100 / total)) : 0);
        };
        const Outcome outcome = exportTable(sql, job);
        if (outcome == Outcome::Written)
            written.append(job.fileName);
        else if (outcome != Outcome::NothingInRange)
            complete = false;
    }
    if (complete && !isInterruptionRequested())
        emit s_Bar(Progress, 100);
}
