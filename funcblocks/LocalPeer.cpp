/*
 * Asks the Linux kernel for the credentials of a connected local socket's peer and returns its
 * process id. On other platforms the result is always -1.
 */
#include "funcblocks/LocalPeer.h"

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/types.h>
#endif

qint64 localPeerProcessId(qintptr descriptor)
{
#ifdef Q_OS_LINUX
    if (descriptor < 0)
        return -1;
    struct ucred cred = {};
    socklen_t length = sizeof cred;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0
        || length != sizeof cred || cred.pid <= 0)
        return -1;
    return cred.pid;
#else
    Q_UNUSED(descriptor);
    return -1;
#endif
}
