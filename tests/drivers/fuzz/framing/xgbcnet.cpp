// XGT binary frames: the company identifier, the server as frame source, the invoke
// identifier, the response command, no error and a read's byte count.
#include "ReplyFraming.h"

#include "xgb_cnet.h"

namespace fuzzing {

void frameReply(XgbCnet& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    fitLength(r, head.replyLength);
    if (r.size() < 30 || !head.frame.startsWith("LSIS-XGT"))
        return;
    const bool read = head.var.operation == 0;
    putBytes(r, 0, QByteArray("LSIS-XGT", 8));
    putBytes(r, 13, QByteArray("\x11\x00\x01", 3));
    putBytes(r, 20, QByteArray(read ? "\x55\x00" : "\x59\x00", 2));
    putLe16(r, 26, 0);
    if (read)
        putLe16(r, 30, head.replyDataLength);
}

} // namespace fuzzing
