// The serial MPI adapter's dialogues: control bytes (STX, DLE, DLE STX) where the step
// expects them, and messages with every DLE doubled, DLE ETX and the XOR block check.
// The data message of a job carries the S7 acknowledgement: its header, the function,
// return code FF and, for a read, transport size and bit length of the bytes asked for.
#include "ReplyFraming.h"

#include "Func_Check.h"
#include "s7_serial.h"

namespace fuzzing {

namespace {

constexpr char Dle = '\x10', Stx = '\x02', Etx = '\x03';

// Ends the bytes as a message: DLE ETX and the XOR of every byte before the check.
void endMessage(QByteArray& m)
{
    m.append(Dle);
    m.append(Etx);
    m.append(char(CalXOR(reinterpret_cast<const unsigned char*>(m.constData()), static_cast<unsigned short>(m.size()))));
}

// The message of n bytes with its last three made its end.
void asMessage(QByteArray& r, int n)
{
    fitLength(r, qMax(3, n));
    r.chop(3);
    endMessage(r);
}

// The connection dialogue's replies: a control byte sequence, or a message of a length.
struct Step {
    const char* exact;
    int length;
};
const Step Handshake[16] = {{"\x10", 1}, {"\x10\x02", 2}, {nullptr, 12}, {"\x10", 1}, {"\x10\x02", 2},
                            {nullptr, 23}, {"\x10", 1}, {"\x10\x02", 2}, {nullptr, 9}, {"\x10", 1},
                            {"\x10\x02", 2}, {nullptr, 10}, {"\x02", 1}, {nullptr, 29}, {"\x10", 1},
                            {"\x10", 1}};

// A job's data message: the reply's body (doubling undone) with the acknowledgement's
// fields put in, sent with every DLE doubled. A write's acknowledgement has its length:
// 21 bytes, one of them (the sequence number) DLE when the reply is one byte longer.
void jobMessage(QByteArray& r, const RW_VAR& v, int replyLength)
{
    QByteArray body;
    const int end = int(r.size()) - (r.size() >= 3 ? 3 : 0);
    for (int i = 0; i < end; ++i) {
        body.append(r.at(i));
        if (r.at(i) == Dle && i + 1 < end && r.at(i + 1) == Dle)
            ++i;
    }
    const bool read = v.operation == 0;
    const int s = 6;    // adapter header and sequence number
    if (body.size() < s + (read ? 18 + qMax(0, v.length) : 15))
        body.resize(s + (read ? 18 + qMax(0, v.length) : 15), '\0');
    body[s] = '\x32';
    body[s + 1] = '\x03';
    body[s + 4] = char(read ? 0x33 : 0x44);
    body[s + 5] = '\x01';
    body[s + 12] = char(read ? 0x04 : 0x05);
    body[s + 14] = '\xFF';
    if (read) {
        body[s + 15] = '\x04';
        putBig16(body, s + 16, 8 * v.length);
    } else {
        body.truncate(s + 15);
        body.replace(Dle, '\0');
        if (replyLength == 25)
            body[s - 1] = Dle;
    }
    r.clear();
    for (char c : body) {
        r.append(c);
        if (c == Dle)
            r.append(c);
    }
    endMessage(r);
}

} // namespace

void frameReply(S7Serial& d, QByteArray& r)
{
    if (d.requestQueue.isEmpty())
        return;
    const Protocol& head = d.requestQueue.first();
    const COM_INFO& ci = d.info();
    if (ci.passThrough != 0) {
        asMessage(r, head.replyLength < 0 ? qMax<int>(24, r.size()) : head.replyLength);
        return;
    }
    const int step = ci.framesAnswered;
    if (ci.handshakeNeeded == 1) {
        if (step < 0 || step >= 16)
            return;
        if (Handshake[step].exact)
            r = QByteArray(Handshake[step].exact, Handshake[step].length);
        else
            asMessage(r, Handshake[step].length);
        return;
    }
    switch (step) {
    case 0: case 5: case 6: r = QByteArray(1, Dle); break;
    case 1: r = QByteArray("\x10\x02", 2); break;
    case 3: r = QByteArray(1, Stx); break;
    case 2: asMessage(r, head.replyLength); break;
    case 4: jobMessage(r, head.var, head.replyLength); break;
    default: break;
    }
}

} // namespace fuzzing
