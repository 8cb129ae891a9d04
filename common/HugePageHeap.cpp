#include "common/HugePageHeap.h"

#include "common/SanitizerBuild.h"

#include <QByteArray>
#include <QList>

const char *heapReserveText(HeapReserve reserve)
{
    switch (reserve) {
    case HeapReserve::Reserved:
        return "heap reserve: in place";
    case HeapReserve::SwitchedOff:
        return "heap reserve: switched off by LADDER_HEAP_RESERVE";
    case HeapReserve::UserSettings:
        return "heap reserve: none, the environment's malloc settings are in force";
    case HeapReserve::Refused:
        return "heap reserve: refused by the kernel or a limit, the heap works as before";
    case HeapReserve::Unsupported:
        return "heap reserve: not available in this build";
    }
    return "heap reserve: ?";
}

#if defined(__GLIBC__) && !defined(LADDER_SANITIZER_ALLOCATOR)
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// LADDER_HEAP_RESERVE=0, off, no or false (any case) turns the reserve off.
bool switchedOff()
{
    const QByteArray value = qgetenv("LADDER_HEAP_RESERVE").trimmed().toLower();
    return value == "0" || value == "off" || value == "no" || value == "false";
}

// Whether the user set the C library's heap to their own liking: then the program's settings
// would override theirs, and so it makes none. Perturb, a debugging aid, is one of them: the C
// library then fills every block it hands out and every block freed, and the give-back of the
// reserve's free top (returnTopPages) would write to each page of it.
bool userMallocSettings()
{
    for (const char *name : {"MALLOC_TOP_PAD_", "MALLOC_TRIM_THRESHOLD_", "MALLOC_MMAP_THRESHOLD_",
                             "MALLOC_PERTURB_"}) {
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    const QList<QByteArray> tunables = qgetenv("GLIBC_TUNABLES").split(':');
    for (const QByteArray &tunable : tunables) {
        const QByteArray name = tunable.left(tunable.indexOf('=')).trimmed();
        if (name == "glibc.malloc.top_pad" || name == "glibc.malloc.trim_threshold"
            || name == "glibc.malloc.mmap_threshold" || name == "glibc.malloc.hugetlb"
            || name == "glibc.malloc.perturb")
            return true;
    }
    return false;
}

constexpr int kDefaultTopPad = 128 * 1024;        // glibc's own M_TOP_PAD
constexpr int kDefaultTrimThreshold = 128 * 1024; // and M_TRIM_THRESHOLD
// The heap's top is given back by free() only beyond twice the reserve: a project larger than
// the reserve has then come and gone.
constexpr int kReserveTrimThreshold = int(2 * kHugePageHeapReserve - 1);
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
// Blocks that glibc takes from the heap, not from a mapping of their own (its threshold for
// that is 128 KB), and enough of them to use up the free top the heap has at the start.
constexpr std::size_t kProbeSize = 64 * 1024;
constexpr int kProbes = 32;

bool g_reserved = false;

std::uintptr_t pageSize()
{
    return std::uintptr_t(sysconf(_SC_PAGESIZE));
}

std::uintptr_t roundUp(std::uintptr_t v, std::uintptr_t to)
{
    return (v + to - 1) & ~(to - 1);
}

std::uintptr_t roundDown(std::uintptr_t v, std::uintptr_t to)
{
    return v & ~(to - 1);
}

std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Whether the kernel takes the advice at all (it refuses it without transparent huge pages,
// or under a filter of system calls), tried on a mapping of its own.
bool hugePageAdviceTaken()
{
    const std::size_t size = 2 * kHugePage;
    void *probe = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool taken = madvise(probe, size, MADV_HUGEPAGE) == 0;
    munmap(probe, size);
    return taken;
}

// Allocates small blocks until the heap has grown (it then grows by the top pad), frees them
// and returns where the heap ended before; 0 when it did not grow.
std::uintptr_t growHeap()
{
    const std::uintptr_t before = heapEnd();
    void *probes[kProbes];
    int taken = 0;
    while (taken < kProbes && heapEnd() == before) {
        probes[taken] = std::malloc(kProbeSize);
        if (!probes[taken])
            break;
        ++taken;
    }
    const bool grown = heapEnd() != before;
    for (int i = 0; i < taken; ++i)
        std::free(probes[i]);
    return grown ? before : 0;
}

// The C library's own settings again, and what was grown given back.
HeapReserve restoreDefaults()
{
    mallopt(M_TOP_PAD, kDefaultTopPad);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    malloc_trim(0);
    return HeapReserve::Refused;
}

// Gives back the pages of the free top of the heap; its address space stays. The top is taken
// as one block for the moment, so that no other thread allocates from what is given back. This
// rests on glibc's heap: mallinfo2().keepcost is the size of the main arena's top, the free end
// of the heap below sbrk(0); the main thread allocates from the main arena, and a request that
// no free block holds and that is smaller than the top is carved from the top's start, under
// the arena's lock; free() merges the block back into the top. Nothing writes to the block on
// the way unless perturb is set, which makes no reserve (userMallocSettings). malloc_trim(0)
// would give the top back too, but with its address space: the heap then grows again without
// the huge-page advice.
bool returnTopPages()
{
    const struct mallinfo2 info = mallinfo2();
    const std::size_t margin = 64 * 1024;
    if (info.keepcost < 2 * margin)
        return false;
    const std::size_t size = info.keepcost - margin;
    void *block = std::malloc(size);
    if (!block)
        return false;
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t end = heapEnd();
    bool returned = false;
    if (from < end && from + size <= end) { // taken from the heap's top, not a mapping
        const std::uintptr_t first = roundUp(from, pageSize());
        const std::uintptr_t last = roundDown(from + size, pageSize());
        returned = last > first
            && madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED) == 0;
    }
    std::free(block);
    return returned;
}

} // namespace

HeapReserve reserveHugePageHeap()
{
    if (switchedOff())
        return HeapReserve::SwitchedOff;
    if (userMallocSettings())
        return HeapReserve::UserSettings;
    if (!hugePageAdviceTaken())
        return HeapReserve::Refused;
    if (mallopt(M_TOP_PAD, int(kHugePageHeapReserve)) == 0)
        return restoreDefaults();
    const std::uintptr_t start = growHeap();
    if (!start)
        return restoreDefaults();
    // Kept from now on: free() gives back no top below the threshold, and the heap grows by
    // what it needs again.
    mallopt(M_TRIM_THRESHOLD, kReserveTrimThreshold);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const std::uintptr_t from = roundUp(start + kSmallPageHeapStart, kHugePage);
    const std::uintptr_t to = roundDown(heapEnd(), pageSize());
    if (to <= from || madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE) != 0)
        return restoreDefaults();
    g_reserved = true;
    return HeapReserve::Reserved;
}

bool returnFreeHeap()
{
    // Free blocks among live ones, and the top beyond the reserve.
    bool returned = malloc_trim(g_reserved ? kHugePageHeapReserve : 0) != 0;
    if (g_reserved)
        returned = returnTopPages() || returned;
    return returned;
}

#else

HeapReserve reserveHugePageHeap()
{
    return HeapReserve::Unsupported;
}

bool returnFreeHeap()
{
    return false;
}

#endif
