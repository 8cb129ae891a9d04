// Framers of the drivers' fuzz targets: each makes a reply (typically a mutated one) fit
// the request at the head of the driver's queue as the protocol frames it, so that its
// data still reach the driver's reply store: the reply's length as the request expects it,
// the fields the driver compares with its request or its state (station, function,
// command, sequence numbers, byte counts, status and end codes) and the checksum, from
// the public protocol descriptions. Bytes the driver does not judge are left as they are.
// A driver's framer is built into its fuzz target and into tst_driverseeds, which checks
// that a framed reply of zeros passes every check.
#pragma once

#include <QByteArray>

class S7Tcp;
class XgbCnet;
class XgtCpu;
class Fx5uBin;
class RtuModbus;
class KvNano;
class S7Serial;
class Omron_Fins_TcpIP_Series;
class fpseries;

namespace fuzzing {

void frameReply(S7Tcp& d, QByteArray& reply);
void frameReply(XgbCnet& d, QByteArray& reply);
void frameReply(XgtCpu& d, QByteArray& reply);
void frameReply(Fx5uBin& d, QByteArray& reply);
void frameReply(RtuModbus& d, QByteArray& reply);
void frameReply(KvNano& d, QByteArray& reply);
void frameReply(S7Serial& d, QByteArray& reply);
void frameReply(Omron_Fins_TcpIP_Series& d, QByteArray& reply);
void frameReply(fpseries& d, QByteArray& reply);

// The reply cut or padded with zeros to n bytes (n < 0: left as it is).
inline void fitLength(QByteArray& reply, int n)
{
    if (n >= 0)
        reply.resize(n, '\0');
}

inline void putBytes(QByteArray& reply, int at, const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size() && at + i < reply.size(); ++i)
        reply[at + i] = bytes.at(i);
}

inline void putByte(QByteArray& reply, int at, int v)
{
    if (at >= 0 && at < reply.size())
        reply[at] = char(v & 0xFF);
}

inline void putBig16(QByteArray& reply, int at, int v)
{
    putByte(reply, at, v >> 8);
    putByte(reply, at + 1, v);
}

inline void putLe16(QByteArray& reply, int at, int v)
{
    putByte(reply, at, v);
    putByte(reply, at + 1, v >> 8);
}

} // namespace fuzzing
