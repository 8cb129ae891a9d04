// The shared body of the drivers' fuzz targets. An input whose first byte has bit 7 set
// is a session (DriverSession.h): a connection's life from its handshake through the
// host's reads and writes, each reply framed for its request unless the input says not
// to. Any other input picks a request kind (cyclic read, write, one-shot read) and a
// station mode and feeds the rest to DataCom as the PLC's reply, or uses it as a host
// address text with a count for the list and mirror entries. A driver's target names its
// class and its number of register types.
// Each input gets a driver object of its own, so no input depends on what came before (a
// finding reproduces from its input alone) and nothing an input queued stays behind.
#pragma once

#include "DriverSession.h"
#include "PlcDriver.h"
#include "ReplyFraming.h"

#include <cstdint>
#include <new>

namespace fuzzing {

// A new driver object for one input, made in the same static storage each time: a driver's
// mirrors take up to megabytes, and memory mapped afresh for every input costs far more than
// the input itself.
template <class Driver>
class FreshDriver
{
public:
    FreshDriver() : d(new (storage()) Driver) {}
    ~FreshDriver() { d->~Driver(); }
    FreshDriver(const FreshDriver&) = delete;
    FreshDriver& operator=(const FreshDriver&) = delete;
    Driver* operator->() const { return d; }
    Driver& operator*() const { return *d; }

private:
    static void* storage()
    {
        alignas(Driver) static unsigned char bytes[sizeof(Driver)];
        return bytes;
    }
    Driver* d;
};

inline int readInt(const uint8_t*& data, size_t& size)
{
    int v = 0;
    for (int i = 0; i < 2 && size > 0; ++i, ++data, --size)
        v = v << 8 | *data;
    return v;
}

// A host count for the register type: within its area and a few either side of it (negative
// and past the end, which the driver bounds), at most 256. Longer counts only repeat the same
// frames and mirror entries (a multi-station read makes a chunk per word), at a cost that
// grows with the count; an address near the area's end takes a count past it just the same.
inline int hostCount(int raw, const RegisterSpan& span)
{
    const qint64 reach = span.size > 0 ? (span.size + span.perCount - 1) / span.perCount : 1024;
    return int(raw % (qMin<qint64>(reach, 256) + 17)) - 8;
}

template <class Driver>
int oneInput(const uint8_t* data, size_t size, int typeCount)
{
    if (size < 6)
        return 0;
    COM_INFO ci{};
    unsigned short hostWords[4] = {};
    const FreshDriver<Driver> d;
    const int mode = data[0] % 4;
    const int regType = data[1] % (typeCount + 1);
    ci.frameLimit = 1 + data[2] % 200;
    ci.multiStation = data[3] & 1;
    ci.passThrough = (data[3] >> 1) & 1;
    ci.retryLimit = 1;
    ci.localLink = 1;
    ci.writeMode = (data[3] >> 2) & 1 ? 2 : 0;
    d->SetComInfo(&ci);
    ci.handshakeNeeded = (data[3] >> 4) & 1;   // the connection dialogue, or data requests
    d->FlashLocalRegister(nullptr, (data[3] >> 3) & 1 ? hostWords : nullptr, 0);
    data += 4;
    size -= 4;

    if (mode < 3) {
        const int flags = data[0];
        const int step = data[1];
        data += 2;
        size -= 2;
        RW_VAR v;
        v.regType = regType;
        v.link = (flags & 1) && ci.passThrough ? 2 : 1;
        v.station = flags >> 2;
        v.aux0 = (flags & 2) ? -1 : 0;
        v.address = readInt(data, size);
        v.length = readInt(data, size) % 300;
        v.id1 = 1;
        if (mode == 1) {
            v.operation = 1;
            v.value = QByteArray(2 * v.length, '\x01');
            d->AddListWriteVar(&v, 1);
        } else if (mode == 2) {
            d->AddListOnceReadVar(&v, 1);
        } else {
            d->AddListReadVar(&v);
        }
        if (d->ComCommunication()) {
            // The reply of any step of a request of several frames; a reply of variable
            // length the driver took as complete is handed in again, as a host does.
            const int skip = ci.framesExpected > 1 ? step % ci.framesExpected : 0;
            for (int i = 0; i < skip && d->requestQueue.size() > 1; ++i) {
                d->requestQueue.removeFirst();
                ++ci.framesAnswered;
            }
            const bool variable = d->requestQueue.first().replyLength == -1;
            QByteArray reply(reinterpret_cast<const char*>(data), int(size));
            RW_VAR* r = d->DataCom(&reply, int(reply.size()));
            if (variable && r->status == 1 && !d->requestQueue.isEmpty())
                d->DataCom(&reply, int(reply.size()));
        }
        return 0;
    }
    const RegisterSpan span = Driver::registerSpan(regType);
    const int count = hostCount(readInt(data, size), span);
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), int(size));
    const int parsed = Driver::StringAddressToInt(regType, text);
    if (parsed >= 0 && span.size > 0 && parsed >= span.size)
        __builtin_trap();   // the parser keeps addresses inside the mirror
    d->SetRegisterData(QStringLiteral("f"), regType, text, 1, QByteArray(8, '\x01'), count, 0, 0);
    QByteArray out;
    d->GetRegisterData(0, regType, text, 1, &out, count);
    RW_VAR once;
    once.regType = regType;
    once.addressText = text;
    once.length = count;
    d->AddListOnceReadVar(&once, 0);
    return 0;
}

// A session input, on a driver object of its own.
template <class Driver>
bool sessionInput(const uint8_t* data, size_t size)
{
    if (size == 0 || data[0] < SessionTag)
        return false;
    const FreshDriver<Driver> d;
    runSession<Driver>(*d, data, size, frameReply);
    return true;
}

template <class Driver>
int driverInput(const uint8_t* data, size_t size, int typeCount)
{
    return sessionInput<Driver>(data, size) ? 0 : oneInput<Driver>(data, size, typeCount);
}

} // namespace fuzzing
