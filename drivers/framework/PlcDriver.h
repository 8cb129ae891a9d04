// The driver object every protocol driver builds on: variable lists, request queue,
// scheduler, reply handling and the host's entries to the register mirror. A driver
// derives from PlcDriver and states its protocol and its differences from the shared
// rules in one DriverHooks table (plain function pointers and flags, no virtual calls).
#pragma once

#include "PlcDriverApi.h"

#include <QHash>
#include <QMutex>
#include <QVector>

#include <atomic>
#include <climits>

class PlcDriver;

// The stretch of its register area a register type addresses, as the bounds on host
// counts see it: `size` address units in all (the parser's unit: bits, bytes, words or
// contacts), in segments of `segment` units that no access crosses (a data block; 0: one
// segment), `perCount` address units per unit of a host count, `countsPerValue` host
// units per value (2 for double words counted in words). A size of 0 marks a type with
// no area of its own: its counts are taken as they are.
struct RegisterSpan {
    qint64 size = 0;
    qint64 segment = 0;
    int perCount = 1;
    int countsPerValue = 1;
};

// The most entries the write list and the one-shot list hold.
constexpr int ListCapacity = 1024;

// How a driver places a variable into its lists and its mirror.
struct DriverHooks {
    // Protocol operations (each driver's own).
    void (*readRegister)(PlcDriver&, RW_VAR*);
    void (*writeRegister)(PlcDriver&, RW_VAR*);
    int (*checkGetData)(PlcDriver&, QByteArray* reply, int length);   // 1 data, 2 ack, 0 bad
    void (*saveToLocal)(PlcDriver&, QByteArray* reply);               // SaveToLocalDataErea
    int (*stringAddressToInt)(int regType, const QString& text);      // -1 when rejected
    void (*handShake)(PlcDriver&);                                    // null: no handshake
    int (*checkHSReturn)(PlcDriver&, QByteArray* reply);              // 1 good

    // Mirror switch by register type; both run with mirrorMutex held.
    void (*writeLocal)(PlcDriver&, const RW_VAR& var);
    void (*readLocal)(PlcDriver&, int regType, int address, int station, QByteArray* out, int count);

    // Cyclic list, single station: puts the template (address preset to the parsed
    // address, count in host units) into the shape of its working list; returns the
    // working list index, or -1 to skip the variable. total and unit feed WhetherGroup,
    // step is the address distance of one unit.
    int (*placeCyclic)(const PlcDriver&, RW_VAR& tmpl, int count, int& total, int& unit, int& step);
    // Merges the sorted working lists into readList.
    void (*mergeCyclic)(PlcDriver&, QVector<QList<RW_VAR>>& lists);
    int cyclicListCount;
    // Cyclic list, multi-station: the same shape; false skips.
    bool (*shapeMultiCyclic)(const PlcDriver&, RW_VAR& tmpl, int count, int& total, int& unit, int& step);
    // Optional: merges the blocks of one (station, register type) pair, sorted by address,
    // into readList; the pairs come in the order the host first names them. Null: every
    // block goes in as it is, once.
    void (*mergeStationGroup)(PlcDriver&, const QList<RW_VAR>& sorted);
    // One-shot read: shapes var from its parsed address; unit is the chunk size in the
    // var's length unit, step the address distance of one length unit. False: the type
    // is not read this way; nothing is queued and the result is 0.
    bool (*shapeOnce)(const PlcDriver&, RW_VAR& var, int parsed, int& unit, int& step);
    // Host writes through SetRegisterData with writeMode 2.
    // ValueByValue: one write per 32-bit value counted in 16-bit halves (length 2, 4 bytes,
    // addresses counting values).
    enum HostWrite { NoWrite, BitByBit, WordBlocks, ValueByValue };
    HostWrite (*hostWriteKind)(int regType);
    int (*hostWriteBlockWords)(const PlcDriver&);   // words per queued write block
    // Where each register type lives (null: no type has an area of its own). Every count
    // a host hands in is bounded by it before the lists or the mirror see it.
    RegisterSpan (*registerSpan)(int regType);

    // Pass-through reply sizes of a read (write replies: remoteWriteReplyLength).
    void (*remoteReadSizes)(const RW_VAR& var, int& replyLength, int& header, int& data);
    int remoteWriteReplyLength;

