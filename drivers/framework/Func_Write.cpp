// The write list and the host's write entry.
#include "PlcDriver.h"

#include <QMutexLocker>

int PlcDriver::AddListWriteVar(RW_VAR* var, int force)
{
    QMutexLocker lock(&listMutex);
    if (!var)
        return writeList.size();
    if (force == 1 || writeList.size() <= 1) {
        writeList.append(*var);
        return writeList.size();
    }
    // Only the newest value of a pending write is sent; the head may be in flight.
    for (int i = 1; i < writeList.size(); ++i) {
        RW_VAR& w = writeList[i];
        if (w.station == var->station && w.regType == var->regType && w.address == var->address
            && w.length == var->length && (!hooks.coalesceMatchesId0 || w.id0 == var->id0)) {
            w = *var;
            return writeList.size();
        }
    }
    if (writeList.size() < writeCapacity())
        writeList.append(*var);
    return writeList.size();
}

int PlcDriver::SetRegisterData(const QString& text, int regType, const QString& addressText, int station,
                               const QByteArray& data, int count, int id0, int id1)
{
    const int parsed = parse(regType, addressText);
    if (parsed < 0)
        return 0;
    const COM_INFO& ci = *comInfo;
    RW_VAR w;
    w.id0 = id0;
    w.id1 = id1;
    w.operation = 1;
    w.passThrough = ci.passThrough;
    w.link = ci.localLink;
    w.text = text;
    w.addressText = addressText;
    w.regType = regType;
    w.station = ci.multiStation != 0 ? station : ci.defaultStation;

    if (ci.writeMode != 2) {
        w.address = parsed;
        w.length = boundedCount(regType, parsed, count, CountBound::Reach);
        w.value = data;
        WriteDataToLocal(&w);
        return 1;
    }

    // Only values that lie whole inside the area go to the PLC, in no more blocks than
    // the write list can hold: the list would refuse the rest anyway.
    count = boundedCount(regType, parsed, count, CountBound::Whole);
    auto byteAt = [&data](qint64 i) { return i < data.size() ? data.at(int(i)) : char(0); };
    int size = 0;
    auto queue = [&]() {
        size = AddListWriteVar(&w, 0);
        if (linkError == 1)
            WriteDataToLocal(&w);
    };
    switch (hooks.hostWriteKind(regType)) {
    case DriverHooks::BitByBit:
        for (int i = 0; i < count && i < writeCapacity() && parsed + qint64(i) <= INT_MAX; ++i) {
            w.address = parsed + i;
            w.length = 1;
            w.value = QByteArray(1, byteAt(i));
            queue();
        }
        break;
    case DriverHooks::WordBlocks: {
        const qint64 r = qMax(1, hooks.hostWriteBlockWords(*this));
        // Word blocks are addressed inside the register's area, so a type written in
        // blocks must have one.
        const RegisterSpan span = hooks.registerSpan ? hooks.registerSpan(regType) : RegisterSpan{};
        if (span.size <= 0)
            break;
        int blocks = 0;
        for (qint64 first = 0; first < count && blocks < writeCapacity(); first += r, ++blocks) {
            w.address = int(parsed + span.perCount * first);
            w.length = int(qMin<qint64>(r, count - first));
            w.value = QByteArray(2 * w.length, '\0');
            for (int b = 0; b < w.value.size(); ++b)
                w.value[b] = byteAt(2 * first + b);
            queue();
        }
        break;
    }
    case DriverHooks::ValueByValue:
        // count 16-bit halves: one write per whole value, its four bytes low first.
        for (int k = 0; k < count / 2 && k < writeCapacity() && parsed + qint64(k) <= INT_MAX; ++k) {
            w.address = parsed + k;
            w.length = 2;
            w.value = QByteArray(4, '\0');
            for (int b = 0; b < 4; ++b)
                w.value[b] = byteAt(4 * qint64(k) + b);
            queue();
        }
        break;
    case DriverHooks::NoWrite:
        break;
    }
    return size;
}
