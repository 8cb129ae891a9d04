/* Preloaded into every suite that runs under qemu-arm (cmake/LadderArm.cmake).
 * Debian 12's qemu-arm hands waitid() on a pidfd through to the kernel, which accepts it,
 * but refuses clone() with CLONE_PIDFD; so QtCore takes pidfds for granted and QProcess
 * starts no program at all (tshark, socat). Answering that one waitid() with ENOSYS sends
 * QtCore down its plain fork path, which the emulator runs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/syscall.h>

enum { kPidfdIdType = 3 }; /* P_PIDFD */

long syscall(long number, ...)
{
    static long (*next)(long, ...);
    long arg[6];
    va_list ap;
    va_start(ap, number);
    for (int i = 0; i < 6; ++i)
        arg[i] = va_arg(ap, long);
    va_end(ap);
    if (number == SYS_waitid && arg[0] == kPidfdIdType) {
        errno = ENOSYS;
        return -1;
    }
    if (!next)
        next = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    return next(number, arg[0], arg[1], arg[2], arg[3], arg[4], arg[5]);
}

/* The programs the suites start are the build machine's own: they must not see an ARM
 * library in LD_PRELOAD. */
__attribute__((constructor)) static void forgetPreload(void)
{
    unsetenv("LD_PRELOAD");
}
