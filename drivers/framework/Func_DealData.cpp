// The scheduler: which request goes out next, and what a reply does to the lists,
// the mirror, the retry counter and the status the host sees.
#include "PlcDriver.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

// Reply classifications.
enum Kind {
    LocalGood = 0, LocalBadCheck, LocalNoReply, LocalWrongLength,
    RemoteGood, RemoteBadCheck, RemoteNoReply, RemoteWrongLength
};

} // namespace

Protocol* PlcDriver::ComCommunication()
{
    if (!hooks.lockEveryCall && !requestQueue.isEmpty())
        return &requestQueue.first();
    QMutexLocker lock(&listMutex);
    if (requestQueue.isEmpty())
        buildNext();
    return requestQueue.isEmpty() ? nullptr : &requestQueue.first();
}

// Up to 5 writes, then up to 5 one-shot reads, then one cyclic block.
bool PlcDriver::buildNext()
{
    COM_INFO& ci = *comInfo;
    const bool remote = ci.passThrough != 0;
    if (hooks.handShake && ci.handshakeNeeded == 1 && !remote) {
        if (hooks.frameSequence)
            ++frameSeq;
        hooks.handShake(*this);
    } else if (!writeList.isEmpty() && writeBurst <= 4) {
        if (hooks.sequenceNumbers)
            writeSeq = nextSequence(writeSeq);
        if (hooks.frameSequence)
            frameSeq = nextFrameSequence(frameSeq);
        source = 1;
        RW_VAR& var = writeList.first();
        if (remote)
            Remote_WriteVar(&var);
        else if (!stationHandshakeFirst(var))
            hooks.writeRegister(*this, &var);
        ++writeBurst;
        // A write no frame can carry would block every write behind it: it is dropped.
        if (requestQueue.isEmpty())
            writeList.removeFirst();
    } else if (!onceList.isEmpty() && onceBurst <= 4) {
        if (hooks.sequenceNumbers)
            readSeq = nextSequence(readSeq);
        if (hooks.frameSequence)
            frameSeq = nextFrameSequence(frameSeq);
        source = 2;
        RW_VAR& var = onceList.first();
        if (remote)
            Remote_ReadVar(&var);
        else if (!stationHandshakeFirst(var))
            hooks.readRegister(*this, &var);
        ++onceBurst;
        if (requestQueue.isEmpty())
            dropUnbuildableOnce();
    } else if (!readList.isEmpty()) {
        if (hooks.sequenceNumbers)
            readSeq = nextSequence(readSeq);
        if (hooks.frameSequence)
            frameSeq = nextFrameSequence(frameSeq);
        source = 0;
        if (readHead >= readList.size())
            readHead = 0;
        RW_VAR& var = readList[readHead];
        if (remote)
            Remote_ReadVar(&var);
        else if (!stationHandshakeFirst(var))
            hooks.readRegister(*this, &var);
        writeBurst = 0;
        onceBurst = 0;
        // A block no frame can read goes to the end, so the blocks behind it are still read.
        if (requestQueue.isEmpty())
            rotateReadList();
    } else {
        writeBurst = 0;
        onceBurst = 0;
        ci.scanComplete = 1;
    }
    return !requestQueue.isEmpty();
}

// A station that has not shaken hands gets its handshake in place of the entry's request.
bool PlcDriver::stationHandshakeFirst(const RW_VAR& entry)
{
    return hooks.stationHandshake && hooks.stationHandshake(*this, entry);
}

