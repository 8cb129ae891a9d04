#pragma once
// The heap of a big project. Opening or compiling the largest projects makes millions of small
// objects, and the kernel's faults on their fresh 4 KB pages cost more than the work itself.
// glibc's malloc backs its heap with transparent huge pages when its tunable
// glibc.malloc.hugetlb is 1; tunables are read only when a program starts, so the program
// starts itself again, once, with the tunable set.

#include <string>

// What GLIBC_TUNABLES should be, given its value (null when it is unset): the huge-page setting
// added to what it holds. Empty when it already says how malloc uses huge pages (whatever it
// says stands, glibc.malloc.hugetlb=0 included).
std::string tunablesWithHugePages(const char *current);

// First thing in main(): replaces the process by the same program with the same arguments and
// the tunable set, unless it is set already, the C library is not glibc, or the build has a
// sanitizer (which brings its own allocator). Returns when it does not restart, or when the
// restart fails (the program then runs on as it is).
void restartWithHugePageHeap(char **argv);
