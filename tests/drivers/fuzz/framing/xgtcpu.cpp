// XGT ASCII frames: the two hexadecimal digits of the byte sum before ETX.
#include "ReplyFraming.h"

#include "Func_Check.h"
#include "xgt_cpu.h"

namespace fuzzing {

void frameReply(XgtCpu& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    fitLength(r, d.requestQueue.first().replyLength);
    if (r.size() <= 4)
        return;
    const unsigned short sum = CalSUM(reinterpret_cast<const unsigned char*>(r.constData()) + 1,
                                      static_cast<unsigned short>(r.size() - 4));
    r[r.size() - 3] = char(DigitalToASCII((sum >> 4) & 0xF));
    r[r.size() - 2] = char(DigitalToASCII(sum & 0xF));
    r[r.size() - 1] = '\x03';
}

} // namespace fuzzing
