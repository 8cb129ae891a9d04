// MC protocol 3E binary replies: the response subheader and access route, the data
// length counted from the end code, and end code 0.
#include "ReplyFraming.h"

#include "fx5u_bin.h"

namespace fuzzing {

void frameReply(Fx5uBin& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    fitLength(r, d.requestQueue.first().replyLength);
    if (r.size() < 11)
        return;
    putBytes(r, 0, QByteArray("\xD0\x00\x00\xFF\xFF\x03\x00", 7));
    putLe16(r, 7, int(r.size()) - 9);
    putLe16(r, 9, 0);
}

} // namespace fuzzing
