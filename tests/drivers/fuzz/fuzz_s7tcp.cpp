// Sessions of s7tcp with a PLC (connection set-up, read and write jobs, framed or raw
// replies); arbitrary bytes as PLC replies (handshake, read and write jobs) and as host
// address texts and counts for the mirror entries.
#include "FuzzDriver.h"
#include "s7_tcp.h"

#include <cstdint>

using fuzzing::readInt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzzing::sessionInput<S7Tcp>(data, size) || size < 4)
        return 0;
    // A driver object of its own per input: a finding reproduces from its input alone.
    COM_INFO ci{};
    const fuzzing::FreshDriver<S7Tcp> owned;
    S7Tcp& d = *owned;
    const int mode = data[0] % 4;
    const int regType = data[1] % 11;
    ci.frameLimit = 1 + data[2] % 200;
    ci.multiStation = data[3] & 1;
    ci.retryLimit = 1;
    ci.localLink = 1;
    ci.writeMode = 0;
    d.SetComInfo(&ci);
    data += 4;
    size -= 4;

    if (mode == 0) {
        d.SIEMENS_HandShake();
        ci.framesAnswered = readInt(data, size) & 1;
        QByteArray reply(reinterpret_cast<const char*>(data), int(size));
        d.DataCom(&reply, int(reply.size()));
    } else if (mode <= 2) {
        ci.handshakeNeeded = 0;
        RW_VAR v;
        v.regType = regType;
        v.link = 1;
        v.address = readInt(data, size) * 4;
        v.length = readInt(data, size) % 300;
        v.operation = mode == 2;
        v.value = QByteArray(2 * v.length, '\x01');
        if (mode == 2)
            d.AddListWriteVar(&v, 1);
        else
            d.AddListReadVar(&v);
        if (d.ComCommunication()) {
            QByteArray reply(reinterpret_cast<const char*>(data), int(size));
            d.DataCom(&reply, int(reply.size()));
        }
    } else {
        const int count = fuzzing::hostCount(readInt(data, size), RegisterSpan{});
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), int(size));
        const int parsed = S7Tcp::StringAddressToInt(regType, text);
        if (parsed >= 0 && regType <= 9 && parsed >= (regType == 3 ? S7Tcp::DbAreaSize * 8 : 1 << 30))
            __builtin_trap();   // the parser keeps addresses inside the mirror
        d.SetRegisterData(QStringLiteral("f"), regType, text, 1, QByteArray(8, '\x01'), count, 0, 0);
        QByteArray out;
        d.GetRegisterData(0, regType, text, 1, &out, count);
        RW_VAR once;
        once.regType = regType;
        once.addressText = text;
        once.length = count;
        d.AddListOnceReadVar(&once, 0);
    }
    return 0;
}
