#ifndef LOCKWATCH_H
#define LOCKWATCH_H

// A pass-through SQLite file system that watches the locks every connection of this process
// takes on its database files (rollback-journal mode), made the default while installed:
//
// - how long a reading connection (opened read-only, as the export's are) held its read lock
//   at a time, from before it asked for the lock until its release had returned, and how much
//   processor time its thread spent meanwhile;
// - how long a writing connection was refused the exclusive lock it commits with. After the
//   first refusal it holds the pending lock, which no new read lock gets past, so the read
//   locks it waits for were all taken before that refusal. The time from just after the first
//   refusal to just before the last can therefore never exceed the longest read lock held,
//   however the threads are scheduled: it says whether a writer ever waited for more than the
//   reads that were under way when it came (the time until it tries again after the last
//   refusal is its busy handler's, not the reader's).
#include <sqlite3.h>

#include <QtGlobal>

#include <atomic>
#include <chrono>

#include <time.h>

class LockWatch
{
public:
    struct Figures {
        qint64 readLocks = 0;         // read locks taken by reading connections
        qint64 longestReadNs = 0;     // the longest held
        qint64 mostReadCpuNs = 0;     // the most processor time a reading thread spent holding one
        qint64 writerWaits = 0;       // commits that were refused at least once, then went through
        qint64 longestRefusedNs = 0;  // first to last refusal of one commit, the longest
    };

    LockWatch()
    {
        base = sqlite3_vfs_find(nullptr);
        vfs = *base;
        vfs.zName = "lockwatch";
        vfs.szOsFile = int(sizeof(File)) + base->szOsFile;
        vfs.pAppData = this;
        vfs.xOpen = &LockWatch::open;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~LockWatch() { sqlite3_vfs_unregister(&vfs); }
    LockWatch(const LockWatch &) = delete;
    LockWatch &operator=(const LockWatch &) = delete;

    Figures figures() const
    {
        return {readLocks.load(), longestReadNs.load(), mostReadCpuNs.load(), writerWaits.load(),
                longestRefusedNs.load()};
    }

private:
    struct File {
        sqlite3_file base;  // SQLite's view: our methods
        sqlite3_file *real;  // the default file system's file, stored after this
        LockWatch *watch;
        bool database;  // the main database file (not a journal)
        bool reader;    // opened read-only
        int lock;
        qint64 readSince, readCpuSince;
        bool refused;
        qint64 firstRefusal, lastRefusal;
    };

    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static qint64 threadCpu()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    static void raise(std::atomic<qint64> &value, qint64 candidate)
    {
        qint64 current = value.load();
        while (candidate > current && !value.compare_exchange_weak(current, candidate)) {
        }
    }
    static sqlite3_file *real(sqlite3_file *file) { return reinterpret_cast<File *>(file)->real; }

    static int open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
    {
        auto *self = static_cast<LockWatch *>(vfs->pAppData);
        File *f = reinterpret_cast<File *>(file);
        f->real = reinterpret_cast<sqlite3_file *>(f + 1);
        f->watch = self;
        f->database = flags & SQLITE_OPEN_MAIN_DB;
        f->reader = flags & SQLITE_OPEN_READONLY;
        f->lock = SQLITE_LOCK_NONE;
        f->refused = false;
        const int rc = self->base->xOpen(self->base, name, f->real, flags, outFlags);
        f->base.pMethods = f->real->pMethods ? &methods : nullptr;
        return rc;
    }

    static int lock(sqlite3_file *file, int level)
    {
        File *f = reinterpret_cast<File *>(file);
        const qint64 before = now();
        const qint64 cpuBefore = f->reader ? threadCpu() : 0;
        const int rc = f->real->pMethods->xLock(f->real, level);
        const qint64 after = now();
        if (!f->database)
            return rc;
        if (f->reader && level == SQLITE_LOCK_SHARED && rc == SQLITE_OK && f->lock == SQLITE_LOCK_NONE) {
            f->readSince = before;
            f->readCpuSince = cpuBefore;
        }
        if (!f->reader && level == SQLITE_LOCK_EXCLUSIVE) {
            if (rc == SQLITE_BUSY) {
                if (!f->refused)
                    f->firstRefusal = after;
                f->refused = true;
                f->lastRefusal = before;
            } else if (rc == SQLITE_OK && f->refused) {
                ++f->watch->writerWaits;
                raise(f->watch->longestRefusedNs, qMax<qint64>(0, f->lastRefusal - f->firstRefusal));
                f->refused = false;
            }
        }
        if (rc == SQLITE_OK)
            f->lock = level;
        return rc;
    }

    static int unlock(sqlite3_file *file, int level)
    {
        File *f = reinterpret_cast<File *>(file);
        const int rc = f->real->pMethods->xUnlock(f->real, level);
        if (f->database && f->reader && level == SQLITE_LOCK_NONE && f->lock >= SQLITE_LOCK_SHARED) {
            LockWatch *watch = f->watch;
            const qint64 held = now() - f->readSince;
            const qint64 cpu = threadCpu() - f->readCpuSince;
            ++watch->readLocks;
            raise(watch->longestReadNs, held);
            raise(watch->mostReadCpuNs, cpu);
        }
        if (f->database && level < SQLITE_LOCK_EXCLUSIVE)
            f->refused = false;  // a commit given up
        f->lock = level;
        return rc;
    }

    static constexpr sqlite3_io_methods methods = {
        3,
        [](sqlite3_file *f) {
            const int rc = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); },
        [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); },
        [](sqlite3_file *f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); },
        [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file *f, sqlite3_int64 *n) { return real(f)->pMethods->xFileSize(real(f), n); },
        &LockWatch::lock,
        &LockWatch::unlock,
        [](sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file *f, int page, int size, int extend, void volatile **p) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
        },
        [](sqlite3_file *f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
        [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file *f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
        [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return real(f)->pMethods->xFetch(real(f), o, n, p); },
        [](sqlite3_file *f, sqlite3_int64 o, void *p) { return real(f)->pMethods->xUnfetch(real(f), o, p); },
    };

    sqlite3_vfs *base;
    sqlite3_vfs vfs;
    std::atomic<qint64> readLocks{0};
    std::atomic<qint64> longestReadNs{0};
    std::atomic<qint64> mostReadCpuNs{0};
    std::atomic<qint64> writerWaits{0};
    std::atomic<qint64> longestRefusedNs{0};
};

#endif
