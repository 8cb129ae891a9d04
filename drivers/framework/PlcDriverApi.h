// The records and C entry points every PLC protocol driver library shares with the
// operator-panel runtime that loads it. A runtime compiles against this header with the
// same Qt 6 as the drivers: the records holding Qt members are defined by their field
// order; only COM_INFO (all ints) keeps fixed byte offsets.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>

#define PLC_DRIVER_EXPORT __attribute__((visibility("default")))

// One variable or request.
struct RW_VAR {
    int id0 = 0;            // host's first identifier; 1..11 select the error sub-code
    int id1 = 0;            // host's second identifier; -1 in cyclic read blocks
    int operation = 0;      // 0 read, 1 write
    int passThrough = 0;    // COM_INFO passThrough when the record was made
    int link = 0;           // link number; the driver's own requests carry COM_INFO localLink
    int status = 0;         // result code
    QString text;           // host's variable text, carried unchanged
    QString addressText;    // address text as typed, parsed by the driver
    int regType = 0;        // driver register type code
    int address = 0;        // numeric address, unit per register type and list
    int station = 0;        // PLC station number
    int length = 0;         // units requested (bits, bytes or words)
    int aux0 = 0;           // carried in the pass-through frame
    int aux1 = 0;
    QByteArray value;       // bytes to write, host byte order; empty for reads
};

// One built request, element of the request queue.
struct Protocol {
    QByteArray frame;
    int frameLength = 0;        // bytes of frame to send
    int replyLength = 0;        // exact reply length; -1 any length; 0 no reply expected
    int replyHeaderLength = 0;  // offset of the first data byte in the reply
    int replyDataLength = 0;    // data bytes in the reply
    RW_VAR var;                 // copy of the variable the request serves
};

// One mirror chunk of multi-station mode.
struct EXTENDVAR {
    int station = 0;
    int regType = 0;            // the area key
    int address = 0;            // byte address
    QByteArray data = QByteArray(4, '\0');  // first byte holds the register byte
};

// Both hold only ints and Qt's implicitly shared values, so lists may move them as bytes.
Q_DECLARE_TYPEINFO(RW_VAR, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Protocol, Q_RELOCATABLE_TYPE);

// The host's variable record; drivers only read the named fields.
struct HOST_VAR {
    unsigned char hostByte0 = 0;        // the host's
    unsigned char regType = 0;
    unsigned char station = 0;
    unsigned char hostBytes3to7[5] = {};  // the host's
    QString addressText;
    QString text;
    int count = 0;                      // units to read
};
static_assert(offsetof(HOST_VAR, regType) == 1 && offsetof(HOST_VAR, station) == 2
                  && offsetof(HOST_VAR, addressText) == 8,
              "HOST_VAR: the fields the driver reads keep their leading offsets");

// The host's communication record, shared in place by host and driver.
struct COM_INFO {
    int hostReserved0to15[4];  // not touched by the driver
    int frameLimit;            // units per request frame, at least 1
    int hostReserved20;        // not touched
    int defaultStation;        // station of every variable when multiStation is 0
    int retryLimit;            // resends of a failed request before giving up
    int retryCount;            // driver: resends so far
    int multiStation;          // 0 one station; other: each variable names its station
    int handshakeNeeded;       // driver: 1 while the connection handshake must run
    int framesExpected;        // driver: replies the current request needs
    int framesAnswered;        // driver: replies of the current request so far
    int startState;            // driver: set to 0 by SetComInfo
    int passThrough;           // non-zero: requests go out as pass-through frames
    int localLink;             // link number of the driver's own link
    int writeMode;             // 2: SetRegisterData queues writes to the PLC
    int scanComplete;          // driver: 1 once every cyclic block has been answered
    int callbackParam;         // first argument of every callback call
};
static_assert(offsetof(COM_INFO, frameLimit) == 16, "COM_INFO layout");
static_assert(offsetof(COM_INFO, defaultStation) == 24, "COM_INFO layout");
static_assert(offsetof(COM_INFO, retryLimit) == 28, "COM_INFO layout");
static_assert(offsetof(COM_INFO, retryCount) == 32, "COM_INFO layout");
static_assert(offsetof(COM_INFO, multiStation) == 36, "COM_INFO layout");
static_assert(offsetof(COM_INFO, handshakeNeeded) == 40, "COM_INFO layout");
static_assert(offsetof(COM_INFO, framesExpected) == 44, "COM_INFO layout");
static_assert(offsetof(COM_INFO, framesAnswered) == 48, "COM_INFO layout");
static_assert(offsetof(COM_INFO, startState) == 52, "COM_INFO layout");
static_assert(offsetof(COM_INFO, passThrough) == 56, "COM_INFO layout");
static_assert(offsetof(COM_INFO, localLink) == 60, "COM_INFO layout");
static_assert(offsetof(COM_INFO, writeMode) == 64, "COM_INFO layout");
static_assert(offsetof(COM_INFO, scanComplete) == 68, "COM_INFO layout");
static_assert(offsetof(COM_INFO, callbackParam) == 72, "COM_INFO layout");
static_assert(sizeof(COM_INFO) == 76, "COM_INFO layout");