RW_VAR* PlcDriver::DataCom(QByteArray* reply, int length)
{
    // The checks only ever see the bytes the host says it received.
    QByteArray data = reply ? *reply : QByteArray();
    length = qBound(0, length, int(data.size()));
    data.truncate(length);

    COM_INFO& ci = *comInfo;
    if (hooks.emptyQueueFirst) {
        result.status = 1;
        if (requestQueue.isEmpty())
            return &result;
    }
    RW_VAR* out = nullptr;
    if (handshakeStep(&data, out))
        return out;

    result.status = 1;
    if (requestQueue.isEmpty())
        return &result;
    if (hooks.stationHandshakeReply && ci.passThrough == 0) {
        int status = 1;
        if (hooks.stationHandshakeReply(*this, &data, status)) {
            result.status = status;
            return &result;
        }
    }

    Protocol& head = requestQueue.first();
    if (hooks.variableReplyComplete && head.replyLength == -1 && length > 0) {
        // The same bytes are expected again, judged against the length they fixed.
        if (hooks.variableReplyComplete(*this, &data) == 1) {
            head.replyLength = length;
            result.status = 1;
        } else {
            result.status = 0;
        }
        return &result;
    }

    const bool ownLink = requestQueue.first().var.link == ci.localLink;
    const int status = ownLink ? DealDataOfLocalArea(&data, length) : DealDataOfRemoteArea(&data, length);

    QMutexLocker lock(&listMutex);
    if (status == 1 || status == 100) {
        linkError = 0;
        requestQueue.removeFirst();
        ci.framesAnswered += 1;
        if (hooks.handShake || hooks.stationHandshake)
            setHandshakeNeeded(0);
        if (ci.framesAnswered < ci.framesExpected) {
            result.status = status;
            return &result;
        }
        if (ci.scanComplete == 0 && ownLink && ++cycleCount > readList.size()) {
            cycleCount = 0;
            ci.scanComplete = 1;
        }
    } else {
        linkError = 1;
        cycleCount = 0;
        ci.scanComplete = 0;
        ci.retryCount += 1;
        if (ci.retryCount <= ci.retryLimit) {
            if (hooks.rebuildOnRetry)
                requestQueue.clear();   // the entry is still at its list's head
            result.status = 0;
            return &result;
        }
        // Give up: drop the request and build the connection again.
        ci.retryCount = 0;
        requestQueue.clear();
        if (hooks.handShake || hooks.stationHandshake)
            setHandshakeNeeded(1);
        if (hooks.afterGiveUp)
            hooks.afterGiveUp(*this);
        if (hooks.sequenceNumbers) {
            readSeq = -1;
            writeSeq = -1;
        }
        if (hooks.frameSequence)
            frameSeq = -1;
    }
    const bool calledBack = listStep(ownLink);
    if (linkError == 1)
        linkErrorCleanUp(calledBack);
    result.status = status;
    return &result;
}

// A one-shot read no frame can carry ends at once, as a failed read: reported with
// result 2 (with its last chunk, as always) and removed.
void PlcDriver::dropUnbuildableOnce()
{
    const RW_VAR head = onceList.first();
    onceList.removeFirst();
    const bool laterChunk = std::any_of(onceList.cbegin(), onceList.cend(), [&head](const RW_VAR& o) {
        return o.id0 == head.id0 && o.id1 == head.id1;
    });
    if (!laterChunk && callback && head.link == comInfo->localLink)
        callback(comInfo->callbackParam, head.id0, head.id1, 2);
}

bool PlcDriver::listStep(bool ownLink)
{
    bool calledBack = false;
    switch (source) {
    case 1:
        if (!writeList.isEmpty()) {
            passRetValue(writeList.first(), result);
            writeList.removeFirst();
        }
        break;
    case 2:
        if (!onceList.isEmpty()) {
            const RW_VAR head = onceList.first();
            if (ownLink && callback) {
                bool laterChunk = false;
                for (int i = 1; i < onceList.size() && !laterChunk; ++i)
                    laterChunk = onceList.at(i).id0 == head.id0 && onceList.at(i).id1 == head.id1;
                const bool failed = linkError == 1;
                // A read split into chunks reports once, with its last chunk; a failed
                // chunk reports at once, since the chunks after it are dropped.
                if (!laterChunk || (failed && hooks.failedOnceAlwaysCalledBack)) {
                    callback(comInfo->callbackParam, head.id0, head.id1, failed ? 2 : 1);
                    calledBack = true;
                }
            }
            passRetValue(head, result);
            onceList.removeFirst();
        }
        break;
    case 0:
        if (!readList.isEmpty()) {
            if (readHead >= readList.size())
                readHead = 0;
            passRetValue(readList.at(readHead), result);
            rotateReadList();
        }
        break;
    default:
        break;
    }
    return calledBack;
}

