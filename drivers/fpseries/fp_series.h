// fpseries: Matsushita (Panasonic) FP-series PLCs in MEWTOCOL-COM frames: "%", the
// station, "#", the command and its fields, a two-digit XOR block check and CR. Register
// types 0-14 (X, Y, R, L, timer and counter contacts, the words of X, Y, R and L, the
// DT, LD and FL data registers, timer/counter set and elapsed values), their address
// texts, the read and write commands, the reply check and the register mirror. One
// station at a time: in multi-station mode requests are queued and sent with their
// station, but no cyclic list is built and no reply is stored. No handshake.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class fpseries : public PlcDriver {
public:
    enum RegType {
        XContact = 0, YContact, RContact, LContact, TContact, CContact,
        WX, WY, WR, WL,
        DT, LD, FL,
        SV, EV,
        TypeCount
    };
    // Words of each area.
    static constexpr int ContactWords = 1250;       // timer and counter contacts 0-19999
    static constexpr int RelayWords = 10000;        // X, Y, R, L
    static constexpr int DtWords = 100000, LdWords = 10000, FlWords = 100000;
    static constexpr int SetValueWords = 10000;     // SV and EV
    // A reply's "%", station, "$" and two command characters; its block check and CR.
    static constexpr int ReplyHeader = 6;
    static constexpr int ReplyTrailer = 3;

    fpseries();

    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);
    static bool isContact(int regType) { return regType >= XContact && regType <= CContact; }
    static bool isWord(int regType) { return regType >= WX && regType <= EV; }
    // The device letter of a contact or relay-word command, or of a data register read.
    static char deviceLetter(int regType);

    // Frame pieces.
    static QByteArray stationDigits(int station);
    static QByteArray digits(qint64 value, int width);
    static QByteArray dataField(const QByteArray& value, int words);
    static void finish(QByteArray& frame);     // block check and CR

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadAnalog_Contact(RW_VAR* var);
    void ReadAnalog_DLF(RW_VAR* var);
    void ReadAnalog_SVEV(RW_VAR* var);
    void WriteBool_Contact(RW_VAR* var);
    void WriteAnalog_Contact(RW_VAR* var);
    void WriteAnalog_DLF(RW_VAR* var);
    void WriteAnalog_SVEV(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void SaveWord_unsigned_short(QByteArray* reply, MirrorWords area);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    MirrorWords wordArea(int regType);

    // Mirror areas, all zero at load.
    unsigned short timerContactArea[ContactWords] = {};
    unsigned short counterContactArea[ContactWords] = {};
    unsigned short xArea[RelayWords] = {};
    unsigned short yArea[RelayWords] = {};
    unsigned short rArea[RelayWords] = {};
    unsigned short lArea[RelayWords] = {};
    unsigned short dtArea[DtWords] = {};
    unsigned short ldArea[LdWords] = {};
    unsigned short flArea[FlWords] = {};
    unsigned short svArea[SetValueWords] = {};
    unsigned short evArea[SetValueWords] = {};

private:
    void queueRead(RW_VAR* var, QByteArray frame);
    void queueWrite(RW_VAR* var, QByteArray frame);
};
