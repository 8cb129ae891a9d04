// FINS/TCP: the node address reply, and FINS frame replies with their length, the frame
// command, error code 0, a response's ICF, the command code as sent and end code 0 (the
// relay and CPU error flags left as they are).
#include "ReplyFraming.h"

#include "fins_master.h"

namespace fuzzing {

namespace {

QByteArray tcpHeader(int length, int command)
{
    QByteArray h("FINS\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    putBig16(h, 6, length - 8);
    h[11] = char(command);
    return h;
}

} // namespace

void frameReply(Omron_Fins_TcpIP_Series& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    if (Omron_Fins_TcpIP_Series::isNodeAddressRequest(head)) {
        fitLength(r, 24);
        putBytes(r, 0, tcpHeader(24, 1));
        return;
    }
    fitLength(r, head.replyLength);
    if (r.size() < Omron_Fins_TcpIP_Series::ReplyHeader)
        return;
    if (d.info().passThrough != 0) {
        putBytes(r, 12, QByteArray(4, '\0'));
        return;
    }
    putBytes(r, 0, tcpHeader(int(r.size()), 2));
    r[16] = char(r.at(16) | 0x40);
    putBytes(r, 26, head.frame.mid(26, 2));
    r[28] = char(r.at(28) & 0x80);
    r[29] = char(r.at(29) & 0xC0);
}

} // namespace fuzzing