void PlcDriver::linkErrorCleanUp(bool headCalledBack)
{
    if (hooks.noticeOnGiveUp && noticeCallback) {
        const QList<RW_VAR> none;
        noticeCallback(&none, result.id0, 1);
    }
    const bool single = comInfo->multiStation == 0;
    const RW_VAR failed = result;
    auto sameStation = [&failed](const RW_VAR& v) { return v.station == failed.station; };
    if (hooks.giveUpDrop == DriverHooks::DropSameRequest) {
        onceList.removeIf([&](const RW_VAR& v) {
            return v.id0 == failed.id0 && v.id1 == failed.id1 && (single || v.station == failed.station);
        });
        if (single)
            writeList.clear();
        else
            writeList.removeIf(sameStation);
        return;
    }
    // Every one-shot read dropped here is told that it ended with the link error, once per
    // read (its id0/id1 pair); the failed read itself has been told already.
    QList<QPair<int, int>> told;
    if (headCalledBack)
        told.append({failed.id0, failed.id1});
    for (int i = 0; i < onceList.size();) {
        const RW_VAR v = onceList.at(i);
        if (!single && !sameStation(v)) {
            ++i;
            continue;
        }
        onceList.removeAt(i);
        const QPair<int, int> ids{v.id0, v.id1};
        if (callback && v.link == comInfo->localLink && !told.contains(ids)) {
            told.append(ids);
            callback(comInfo->callbackParam, v.id0, v.id1, 2);
        }
    }
    if (single)
        writeList.clear();
    else
        writeList.removeIf(sameStation);
}

int PlcDriver::DealDataOfLocalArea(QByteArray* reply, int length)
{
    const Protocol& h = requestQueue.first();
    if (length == 0 && h.replyLength != 0)
        return GetDriverReturnValue(LocalNoReply);
    if (length != h.replyLength && h.replyLength != -1)
        return GetDriverReturnValue(LocalWrongLength);
    const int check = hooks.checkGetData(*this, reply, length);
    if (check == 1) {
        QMutexLocker lock(&mirrorMutex);
        hooks.saveToLocal(*this, reply);
        return GetDriverReturnValue(LocalGood);
    }
    return GetDriverReturnValue(check == 2 ? LocalGood : LocalBadCheck);
}

int PlcDriver::DealDataOfRemoteArea(QByteArray* reply, int length)
{
    const Protocol& h = requestQueue.first();
    if (length == 0 && h.replyLength != 0)
        return GetDriverReturnValue(RemoteNoReply);
    if (length != h.replyLength && h.replyLength != -1)
        return GetDriverReturnValue(RemoteWrongLength);
    const int check = hooks.checkGetData(*this, reply, length);
    if (check != 1 && check != 2)
        return GetDriverReturnValue(RemoteBadCheck);
    if (hooks.remoteGoodKind) {
        QMutexLocker lock(&mirrorMutex);
        return GetDriverReturnValue(hooks.remoteGoodKind(*this, reply));
    }
    if (comInfo->framesAnswered == hooks.remoteStoreFrame) {
        // The host may read the mirror from another thread meanwhile.
        QMutexLocker lock(&mirrorMutex);
        hooks.saveToLocal(*this, reply);
        return GetDriverReturnValue(RemoteGood);
    }
    return GetDriverReturnValue(LocalGood);
}

int PlcDriver::GetDriverReturnValue(int kind) const
{
    switch (kind) {
    case LocalGood: return 1;
    case LocalBadCheck: return SwitchErrorReturn(10);
    case LocalNoReply: return SwitchErrorReturn(40);
    case LocalWrongLength: return SwitchErrorReturn(70);
    case RemoteGood: return 100;
    case RemoteBadCheck: return SwitchErrorReturn(110);
    case RemoteNoReply: return SwitchErrorReturn(140);
    case RemoteWrongLength: return SwitchErrorReturn(170);
    default: return 200;
    }
}

// The error sub-code: 1 + id0 of the head request for id0 1..11, else 1.
int PlcDriver::SwitchErrorReturn(int base) const
{
    int e = 1;
    if (!requestQueue.isEmpty()) {
        const int id0 = requestQueue.first().var.id0;
        if (id0 >= 1 && id0 <= 11)
            e = 1 + id0;
    }
    return base + e;
}

void PlcDriver::passRetValue(const RW_VAR& from, RW_VAR& to)
{
    to.id0 = from.id0;
    to.id1 = from.id1;
    to.operation = from.operation;
    to.passThrough = from.passThrough;
    to.link = from.link;
    to.status = from.status;
    to.text = from.text;
    to.addressText = from.addressText;
    to.regType = from.regType;
    to.address = from.address;
    to.station = from.station;
    to.length = from.length;
    to.aux0 = from.aux0;
    to.aux1 = from.aux1;
    to.value.clear();
}
