// MEWTOCOL-COM replies: "%", the request's station, "$" and command letters, the XOR
// block check in two hexadecimal digits and CR.
#include "ReplyFraming.h"

#include "fp_series.h"

namespace fuzzing {

void frameReply(fpseries& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    fitLength(r, head.replyLength);
    if (r.size() < fpseries::ReplyHeader + fpseries::ReplyTrailer)
        return;
    r[0] = '%';
    if (d.info().passThrough == 0 && head.frame.size() >= 6) {
        putBytes(r, 1, head.frame.mid(1, 2));
        r[3] = '$';
        putBytes(r, 4, head.frame.mid(4, 2));
    }
    QByteArray body = r.left(r.size() - fpseries::ReplyTrailer);
    fpseries::finish(body);
    r = body;
}

} // namespace fuzzing