    // Policies: how this driver differs from the shared scheduler.
    int handshakeAtStart;       // handshakeNeeded as SetComInfo sets it
    bool sequenceNumbers;       // readSeq/writeSeq advance per build, reset on failures
    int remoteStoreFrame;       // framesAnswered at which a pass-through reply is stored; -1 never
    bool failedOnceAlwaysCalledBack;  // a failed one-shot read calls back even with chunks left
    bool lockEveryCall;         // ComCommunication locks before it looks at the queue
    // A bad handshake reply: counted resends, then status 0 (RetryThenZero) or 201
    // (RetryThen201); or status 201 every time, uncounted (RetryForever).
    enum HandshakeFailure { RetryThenZero, RetryThen201, RetryForever };
    HandshakeFailure handshakeFailure;
    bool rebuildOnRetry;        // a failed request is built again from its first frame, not resent
    // After a give-up: drop every pending write and one-shot read (of the failed station in
    // multi-station mode), or only the failed read's chunks and the writes.
    enum GiveUpDrop { DropPending, DropSameRequest };
    GiveUpDrop giveUpDrop;
    bool noticeOnGiveUp;        // call noticeCallback(empty list, id0, 1) after a give-up
    // Optional: the kind (0 or 4) of a good pass-through reply, storing as the driver does
    // (RemoteAcceptOnly and RemoteStoreWhenAux0IsMinus1 are ready); null: stored with the
    // driver's save at remoteStoreFrame.
    int (*remoteGoodKind)(PlcDriver&, QByteArray* reply);
    // A pending write is replaced by a newer one only when id0 is equal too.
    bool coalesceMatchesId0;
    // The most entries the write list holds; 0: ListCapacity.
    int writeListCapacity;
    // The cyclic list reads every variable from the default station, also in
    // multi-station mode (a driver whose mirror is one for all stations).
    bool cyclicOneStation;
    // Optional: the reply length of a pass-through write that depends on the variable
    // (null: remoteWriteReplyLength).
    int (*remoteWriteReplyFor)(const RW_VAR& var);
    // One frame sequence number (frameSeq) in place of the two PDU references: one more
    // before every request built, unbounded for the handshake, 1-255 for data; -1 after a
    // failed handshake or a give-up.
    bool frameSequence;
    // DataCom reports status 1 for an empty request queue before it looks at the handshake.
    bool emptyQueueFirst;
    // Optional: replies of variable length (a request's replyLength -1). A complete message
    // (1) fixes the request's replyLength to the bytes handed in, which the next DataCom
    // call judges; an incomplete one (0) reports status 0 and changes nothing. No bytes at
    // all are a missing reply.
    int (*variableReplyComplete)(PlcDriver&, QByteArray* reply);
    // Optional: reshapes a one-shot read's chunks once they are cut (for example lengths
    // counted in other units than the chunk addresses).
    void (*finishOnceChunks)(const PlcDriver&, QList<RW_VAR>& chunks);
    // Optional: a handshake per station in place of the connection handshake. Before the
    // data request of a chosen entry is built, stationHandshake may queue its station's
    // handshake instead (true): the entry stays at its list's head and the burst counters
    // advance as if its request had gone out. stationHandshakeReply takes a reply while
    // such a handshake is in flight (true, with the status to report); afterGiveUp runs
    // when a request is given up. SetComInfo then gives a new host record the
    // handshakeNeeded last written (handshakeAtStart before any was written).
    bool (*stationHandshake)(PlcDriver&, const RW_VAR& entry);
    bool (*stationHandshakeReply)(PlcDriver&, QByteArray* reply, int& status);
    void (*afterGiveUp)(PlcDriver&);
    // The one-shot de-duplication leaves the list's head (the read in flight) out.
    bool onceDedupSkipsHead;
};

// Ready pass-through policies (remoteGoodKind), called with mirrorMutex held.
// Accepted and never stored: status 100.
int RemoteAcceptOnly(PlcDriver&, QByteArray* reply);
// Stored when the request's aux0 is -1 (status 1 for a one-frame request, 100 when it is
// the second frame); otherwise accepted without storing (status 100).
int RemoteStoreWhenAux0IsMinus1(PlcDriver&, QByteArray* reply);

