// Construction and the set-up exports of the driver object.
#include "PlcDriver.h"

PlcDriver::PlcDriver(const DriverHooks& driverHooks)
    : comInfo(&fallbackInfo), hooks(driverHooks)
{
    fallbackInfo.frameLimit = 1;
}

void PlcDriver::SetComInfo(COM_INFO* info)
{
    if (!info)
        return;
    comInfo = info;
    info->startState = 0;
    // A driver with station handshakes carries the flag over to a new record. The old
    // record may have been freed by the host: what it held is what was last written.
    const bool carried = hooks.stationHandshake && handshakeWritten >= 0;
    setHandshakeNeeded(carried ? handshakeWritten : hooks.handshakeAtStart);
}

void PlcDriver::setHandshakeNeeded(int v)
{
    comInfo->handshakeNeeded = v;
    handshakeWritten = v;
}

void PlcDriver::RegistCallBackFuncIntf(CallBackFunc fn, NoticeFunc notice)
{
    callback = fn;
    noticeCallback = notice;
}

void PlcDriver::FlashLocalRegister(unsigned char* lb, unsigned short* lw, int rwi)
{
    LB = lb;
    LW = lw;
    RWI = rwi;
}

// The new block goes behind the block read last, as if the list had turned round.
int PlcDriver::AddListReadVar(RW_VAR* var)
{
    if (!var)
        return readList.size();
    if (readHead == 0) {
        readList.append(*var);
    } else {
        readList.insert(readHead, *var);
        ++readHead;
    }
    return readList.size();
}

void PlcDriver::rotateReadList()
{
    if (!readList.isEmpty())
        readHead = (readHead + 1) % readList.size();
}

// Every list builder divides by the frame limit; a host value below 1 counts as 1.
int PlcDriver::frameLimit() const
{
    return qMax(1, comInfo->frameLimit);
}

int PlcDriver::writeCapacity() const
{
    return hooks.writeListCapacity > 0 ? hooks.writeListCapacity : ListCapacity;
}

int PlcDriver::parse(int regType, const QString& text) const
{
    return hooks.stringAddressToInt(regType, text);
}

int PlcDriver::PLCAddressChangeIntef(int regType, const QString& addressText) const
{
    return parse(regType, addressText);
}

int PlcDriver::boundedCount(int regType, int parsed, int count, CountBound bound) const
{
    const RegisterSpan span = hooks.registerSpan ? hooks.registerSpan(regType) : RegisterSpan{};
    if (span.size <= 0)
        return count;
    if (count <= 0 || parsed < 0 || parsed >= span.size)
        return 0;
    qint64 end = span.size;
    if (span.segment > 0)
        end = qMin(end, parsed - parsed % span.segment + span.segment);
    const qint64 left = end - parsed;
    const qint64 valueUnits = qMax<qint64>(1, qint64(span.perCount) * span.countsPerValue);
    const qint64 values = bound == CountBound::Whole ? left / valueUnits : (left + valueUnits - 1) / valueUnits;
    return int(qMin<qint64>(count, values * qMax(1, span.countsPerValue)));
}

void PlcDriver::queueRequest(const Protocol& request)
{
    requestQueue.append(request);
}

void PlcDriver::queueFrame(const RW_VAR& var, QByteArray frame, int replyLength, int replyHeader, int replyData)
{
    Protocol p;
    p.frameLength = int(frame.size());
    p.frame = std::move(frame);
    p.replyLength = replyLength;
    p.replyHeaderLength = replyHeader;
    p.replyDataLength = replyData;
    p.var = var;
    queueRequest(p);
}

void PlcDriver::startRequest(int framesExpected)
{
    comInfo->framesAnswered = 0;
    comInfo->framesExpected = framesExpected;
}
