#ifndef KELVOIDTHREAD_H
#define KELVOIDTHREAD_H

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <functional>

class ChunkReaders;
class CsvFile;
class QFile;
class KelVoidSQL;

// Worker of one export: reads the records of the time range in pages and writes them as CSV
// files beside the database. It reports to the form only through its signals; a stop request
// (QThread::requestInterruption) is honoured between windows and discards the unfinished file.
class KelvoidThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int PageSize = 200;  // records per step of the progress
    static constexpr int DefaultProgressInterval = 10;  // ms between two progress reports
    static constexpr qint64 DefaultParallelMinimum = 20000;  // records
    static constexpr qint64 DefaultWindowRows = 4096;
    // A table whose rowids make more windows than this is read over one connection.
    static constexpr qint64 MaxWindows = 65536;
    // How many times a table that changes while it is read is started over before it fails;
    // also how many changes of the database's schema in a row, with no window read in
    // between, the export checks before it gives the table up.
    static constexpr int MaxTableStarts = 4;

    enum BarType { Progress = 0, ConnectFail = 3 };

    // outFile: the history-alarm output file lent by the form (its name is used), or null
    // for history data, which writes one file per table.
    KelvoidThread(const QString &path, const QString &tableKind, QFile *outFile,
                  const QString &codecName);
    ~KelvoidThread() override;

    void setTimeRange(const QDateTime &start, const QDateTime &end);
    // Files beside the database that the user agreed to replace. Each stays as it is until
    // the export has written its new one whole; a failed or stopped export leaves it as it
    // was. Once the export has ended without a failure, those it did not write anew (a table
    // with nothing in the range, the alarm file of a history-data export) are removed.
    void setReplacedFiles(const QStringList &files);
    // How long the export's statements wait for a writer's lock (ms) before they fail.
    void setBusyTimeout(int milliseconds);
    // The least time between two progress reports (ms); a report that would come sooner is
    // left out, as is one that repeats the value sent last. The closing 100 always comes.
    void setProgressInterval(int milliseconds);
    // A table of at least minimumRecords (by its rowid span) is read over up to connections
    // connections, in windows of window rowids; 1 reads every table over the export's own
    // connection, in windows of window records. Each window is one statement: the read lock
    // is held for one window at a time.
    void setParallelReading(int connections, qint64 minimumRecords = DefaultParallelMinimum,
                            qint64 window = DefaultWindowRows);
    static int defaultReaders();
    // Called in the export before each window of a table is read, with the table and the
    // window's index from 0 (counted anew when the table is read again). Windows read over
    // several connections call it from their reading threads, so it must be thread-safe.
    using WindowHook = std::function<void(const QString &table, qint64 window)>;
    void setWindowHook(WindowHook hook);
    // How many connections read the last table exported.
    int lastReadConnections() const { return lastConnections; }
    QStringList tableNames();

signals:
    void s_Bar(int type, int value);
    // An output file could not be created or written; its table was not exported.
    void s_WriteFail(const QString &fileName);
    // A table could not be read whole (error: SQLite's text, or why the table cannot be
    // paged); its file was not written. An empty table name: the list of tables failed.
    void s_ReadFail(const QString &table, const QString &error);

protected:
    void run() override;

private:
    struct TableExport;
    // Changed: the table, or the records already written, changed while it was read; it is to
    // be read again.
    enum class Outcome { Written, NothingInRange, Failed, Stopped, Changed };
    void exportToFile();
    void exportPerTable();
    bool openDatabase(KelVoidSQL &sql, QStringList *tables);
    void removeReplaced(const QStringList &written);
    Outcome exportTable(KelVoidSQL &sql, TableExport &job);
    Outcome readTable(KelVoidSQL &sql, TableExport &job);
    // Records read for a table: how many, whether they were the last, and their lines when
    // they come in the file's encoding (else they are in the file's lines).
    struct Batch {
        int rows = 0;
        int read = 0;  // records read, in range or not
        size_t hash = 0;  // CsvText::linesHash of the lines
        bool last = false;
        bool changed = false;  // the table changed: nothing was read
        bool schemaChanged = false;  // the database's schema changed: nothing was read
        QByteArray encoded;
    };
    // Writes the table's batches, taken from the chunk readers when there are some (until the
    // database's schema changes), else read over sql.
    Outcome writeTable(KelVoidSQL &sql, TableExport &job, const QStringList &columns, qint64 estimate,
                       ChunkReaders *chunks);
    // The next batch; false, with the error, when a read fails.
    bool readWindow(KelVoidSQL &sql, TableExport &job, CsvFile &file, Batch *batch, QString *error);
    static bool takeChunk(ChunkReaders &chunks, Batch *batch, QString *error);
    enum class Check { Same, SchemaChanged, Changed, Failed, Stopped };
    Check checkWritten(KelVoidSQL &sql, TableExport &job);
    void reportProgress(int value);

    QString dbPath;
    QString tableKind;
    QString codecName;
    QFile *outFile;
    QString outFileName;  // taken in the GUI thread; the worker never touches the lent file
    QStringList replacedFiles;
    QDateTime startTime;
    QDateTime endTime;
    int busyTimeout;
    int progressInterval = DefaultProgressInterval;
    int readers = defaultReaders();
    qint64 parallelMinimum = DefaultParallelMinimum;
    qint64 windowRows = DefaultWindowRows;
    int lastConnections = 0;
    int lastProgress = -1;
    QElapsedTimer progressClock;
    WindowHook windowHook;
};

#endif