class PlcDriver {
public:
    explicit PlcDriver(const DriverHooks& hooks);
    PlcDriver(const PlcDriver&) = delete;
    PlcDriver& operator=(const PlcDriver&) = delete;

    // The exports (Func_Initi, Func_Read, Func_Write, Func_DealData, Func_GetOrSetData).
    void SetComInfo(COM_INFO* info);
    void RegistCallBackFuncIntf(CallBackFunc fn, NoticeFunc notice);
    void FlashLocalRegister(unsigned char* lb, unsigned short* lw, int rwi);
    int AddListReadVar(RW_VAR* var);
    int ReCreatReadVarList(QList<HOST_VAR*>* list);
    int AddListWriteVar(RW_VAR* var, int force);
    int AddListOnceReadVar(RW_VAR* var, int raw);
    Protocol* ComCommunication();
    RW_VAR* DataCom(QByteArray* reply, int length);
    int QueryFinishFlag() const { return 1; }
    int GetRegisterData(int word, int regType, const QString& addressText, int station,
                        QByteArray* out, int count);
    int SetRegisterData(const QString& text, int regType, const QString& addressText, int station,
                        const QByteArray& data, int count, int id0, int id1);
    int PLCAddressChangeIntef(int regType, const QString& addressText) const;

    // A host count bounded by the register's area from the parsed address: Reach keeps
    // every value that starts inside the area (reads and the mirror stop at its end),
    // Whole only the values that lie whole inside it (writes sent to the PLC). Negative
    // counts give 0; a type without an area keeps its count.
    enum class CountBound { Reach, Whole };
    int boundedCount(int regType, int parsed, int count, CountBound bound) const;

    // Reply handling.
    int DealDataOfLocalArea(QByteArray* reply, int length);
    int DealDataOfRemoteArea(QByteArray* reply, int length);
    int GetDriverReturnValue(int kind) const;
    int SwitchErrorReturn(int base) const;
    static void passRetValue(const RW_VAR& from, RW_VAR& to);

    // Pass-through frames (Func_Remote).
    void Remote_ReadVar(RW_VAR* var);
    void Remote_WriteVar(RW_VAR* var);

    // Mirror.
    void WriteDataToLocal(const RW_VAR* var);
    int ExtendFindSameVar(int station, int key, int address);
    // The data of a multi-station chunk, made (4 zero bytes) on first use.
    QByteArray& chunk(int station, int key, int address);
    unsigned char chunkByte(int station, int key, int address);
    void setChunkByte(int station, int key, int address, unsigned char v);
    // Multi-station words kept as two-byte chunks, low byte first: n words from word w of
    // (station, key), to the host's array (a chunk of fewer than two bytes reads as 0 0)
    // or from it (words the array does not hold whole are left). The caller keeps w + n
    // inside the area.
    void GetWordChunks(QByteArray* out, int station, int key, int w, int n);
    void SetWordChunks(int station, int key, int w, const QByteArray& in, int n);

    // Helpers the drivers' builders use.
    void queueRequest(const Protocol& request);
    // Queues one request frame for var with the reply it expects.
    void queueFrame(const RW_VAR& var, QByteArray frame, int replyLength, int replyHeader, int replyData);
    void startRequest(int framesExpected);
    int frameLimit() const;
    int writeCapacity() const;
    const COM_INFO& info() const { return *comInfo; }
    COM_INFO& info() { return *comInfo; }

    // Members in the order of the driver object.
    COM_INFO* comInfo;
    QList<RW_VAR> readList;
    QList<RW_VAR> writeList;
    QList<RW_VAR> onceList;
    QList<Protocol> requestQueue;
    QList<EXTENDVAR> extendList;
    CallBackFunc callback = nullptr;
    NoticeFunc noticeCallback = nullptr;
    QMutex listMutex;
    QMutex mirrorMutex;
    RW_VAR result;
    int source = 100;
    int writeBurst = 0;
    int onceBurst = 0;
    int cycleCount = 0;
    int readSeq = -1;
    int writeSeq = -1;
    int frameSeq = -1;          // drivers with one frame sequence number (frameSequence)
    // The cyclic block to read next. The read list turns round this index instead of
    // moving its head to the end, so a step costs the same at any list size.
    int readHead = 0;
    // handshakeNeeded as this driver last wrote it; -1 before the first write.
    int handshakeWritten = -1;
    void setHandshakeNeeded(int v);
    std::atomic<unsigned char> linkError{0};   // read by host threads in SetRegisterData
    // The arguments of FlashLocalRegister.
    unsigned char* LB = nullptr;
    unsigned short* LW = nullptr;
    int RWI = 0;

