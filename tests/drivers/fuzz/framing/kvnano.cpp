// KV host link lines: the link start's "CC", a write's "OK", a read's fields ending in
// CR LF (and not an error line "E").
#include "ReplyFraming.h"

#include "kv_nano.h"

namespace fuzzing {

void frameReply(KvNano& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    if (d.info().handshakeNeeded == 1 && d.info().passThrough == 0) {
        r = QByteArrayLiteral("CC\r\n");
        return;
    }
    fitLength(r, head.replyLength);
    if (d.info().passThrough == 0 && head.var.operation != 0) {
        r = QByteArrayLiteral("OK\r\n");
        return;
    }
    if (r.size() < 2)
        return;
    if (r.at(0) == 'E')
        r[0] = '0';
    r[r.size() - 2] = '\r';
    r[r.size() - 1] = '\n';
}

} // namespace fuzzing
