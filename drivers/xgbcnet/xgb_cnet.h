// xgbcnet: LG/LSIS XGT-series PLCs (XGB) in the binary XGT frames behind the 20-byte
// "LSIS-XGT" company header. Register types 0-20, their address texts, the block and
// contact reads, the block and bit writes, the reply check and the register mirror.
// No connection handshake.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class XgbCnet : public PlcDriver {
public:
    enum RegType {
        PBit = 0, MBit, KBit, LBit, FBit, TContact, CContact,
        PWord, MWord, KWord, LWord, FWord, DWord, SWord, TWord, CWord, UWord, ZWord, NWord, RWord,
        Type20Word,
        TypeCount
    };
    // Words (or contacts) of each mirror area.
    static constexpr int PWords = 2050, MWords = 2050, KWords = 8194, LWords = 4099, FWords = 2050;
    static constexpr int Contacts = 2050;
    static constexpr int DWords = 20003, SWords = 130, TWords = 2050, CWords = 2050, UWords = 355;
    static constexpr int ZWords = 130, NWords = 10243, RWords = 16386, Type20Words = 32770;

    XgbCnet();

    static int StringAddressToInt(int regType, const QString& text);
    // The mirror elements of a register type: bits for the bit types, else words or contacts.
    static RegisterSpan registerSpan(int regType);
    static bool isBit(int regType) { return regType >= PBit && regType <= FBit; }
    static bool isContact(int regType) { return regType == TContact || regType == CContact; }
    static bool isWord(int regType) { return regType >= PWord && regType <= Type20Word; }

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void ReadBool_T_C(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);
    void WriteBool(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    MirrorWords wordArea(int regType);
    MirrorBytes contactArea(int regType);

    // Mirror areas, all zero at load.
    unsigned short pArea[PWords] = {};
    unsigned short mArea[MWords] = {};
    unsigned short kArea[KWords] = {};
    unsigned short lArea[LWords] = {};
    unsigned short fArea[FWords] = {};
    unsigned char tContacts[Contacts] = {};
    unsigned char cContacts[Contacts] = {};
    unsigned short dArea[DWords] = {};
    unsigned short sArea[SWords] = {};
    unsigned short tWords[TWords] = {};
    unsigned short cWords[CWords] = {};
    unsigned short uArea[UWords] = {};
    unsigned short zArea[ZWords] = {};
    unsigned short nArea[NWords] = {};
    unsigned short rArea[RWords] = {};
    unsigned short type20Area[Type20Words] = {};

private:
    void queueFrame(const RW_VAR& var, const QByteArray& body, int replyLength, int replyHeader, int replyData);
};

void SaveTC_unsigned_char(const QByteArray& reply, const Protocol& head, MirrorBytes area);
