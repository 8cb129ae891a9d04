#include "ChunkReaders.h"

#include "CsvFile.h"
#include "CsvText.h"
#include "Rowids.h"

#include <climits>
#include <deque>
#include <thread>

namespace {
const int kReadyWindows = 2;  // finished windows a reader keeps before it waits
const int kReaderCacheKiB = 512;  // each reader reads its pages once, in order
}

struct ChunkReaders::Reader {
    int index = 0;  // among the working readers: it reads windows index, index + working, ...
    std::thread thread;
    enum State { Starting, Working, Unable } state = Starting;
    std::deque<Chunk> ready;
    std::condition_variable space;  // the reader may go on: room for a window, or stopping
    std::unique_ptr<CsvBlockEncoder> encoder;  // made in the starting thread (codec lookup)
};

ChunkReaders::ChunkReaders(const Setup &setup) : setup(setup)
{
}

qint64 ChunkReaders::windowCount(const KelVoidSQL::PageCursor &cursor, qint64 windowRows, qint64 limit)
{
    if (!cursor.byRowid || !cursor.bounded || cursor.through || windowRows < 1)
        return 0;
    // The windows after the first: compared before adding it, as there may be 2^64 windows.
    const quint64 more = Rowids::span(cursor.from, cursor.to) / quint64(windowRows);
    return more < quint64(limit) ? qint64(more) + 1 : 0;
}

ChunkReaders::~ChunkReaders()
{
    stop();
    for (const auto &reader : readers) {
        if (reader->thread.joinable())
            reader->thread.join();
    }
}

int ChunkReaders::start()
{
    for (int i = 0; i < setup.readers; ++i) {
        readers.push_back(std::make_unique<Reader>());
        Reader *reader = readers.back().get();
        reader->encoder = std::make_unique<CsvBlockEncoder>(setup.codecName);
        reader->thread = std::thread([this, reader] { run(reader); });
    }
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] {
        for (const auto &reader : readers) {
            if (reader->state == Reader::Starting)
                return false;
        }
        return true;
    });
    for (const auto &reader : readers) {
        if (reader->state == Reader::Working)
            reader->index = working++;
    }
    if (working == 0)
        stopping = true;
    for (const auto &reader : readers)
        reader->space.notify_one();  // the readers learn their windows
    return working;
}

bool ChunkReaders::next(Chunk *chunk)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (nextWindow >= setup.windows || working == 0)
        return false;
    Reader *reader = nullptr;
    for (const auto &r : readers) {
        if (r->state == Reader::Working && r->index == nextWindow % working)
            reader = r.get();
    }
    if (!reader)
        return false;
    changed.wait(lock, [reader] { return !reader->ready.empty(); });
    *chunk = std::move(reader->ready.front());
    reader->ready.pop_front();
    ++nextWindow;
    reader->space.notify_one();
    return true;
}

void ChunkReaders::recycle(QByteArray bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (bytes.isDetached() && spare.size() < readers.size() * (kReadyWindows + 1))
        spare.push_back(std::move(bytes));
}

void ChunkReaders::stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    for (const auto &reader : readers)
        reader->space.notify_one();
    changed.notify_all();
}

void ChunkReaders::run(Reader *reader)
{
    KelVoidSQL sql(setup.dbPath);
    sql.setBusyTimeout(setup.busyTimeout);
    KelVoidSQL::PageCursor cursor = setup.cursor;
    {
        const bool opened = sql.openReadOnly();
        std::unique_lock<std::mutex> lock(mutex);
        reader->state = opened ? Reader::Working : Reader::Unable;
        changed.notify_all();
        if (reader->state == Reader::Unable)
            return;
        // Until start() has counted the working readers.
        reader->space.wait(lock, [this] { return working > 0 || stopping; });
    }
    sql.setCacheSize(kReaderCacheKiB);
    CsvBlockEncoder &encoder = *reader->encoder;
    for (qint64 window = reader->index;; window += working) {
        QByteArray lines;
        {
            std::unique_lock<std::mutex> lock(mutex);
            reader->space.wait(lock, [this, reader] {
                return stopping || int(reader->ready.size()) < kReadyWindows;
            });
            if (stopping || window >= setup.windows)
                break;
            if (!spare.empty()) {
                lines = std::move(spare.back());
                spare.pop_back();
            }
        }
        if (setup.windowHook)
            setup.windowHook(setup.table, window);
        Chunk chunk;
        const bool read = readWindow(sql, cursor, window, &chunk, encoder, std::move(lines));
        std::lock_guard<std::mutex> lock(mutex);
        reader->ready.push_back(std::move(chunk));
        changed.notify_one();  // the writer
        if (!read)
            break;  // the export fails at this window
    }
    sql.close();
}

// The rowids of a window: windowRows of them from the table's first on, the last window
// ending at the table's last rowid.
void ChunkReaders::windowBounds(qint64 window, KelVoidSQL::PageCursor *cursor) const
{
    const quint64 rows = quint64(setup.windowRows);
    const quint64 offset = quint64(window) * rows;  // at most the span: window < windows
    const quint64 left = Rowids::span(setup.cursor.from, setup.cursor.to) - offset;
    cursor->from = Rowids::advance(setup.cursor.from, offset);
    cursor->to = left < rows ? setup.cursor.to : Rowids::advance(cursor->from, rows - 1);
}

// Reads one window of rowids into its lines; false, with the chunk marked failed, when a
// statement fails.
bool ChunkReaders::readWindow(KelVoidSQL &sql, KelVoidSQL::PageCursor &cursor, qint64 window,
                              Chunk *chunk, CsvBlockEncoder &encoder, QByteArray lines)
{
    windowBounds(window, &cursor);
    cursor.bounded = true;
    cursor.whole = true;
    cursor.through = false;
    lines.resize(0);  // (keeps the room of a recycled window)
    bool plain = true;
    const int rows = sql.selectNextPage(setup.table, &cursor, INT_MAX,
                                        [&lines, &plain](const KelVoidSQL::Field *fields, int count) {
                                            if (!CsvText::appendLine(&lines, fields, count))
                                                plain = false;
                                        });
    if (rows < 0) {
        chunk->failed = true;
        chunk->changed = rows == KelVoidSQL::TableChanged;
        chunk->schemaChanged = rows == KelVoidSQL::SchemaChanged;
        chunk->error = sql.errorText;
        return false;
    }
    chunk->rows = rows;
    chunk->read = cursor.read;
    chunk->hash = CsvText::linesHash(lines.constData(), lines.size());
    chunk->bytes = encoder.encode(lines, plain);
    return true;
}
