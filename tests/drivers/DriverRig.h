// The unit suites' rig: one driver object of a protocol's static library with its host
// record and callbacks, wired to a scripted peer that answers its request frames, plus
// small helpers to build host variables and to read the lists back.
#pragma once

#include "PlcDriver.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct CallbackCall {
    int param, id0, id1, result;
    bool operator==(const CallbackCall& o) const
    {
        return param == o.param && id0 == o.id0 && id1 == o.id1 && result == o.result;
    }
};

// What the driver told the host: one-shot completions and notices (id0, flag, list size).
inline QList<CallbackCall> g_calls;
inline QList<QList<int>> g_notices;

inline void recordCallback(int param, int id0, int id1, int result)
{
    g_calls.append({param, id0, id1, result});
}

inline void recordNotice(const QList<RW_VAR>* list, int id0, int flag)
{
    g_notices.append({id0, flag, list ? int(list->size()) : -1});
}

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

using Responder = std::function<std::optional<QByteArray>(const QByteArray&)>;

template <class Driver, class Peer>
struct DriverRig {
    std::unique_ptr<Driver> d = std::make_unique<Driver>();
    COM_INFO ci{};
    Peer plc;
    Responder responder;
    unsigned short localWords[16] = {};

    explicit DriverRig(int frameLimit = 32, int retryLimit = 2)
    {
        ci.frameLimit = frameLimit;
        ci.retryLimit = retryLimit;
        ci.defaultStation = 2;
        ci.localLink = 1;
        ci.callbackParam = 77;
        d->SetComInfo(&ci);
        d->RegistCallBackFuncIntf(recordCallback, recordNotice);
        d->FlashLocalRegister(nullptr, localWords, 0);
        responder = [this](const QByteArray& f) { return plc.respond(f); };
        g_calls.clear();
        g_notices.clear();
    }

    // One turn of the host loop: -1 when there is nothing to send, else the status.
    int step(QByteArray* sent = nullptr)
    {
        Protocol* p = d->ComCommunication();
        if (!p)
            return -1;
        const QByteArray frame = p->frame.left(p->frameLength);
        if (sent)
            *sent = frame;
        const bool variable = p->replyLength == -1;
        QByteArray reply = p->replyLength == 0 ? QByteArray() : responder(frame).value_or(QByteArray());
        RW_VAR* r = d->DataCom(&reply, int(reply.size()));
        // A complete reply of variable length is handed in again, as a host does.
        if (variable && r->status == 1 && !reply.isEmpty())
            r = d->DataCom(&reply, int(reply.size()));
        if (!r->value.isEmpty())
            return -2;  // the result record never carries data
        return r->status;
    }

    // Writes two words far past the area of regType to the mirror of station (a damaged or
    // foreign address); gives the number of chunks the write added.
    int chunksAddedPastArea(int regType, int station)
    {
        RW_VAR far = var(regType, QStringLiteral("0"), 2);
        far.address = 1 << 24;
        far.station = station;
        far.value = QByteArray("\x01\x02\x03\x04", 4);
        const int before = int(d->extendList.size());
        d->WriteDataToLocal(&far);
        return int(d->extendList.size()) - before;
    }

    RW_VAR var(int regType, const QString& text, int length, int id0 = 0, int id1 = 0) const
    {
        RW_VAR v;
        v.regType = regType;
        v.addressText = text;
        v.address = Driver::StringAddressToInt(regType, text);
        v.length = length;
        v.id0 = id0;
        v.id1 = id1;
        v.link = ci.localLink;
        v.station = ci.defaultStation;
        return v;
    }

    // Builds the request of a list entry the way the scheduler does and returns it (an
    // empty Protocol when nothing can be built); a write also reaches the mirror.
    Protocol build(RW_VAR v, bool write)
    {
        v.operation = write ? 1 : 0;
        d->requestQueue.clear();
        if (write)
            d->WriteRegister(&v);
        else
            d->ReadRegister(&v);
        return d->requestQueue.isEmpty() ? Protocol{} : d->requestQueue.first();
    }

    QByteArray mirror(int regType, const QString& text, int count, int station = -1)
    {
        QByteArray out;
        d->GetRegisterData(0, regType, text, station < 0 ? ci.defaultStation : station, &out, count);
        return out;
    }
};

struct HostVars {
    std::vector<std::unique_ptr<HOST_VAR>> owned;
    QList<HOST_VAR*> list;
    void add(int regType, const QString& text, int count, int station = 0)
    {
        auto v = std::make_unique<HOST_VAR>();
        v->regType = static_cast<unsigned char>(regType);
        v->station = static_cast<unsigned char>(station);
        v->addressText = text;
        v->text = QStringLiteral("var") + text;
        v->count = count;
        list.append(v.get());
        owned.push_back(std::move(v));
    }
};

using Blocks = QList<QPair<int, int>>;   // (address, length) of each block

inline Blocks blocksOf(const QList<RW_VAR>& l)
{
    Blocks b;
    for (const RW_VAR& v : l)
        b.append({v.address, v.length});
    return b;
}