    const DriverHooks& hooks;

private:
    bool buildNext();
    void rotateReadList();
    bool handshakeStep(QByteArray* reply, RW_VAR*& out);
    bool stationHandshakeFirst(const RW_VAR& entry);
    bool listStep(bool ownLink);                 // true when it called the callback
    void linkErrorCleanUp(bool headCalledBack);
    void dropUnbuildableOnce();
    void appendOnce(const RW_VAR& chunk);
    int parse(int regType, const QString& text) const;

    // Until the host registers its record the driver reads a zeroed one.
    COM_INFO fallbackInfo{};

public:
    struct ChunkKey {
        int station, key, address;
        bool operator==(const ChunkKey& o) const
        {
            return station == o.station && key == o.key && address == o.address;
        }
    };

private:
    QHash<ChunkKey, int> extendIndex;
};

size_t qHash(const PlcDriver::ChunkKey& k, size_t seed = 0);

// A driver's table starts from its class's protocol operations, by their names:
// ReadRegister, WriteRegister, CheckGetData, SaveToLocalDataErea, writeLocal, readLocal
// and the static StringAddressToInt. The driver then fills in its shapes and policies.
template <class D>
constexpr DriverHooks protocolHooks()
{
    DriverHooks h{};
    h.readRegister = [](PlcDriver& d, RW_VAR* v) { static_cast<D&>(d).ReadRegister(v); };
    h.writeRegister = [](PlcDriver& d, RW_VAR* v) { static_cast<D&>(d).WriteRegister(v); };
    h.checkGetData = [](PlcDriver& d, QByteArray* r, int n) { return static_cast<D&>(d).CheckGetData(r, n); };
    h.saveToLocal = [](PlcDriver& d, QByteArray* r) { static_cast<D&>(d).SaveToLocalDataErea(r); };
    h.writeLocal = [](PlcDriver& d, const RW_VAR& v) { static_cast<D&>(d).writeLocal(v); };
    h.readLocal = [](PlcDriver& d, int type, int address, int station, QByteArray* out, int count) {
        static_cast<D&>(d).readLocal(type, address, station, out, count);
    };
    h.stringAddressToInt = D::StringAddressToInt;
    return h;
}

// Advances a PDU sequence number: 0..65535, wrapping to 0.
inline int nextSequence(int seq)
{
    return seq + 1 > 65535 ? 0 : seq + 1;
}

// Advances a data frame's sequence number: 1..255, then 1 again.
inline int nextFrameSequence(int seq)
{
    return seq + 1 > 255 ? 1 : seq + 1;
}

// Appends ceil(total / unit) copies of the template to target, each `unit` units long
// (the last the remainder) and `step` address units apart per length unit; at most
// maxCopies of them, and none whose address would leave the int range.
void WhetherGroup(int total, int unit, RW_VAR* tmpl, QList<RW_VAR>* target, int step = 1,
                  int maxCopies = INT_MAX);
// Sorts by address ascending; equal addresses keep their order.
void Bubble_Sort(QList<RW_VAR>* list);
// Merge of a sorted list of bit entries (bit address, bit count) into blocks aligned to
// whole units of unitBits bits (bit address, unit count) of at most `limit` units: bytes
// by default, or words of 16 bits.
void MergeBitBlocks(const QList<RW_VAR>& sorted, int limit, QList<RW_VAR>* readList, int unitBits = 8);
// Merge of a sorted list of entries (address and length in one unit: bytes, or words in
// word-addressed protocols) into blocks of at most `limit` units; entries whose
// addresses give different keys (for example data-block numbers) never merge.
void MergeByteBlocks(const QList<RW_VAR>& sorted, int limit, QList<RW_VAR>* readList,
                     int (*blockKey)(int address) = nullptr);
