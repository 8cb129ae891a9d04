// kvnano: a Keyence KV Nano PLC over the KV host link in its ASCII form. Every request is
// one line ("RDS ..." or "WRS ..." ending in CR), every reply a line ending in CR LF; the
// link is opened by the link start "CR" and its answer "CC". Register types 0-19 (relays,
// link relays, timer and counter contacts, 16-bit words and 32-bit values), their address
// texts, the frames, the reply check and the register mirror, which holds one byte per
// bit and is one for all stations.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class KvNano : public PlcDriver {
public:
    enum RegType {
        R = 0, B, MR, LR, CR, VB, T, C, DM, W, TM, Z, TC, TS, CC, CS, CTH, CTC, CM, VM,
        TypeCount
    };
    // Elements of each area (bits, contacts, words or 32-bit values).
    static const int Elements[TypeCount];
    // The widest counts the frames' count fields carry: 3 digits for bits and words, 2
    // for contacts and 32-bit values, 1 for CTH and CTC.
    static int countFieldLimit(int regType);

    KvNano();

    static bool isBitType(int t) { return t >= R && t <= C; }
    static bool isWordType(int t) { return (t >= DM && t <= Z) || t == CM || t == VM; }
    static bool isValueType(int t) { return t >= TC && t <= CTC; }
    static const char* device(int regType);

    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);

    // Shadows the framework's: this driver reports 0 however many blocks it built.
    int ReCreatReadVarList(QList<HOST_VAR*>* list);
    int WordVarReCreat(QList<RW_VAR>* sorted, int limit, int appended);
    int DoubleWordVarReCreat(QList<RW_VAR>* sorted, int limit, int appended);

    void Keyence_HandShake();
    int Keyence_CheckHSReturn(QByteArray* reply);
    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadBool_RMRLRCR(RW_VAR* var);
    void ReadBool_BVB(RW_VAR* var);
    void ReadBool_TC(RW_VAR* var);
    void ReadAnalog_DMTMZCMVM(RW_VAR* var);
    void ReadAnalog_TC_CS(RW_VAR* var);
    void ReadAnalog_CTCCTH(RW_VAR* var);
    void WriteBool_RMRLRCR(RW_VAR* var);
    void WriteBool_BVB(RW_VAR* var);
    void WriteBool_TC(RW_VAR* var);
    void WriteAnalog_W(RW_VAR* var);
    void WriteAnalog_DMTMZCMVM(RW_VAR* var);
    void WriteAnalog_TC_CS(RW_VAR* var);
    void WriteAnalog_CTCCTH(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void SaveBit_unsigned_char(const QByteArray& reply, unsigned char* area, int size, int stride);
    void SaveWord_unsigned_short(const QByteArray& reply, unsigned short* area, int size);
    void SaveWord_unsigned_int(const QByteArray& reply, quint32* area, int size, int stride);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    // Units of a cyclic block, and the merge limit of its working list.
    int blockUnits(int regType) const;

    unsigned char* bitArea(int regType);
    unsigned short* wordArea(int regType);
    quint32* valueArea(int regType);

    // Mirror areas in the order of the register types, all zero at load.
    unsigned char rArea[9600] = {};
    unsigned char bArea[8192] = {};
    unsigned char mrArea[9600] = {};
    unsigned char lrArea[3200] = {};
    unsigned char crArea[1440] = {};
    unsigned char vbArea[8192] = {};
    unsigned char tArea[512] = {};
    unsigned char cArea[256] = {};
    unsigned short dmArea[32768] = {};
    unsigned short wArea[16384] = {};
    unsigned short tmArea[512] = {};
    unsigned short zArea[13] = {};
    quint32 tcArea[512] = {};
    quint32 tsArea[512] = {};
    quint32 ccArea[256] = {};
    quint32 csArea[256] = {};
    quint32 cthArea[4] = {};
    quint32 ctcArea[8] = {};
    unsigned short cmArea[9000] = {};
    unsigned short vmArea[10000] = {};

private:
    void queueLine(const RW_VAR& var, const QByteArray& line, int replyLength, int header, int data);
};
