#include "common/HugePageHeap.h"

#include "common/SanitizerBuild.h"

#if defined(__GLIBC__) && !defined(LADDER_SANITIZER_ALLOCATOR)
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kDefaultTopPad = 128 * 1024; // glibc's own M_TOP_PAD
// Blocks that glibc takes from the heap, not from a mapping of their own (its threshold for
// that is 128 KB), and enough of them to use up the free top the heap has at the start.
constexpr std::size_t kProbeSize = 64 * 1024;
constexpr int kProbes = 32;

// Allocates small blocks until the heap has grown (it then grows by the top pad), frees them
// and returns where the heap ended before; null when it did not grow.
char *growHeap()
{
    char *const before = static_cast<char *>(sbrk(0));
    void *probes[kProbes];
    int taken = 0;
    while (taken < kProbes && sbrk(0) == before) {
        probes[taken] = std::malloc(kProbeSize);
        if (!probes[taken])
            break;
        ++taken;
    }
    const bool grown = sbrk(0) != before;
    for (int i = 0; i < taken; ++i)
        std::free(probes[i]);
    return grown ? before : nullptr;
}

} // namespace

bool reserveHugePageHeap()
{
    if (mallopt(M_TOP_PAD, int(kHugePageHeapReserve)) == 0)
        return false;
    char *const start = growHeap();
    if (!start) {
        mallopt(M_TOP_PAD, kDefaultTopPad);
        return false;
    }
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    return madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE) == 0;
}

#else

bool reserveHugePageHeap()
{
    return false;
}

#endif
