#pragma once
// The heap of a big project. Opening or compiling the largest projects makes millions of small
// objects, and the kernel's faults on their fresh 4 KB pages cost more than the work itself.
// Transparent huge pages (2 MB) take a five-hundredth of those faults, but where the kernel
// gives them only to memory advised for them ("madvise" mode), the C library's heap never is.
// So the heap grows once, at the start, by a reserve of address space that is advised for huge
// pages, and the C library is told to keep that much free at its top from then on (M_TOP_PAD),
// so the reserve is neither given back nor outgrown by a project of the largest kind. Memory
// not touched costs nothing; a small project touches a few huge pages of it.
// The process and its environment stay as they are: the programs it starts see the host's.

#include <cstddef>

// The address space reserved: room for the heap of the largest projects (59 programs of 1000
// networks take about 0.5 GB).
inline constexpr std::size_t kHugePageHeapReserve = std::size_t(1) << 30;

// First thing in main(). True when the reserve is in place; false in builds with a sanitizer
// (whose runtime brings its own allocator), outside glibc, or when the kernel or a limit
// refuses it (the heap then works as it did).
bool reserveHugePageHeap();
