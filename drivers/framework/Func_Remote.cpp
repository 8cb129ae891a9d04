// Pass-through frames: in this mode another panel on the link performs the access, and
// each request carries the fields of its variable in one fixed frame of our own.
#include "PlcDriver.h"

#include "Func_Check.h"

namespace {

void putBig(QByteArray& f, quint32 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        f.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray remoteHeader(const RW_VAR& var, int totalLength)
{
    QByteArray f;
    f.reserve(totalLength);
    f.append(char(totalLength & 0xFF));
    f.append(char(var.id0 & 0xFF));
    f.append(char(var.operation & 0xFF));
    f.append(char(var.link & 0xFF));
    f.append(char(var.station & 0xFF));
    putBig(f, quint32(var.regType), 2);
    putBig(f, quint32(var.address), 4);
    putBig(f, quint32(var.length), 2);
    putBig(f, quint32(var.aux0), 4);
    putBig(f, quint32(var.aux1), 4);
    return f;
}

void appendSum(QByteArray& f)
{
    const unsigned short sum = CalSUM(reinterpret_cast<const unsigned char*>(f.constData()),
                                      static_cast<unsigned short>(f.size()));
    f.append(char(sum & 0xFF));
}

} // namespace

void PlcDriver::Remote_ReadVar(RW_VAR* var)
{
    Protocol p;
    p.frame = remoteHeader(*var, 22);
    appendSum(p.frame);
    p.frameLength = p.frame.size();
    hooks.remoteReadSizes(*var, p.replyLength, p.replyHeaderLength, p.replyDataLength);
    p.var = *var;
    queueRequest(p);
    startRequest(1);
}

void PlcDriver::Remote_WriteVar(RW_VAR* var)
{
    Protocol p;
    p.frame = remoteHeader(*var, 21 + int(var->value.size()) + 1);
    p.frame.append(var->value);
    appendSum(p.frame);
    p.frameLength = p.frame.size();
    p.replyLength = hooks.remoteWriteReplyFor ? hooks.remoteWriteReplyFor(*var) : hooks.remoteWriteReplyLength;
    p.var = *var;
    queueRequest(p);
    // One frame: counted from 0, whatever the request before it left behind.
    startRequest(1);
    WriteDataToLocal(var);
}

int RemoteAcceptOnly(PlcDriver&, QByteArray*)
{
    return 4;
}

int RemoteStoreWhenAux0IsMinus1(PlcDriver& d, QByteArray* reply)
{
    if (d.requestQueue.isEmpty() || d.requestQueue.first().var.aux0 != -1)
        return 4;
    d.hooks.saveToLocal(d, reply);
    return d.info().framesAnswered == 1 ? 4 : 0;
}
