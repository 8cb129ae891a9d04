#pragma once
// The heap of a big project. Opening or compiling the largest projects makes millions of small
// objects, and the kernel's faults on their fresh 4 KB pages cost more than the work itself.
// Transparent huge pages (2 MB) take a five-hundredth of those faults, but where the kernel
// gives them only to memory advised for them ("madvise" mode), the C library's heap never is.
// So the heap grows once, at the start, by a reserve of address space; all of it but the first
// part, which a small project fills on ordinary pages, is advised for huge pages. The C
// library is told not to give the heap's top back before it exceeds the reserve
// (M_TRIM_THRESHOLD), so the reserve is kept while projects come and go; returnFreeHeap()
// gives back the pages of what is free, the reserve's address space staying in place. Memory
// not touched costs nothing on the default overcommit; under strict overcommit
// (vm.overcommit_memory=2) the reserve is charged at the start (docs/platform.md).
// The process and its environment stay as they are: the programs it starts see the host's.

#include <cstddef>

// The address space reserved: room for the heap of the largest projects (59 programs of 1000
// networks take about 0.5 GB).
inline constexpr std::size_t kHugePageHeapReserve = std::size_t(1) << 30;
// The start of the reserve that stays on small pages.
inline constexpr std::size_t kSmallPageHeapStart = std::size_t(32) << 20;

enum class HeapReserve {
    Reserved,     // in place
    SwitchedOff,  // LADDER_HEAP_RESERVE=0, off, no or false
    UserSettings, // the user's own malloc settings (MALLOC_TOP_PAD_ and the like) are in force
    Refused,      // the kernel refused the advice, or a limit the growth: the heap is as it was
    Unsupported,  // a build with a sanitizer's allocator, or a C library other than glibc
};

// First thing in main().
HeapReserve reserveHugePageHeap();

// A line for the log: what reserveHugePageHeap() did.
const char *heapReserveText(HeapReserve reserve);

// Gives the pages of freed blocks back to the system: those between live blocks and those at
// the heap's top, whose address space stays reserved. Returns whether any went back. Costs a
// walk over the heap's free lists: for a moment after a project was closed, not per operation.
bool returnFreeHeap();
