#pragma once
// Who is at the other end of a local (Unix domain) socket.

#include <QtGlobal>

// The process id of the peer of the connected local socket `descriptor`, as the kernel
// recorded it when the connection was made; -1 when it cannot be told.
qint64 localPeerProcessId(qintptr descriptor);
