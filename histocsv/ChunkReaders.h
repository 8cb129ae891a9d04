#ifndef CHUNKREADERS_H
#define CHUNKREADERS_H

#include "KelVoidSQL.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Reads the records of a big table over several connections at once: its rowids are cut into
// windows, each read by one of the readers' threads and turned into the CSV lines of the file
// in its encoding, and the windows are handed over in rowid order.
//
// Each window is one statement of its own, so a reader holds the database's read lock for one
// window at a time and a writer of another connection commits between two windows. The
// windows cut the table's rowids as the export found them, so no record is read twice, and
// every record that is in the table throughout lies in one window (see KelVoidSQL::PageCursor).
class ChunkReaders
{
public:
    struct Setup {
        QString dbPath;
        QString table;
        QString codecName;
        // The export's cursor: key, time range, and the table's smallest and largest rowid.
        KelVoidSQL::PageCursor cursor;
        int readers = 2;
        qint64 windowRows = 4096;  // rowids per window
        qint64 windows = 0;  // windowCount of the cursor
        int busyTimeout = KelVoidSQL::DefaultBusyTimeout;
        // Called by a reader before it reads a window, with the table and the window's index.
        std::function<void(const QString &, qint64)> windowHook;
    };
    // How many windows of windowRows rowids the rowids of a cursor make, when that is at most
    // limit; else 0.
    static qint64 windowCount(const KelVoidSQL::PageCursor &cursor, qint64 windowRows, qint64 limit);
    struct Chunk {
        QByteArray bytes;  // the window's lines in the file's encoding
        int rows = 0;
        int read = 0;  // records the window held, in range or not
        size_t hash = 0;  // CsvText::linesHash of the window's lines
        bool failed = false;
        bool changed = false;  // failed as the table changed since the export found it
        bool schemaChanged = false;  // failed as the database's schema changed (SchemaChanged)
        QString error;  // SQLite's text when failed
    };

    explicit ChunkReaders(const Setup &setup);
    ~ChunkReaders();  // stops the readers and waits for them
    ChunkReaders(const ChunkReaders &) = delete;
    ChunkReaders &operator=(const ChunkReaders &) = delete;

    // Starts the readers; the number whose connections began their read (0: read alone).
    int start();
    // The next window in rowid order; false when every window has been handed over.
    bool next(Chunk *chunk);
    // Gives the bytes of a written window back for another window's lines (fresh memory is
    // dear: it is faulted in page by page).
    void recycle(QByteArray bytes);
    void stop();

private:
    struct Reader;
    void run(Reader *reader);
    bool readWindow(KelVoidSQL &sql, KelVoidSQL::PageCursor &cursor, qint64 window, Chunk *chunk,
                    class CsvBlockEncoder &encoder, QByteArray lines);
    void windowBounds(qint64 window, KelVoidSQL::PageCursor *cursor) const;

    const Setup setup;
    qint64 nextWindow = 0;  // handed over next
    std::vector<std::unique_ptr<Reader>> readers;
    int working = 0;  // readers whose connections began
    std::mutex mutex;
    std::condition_variable changed;  // for start() and next(): a reader began or handed a window
    bool stopping = false;
    std::vector<QByteArray> spare;  // written windows' bytes, for the next lines
};

#endif
