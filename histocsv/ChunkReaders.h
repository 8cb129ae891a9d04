#ifndef CHUNKREADERS_H
#define CHUNKREADERS_H

#include "KelVoidSQL.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// Reads the records of a big table over several connections at once: its rowids are cut into
// windows, each read by one of the readers' threads and turned into the CSV lines of the file
// in its encoding, and the windows are handed over in rowid order.
//
// Only for a database in rollback-journal mode while the export's own connection holds its
// read transaction: no writer can commit until that ends, so each reader's connection, which
// begins its own transaction meanwhile, sees the very records the export's connection sees.
// A reader whose connection cannot begin at once (a writer is waiting to commit) takes no part.
class ChunkReaders
{
public:
    struct Setup {
        QString dbPath;
        QString table;
        QString codecName;
        KelVoidSQL::PageCursor cursor;  // the export's cursor: key and time range
        qint64 firstRowid = 0;
        qint64 lastRowid = 0;
        int readers = 2;
        qint64 windowRows = 4096;  // rowids per window
    };
    struct Chunk {
        QByteArray bytes;  // the window's lines in the file's encoding
        int rows = 0;
        bool failed = false;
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

    const Setup setup;
    qint64 windows = 0;
    qint64 nextWindow = 0;  // handed over next
    std::vector<std::unique_ptr<Reader>> readers;
    int working = 0;  // readers whose connections began
    std::mutex mutex;
    std::condition_variable changed;  // for start() and next(): a reader began or handed a window
    bool stopping = false;
    std::vector<QByteArray> spare;  // written windows' bytes, for the next lines
};

#endif
