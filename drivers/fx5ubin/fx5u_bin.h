// fx5ubin: a Mitsubishi FX5U PLC in MC protocol 3E frames, binary code. Register types
// 0-16 (bit devices X to B, one bit of a data register, word devices D to W), their
// address texts, the batch read and write frames, the read-modify-write of one bit of a
// data register, the reply check and the register mirror, which is one for all
// stations. No connection handshake.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class Fx5uBin : public PlcDriver {
public:
    enum RegType {
        XBit = 0, YBit, MBit, LBit, FBit, TSBit, CSBit, SBit, SMBit, BBit,
        DBit,   // one bit of a data register: word * 16 + bit
        DWord, RWord, TNWord, CNWord, SDWord, WWord,
        TypeCount
    };
    // Bytes of packed bits of each bit area, words of each word area.
    static constexpr int XBytes = 1024, YBytes = 1024, MBytes = 7680, LBytes = 7680, FBytes = 128;
    static constexpr int TSBytes = 512, CSBytes = 256, SBytes = 4096, SMBytes = 10000, BBytes = 256;
    static constexpr int DWords = 8000, RWords = 32768, TNWords = 512, CNWords = 256, SDWords = 12000;
    static constexpr int WWords = 512;
    // What one frame carries: a batch read holds up to 960 words or 7168 points (448
    // words of bits); a word write up to 121 words, since its request data length
    // (12 + 2n) is kept within one byte.
    static constexpr int MaxReadWords = 960;
    static constexpr int MaxBitPoints = 7168;
    static constexpr int MaxReadBitWords = MaxBitPoints / 16;
    static constexpr int MaxWriteWords = 121;

    Fx5uBin();

    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);
    // The device code a frame carries for a register type; 0 for a type without one.
    static int deviceCode(int regType);
    static bool isBit(int regType) { return regType >= XBit && regType <= BBit; }
    static bool isWord(int regType) { return regType >= DWord && regType <= WWord; }

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadBool(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);
    void WriteBool(RW_VAR* var);
    void WriteBool_D_Bit(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void SaveBitToUC(const QByteArray& reply, MirrorBytes area);
    void SaveWordToUS(const QByteArray& reply, MirrorWords area);
    void SpecialRegisterSave(QByteArray* reply, MirrorWords area);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    // Words a read frame or a cyclic word block holds: the frame limit, within a frame.
    int wordLimit() const { return qMin(frameLimit(), MaxReadWords); }
    // Words of a cyclic bit block: frameLimit bytes of bits, at least one word.
    int bitBlockWords() const { return qBound(1, frameLimit() / 2, MaxReadBitWords); }
    // Words of a one-shot bit chunk: the frame limit, within a frame.
    int bitChunkWords() const { return qMin(frameLimit(), MaxReadBitWords); }

    MirrorBytes bitArea(int regType);
    MirrorWords wordArea(int regType);

    // Mirror areas, all zero at load.
    unsigned char xArea[XBytes] = {};
    unsigned char yArea[YBytes] = {};
    unsigned char mArea[MBytes] = {};
    unsigned char lArea[LBytes] = {};
    unsigned char fArea[FBytes] = {};
    unsigned char tsArea[TSBytes] = {};
    unsigned char csArea[CSBytes] = {};
    unsigned char sArea[SBytes] = {};
    unsigned char smArea[SMBytes] = {};
    unsigned char bArea[BBytes] = {};
    unsigned short dArea[DWords] = {};
    unsigned short rArea[RWords] = {};
    unsigned short tnArea[TNWords] = {};
    unsigned short cnArea[CNWords] = {};
    unsigned short sdArea[SDWords] = {};
    unsigned short wArea[WWords] = {};
};