// result: 1 the one-shot read finished, 2 it ended with a link error.
typedef void (*CallBackFunc)(int callbackParam, int id0, int id1, int result);
typedef void (*NoticeFunc)(const QList<RW_VAR>* list, int id0, int flag);

// The exports. QString and QByteArray arguments are taken by value, as Qt objects.
// FlashLocalRegister takes the host's byte and word areas as pointers (a 64-bit host
// cannot pass a pointer in an int).
extern "C" {
PLC_DRIVER_EXPORT void SetComInfo(COM_INFO* info);
PLC_DRIVER_EXPORT void RegistCallBackFuncIntf(CallBackFunc fn, NoticeFunc notice);
PLC_DRIVER_EXPORT void FlashLocalRegister(unsigned char* lb, unsigned short* lw, int rwi);
PLC_DRIVER_EXPORT int AddListReadVar(RW_VAR* var);
PLC_DRIVER_EXPORT int ReCreatReadVarList(QList<HOST_VAR*>* list);
PLC_DRIVER_EXPORT int AddListWriteVar(RW_VAR* var, int force);
PLC_DRIVER_EXPORT int AddListOnceReadVar(RW_VAR* var, int raw);
PLC_DRIVER_EXPORT Protocol* ComCommunication();
PLC_DRIVER_EXPORT RW_VAR* DataCom(QByteArray* reply, int length);
PLC_DRIVER_EXPORT int QueryFinishFlag();
PLC_DRIVER_EXPORT int GetRegisterData(int word, int regType, QString addressText, int station,
                                      QByteArray* out, int count);
PLC_DRIVER_EXPORT int SetRegisterData(QString text, int regType, QString addressText, int station,
                                      QByteArray data, int count, int id0, int id1);
PLC_DRIVER_EXPORT int PLCAddressChangeIntef(int regType, QString addressText);
// s7tcp only.
PLC_DRIVER_EXPORT void EnableEthernet(int station, int mode);
}

// Pointer types a runtime resolves the exports into.
using SetComInfoFn = void (*)(COM_INFO*);
using RegistCallBackFuncIntfFn = void (*)(CallBackFunc, NoticeFunc);
using FlashLocalRegisterFn = void (*)(unsigned char*, unsigned short*, int);
using AddListReadVarFn = int (*)(RW_VAR*);
using ReCreatReadVarListFn = int (*)(QList<HOST_VAR*>*);
using AddListWriteVarFn = int (*)(RW_VAR*, int);
using AddListOnceReadVarFn = int (*)(RW_VAR*, int);
using ComCommunicationFn = Protocol* (*)();
using DataComFn = RW_VAR* (*)(QByteArray*, int);
using QueryFinishFlagFn = int (*)();
using GetRegisterDataFn = int (*)(int, int, QString, int, QByteArray*, int);
using SetRegisterDataFn = int (*)(QString, int, QString, int, QByteArray, int, int, int);
using PLCAddressChangeIntefFn = int (*)(int, QString);
using EnableEthernetFn = void (*)(int, int);
