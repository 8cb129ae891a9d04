// ISO-on-TCP (TPKT, COTP) and S7 acknowledgements: the connection confirm, the setup
// job's reply, and read and write job replies with the PDU reference, parameter and data
// lengths and the item's return code, transport size and bit length.
#include "ReplyFraming.h"

#include "s7_tcp.h"

namespace fuzzing {

void frameReply(S7Tcp& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    if (d.info().handshakeNeeded == 1 && d.info().passThrough == 0) {
        if (d.info().framesAnswered == 0) {
            // Connection confirm: bytes 8-10 (the peer's reference and class) are its own.
            fitLength(r, 22);
            putBytes(r, 0, QByteArray("\x03\x00\x00\x16\x11\xD0\x00\x01", 8));
            putBytes(r, 11, head.frame.mid(11, 11));
        } else {
            r = QByteArray("\x03\x00\x00\x1B\x02\xF0\x80\x32\x03\x00\x00\x00\x02\x00\x08\x00\x00\x00\x00"
                           "\xF0\x00\x00\x01\x00\x01\x00\xF0", 27);
        }
        return;
    }
    fitLength(r, head.replyLength);
    if (d.info().passThrough != 0)
        return;
    putBytes(r, 0, QByteArray("\x03\x00", 2));
    putBig16(r, 2, int(r.size()));
    putBytes(r, 4, QByteArray("\x02\xF0\x80\x32\x03\x00\x00", 7));
    if (head.var.operation != 0) {
        putBig16(r, 11, d.writeSeq);
        putBytes(r, 13, QByteArray("\x00\x02\x00\x01\x00\x00\x05\x01\xFF", 9));
        return;
    }
    const int n = head.replyDataLength;
    putBig16(r, 11, d.readSeq);
    putBytes(r, 13, QByteArray("\x00\x02", 2));
    putBig16(r, 15, n + 4);
    putBytes(r, 17, QByteArray("\x00\x00\x04\x01\xFF\x04", 6));
    putBig16(r, 23, 8 * n);
}

} // namespace fuzzing
