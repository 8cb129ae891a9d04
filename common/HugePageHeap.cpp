#include "common/HugePageHeap.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "common/SanitizerBuild.h"

namespace {
const char kHugePages[] = "glibc.malloc.hugetlb=1";
}

std::string tunablesWithHugePages(const char *current)
{
    if (!current || !*current)
        return kHugePages;
    if (std::strstr(current, "glibc.malloc.hugetlb"))
        return std::string();
    return std::string(current) + ':' + kHugePages;
}

void restartWithHugePageHeap(char **argv)
{
#if defined(__GLIBC__) && !defined(LADDER_SANITIZER_ALLOCATOR)
    const char *before = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = tunablesWithHugePages(before);
    if (tunables.empty() || !argv || !argv[0])
        return;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return;
    self[length] = '\0';
    const std::string kept = before ? before : "";
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
        return;
    execv(self, argv);
    // Not started again: the environment the programs it starts see stays as it was.
    if (before)
        setenv("GLIBC_TUNABLES", kept.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}
