// Modbus RTU: the station and function of the request, a read's byte count, a write's
// echo of its address and value or quantity, and the CRC-16 low byte first. A broadcast
// is answered by silence.
#include "ReplyFraming.h"

#include "Func_Check.h"
#include "rtu_modbus.h"

namespace fuzzing {

void frameReply(RtuModbus& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    fitLength(r, head.replyLength);
    if (r.size() < 5)
        return;
    const QByteArray& f = head.frame;
    if (d.info().passThrough == 0 && f.size() >= 6) {
        putBytes(r, 0, f.left(2));
        if (head.var.operation == 0)
            r[2] = char(head.replyDataLength);
        else
            putBytes(r, 2, f.mid(2, 4));
    }
    const unsigned short crc = CalCRC(reinterpret_cast<const unsigned char*>(r.constData()),
                                      static_cast<unsigned short>(r.size() - 2));
    r[r.size() - 2] = char(crc & 0xFF);
    r[r.size() - 1] = char(crc >> 8);
}

} // namespace fuzzing
