// xgtcpu: LG/LSIS XGT-series PLCs in the short ASCII frames: STX, a command letter, a
// device code, hexadecimal fields, a two-digit byte-sum check and ETX. Register types
// 0-20, their address texts, the word read, word write and bit set/reset frames, the
// reply check and the register mirror, whose last stored word is also copied to the
// host's word area. No connection handshake.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class XgtCpu : public PlcDriver {
public:
    enum RegType {
        HBit = 0, IBit, JBit, KBit, NBit, ABit, LBit, MBit,
        HWord, IWord, JWord, KWord, NWord, AWord, BWord, CWord, OWord, SWord, RWord, BraceWord, QWord,
        TypeCount
    };
    // Words of each mirror area, by device code.
    static constexpr int HWords = 1027, IWords = 1027, JWords = 2051, KWords = 4099, NWords = 1027;
    static constexpr int OWords = 130, AWords = 10243, BWords = 1027, CWords = 1027, LWords = 1027;
    static constexpr int MWords = 1027, RWords = 10243, SWords = 130, BraceWords = 10243, QWords = 324;
    // The byte-count field is one byte wide: a frame carries at most 127 words.
    static constexpr int MaxFrameWords = 127;

    XgtCpu();

    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);
    static char deviceCode(int regType);
    static bool isBit(int regType) { return regType >= HBit && regType <= MBit; }
    static bool isWord(int regType) { return regType >= HWord && regType <= QWord; }

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);
    void WriteBool(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void SaveWordToUS(const QByteArray& reply, MirrorWords area);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    // Words per list block and frame: the frame limit, at most MaxFrameWords.
    int wordLimit() const { return qMin(frameLimit(), MaxFrameWords); }
    // Appends the cyclic blocks that cover a sorted list of bit entries (bit address,
    // bit count) to readList: byte-aligned bit addresses and byte counts of at most
    // `limit` bytes. Returns `index` advanced by the blocks appended. Kept for hosts
    // that build bit blocks themselves; the driver's own lists read bits as words.
    int BitVarReCreat(QList<RW_VAR>* list, int limit, int index);

    MirrorWords wordArea(int regType);

    // Mirror areas, all zero at load.
    unsigned short hArea[HWords] = {};
    unsigned short iArea[IWords] = {};
    unsigned short jArea[JWords] = {};
    unsigned short kArea[KWords] = {};
    unsigned short nArea[NWords] = {};
    unsigned short oArea[OWords] = {};
    unsigned short aArea[AWords] = {};
    unsigned short bArea[BWords] = {};
    unsigned short cArea[CWords] = {};
    unsigned short lArea[LWords] = {};
    unsigned short mArea[MWords] = {};
    unsigned short rArea[RWords] = {};
    unsigned short sArea[SWords] = {};
    unsigned short braceArea[BraceWords] = {};
    unsigned short qArea[QWords] = {};
};

// 32-bit values as pairs of area words, the two words of a pair exchanged: for each
// pair j, word index + 2j + 1 holds the host's bytes 4j, 4j + 1 and word index + 2j its
// bytes 4j + 2, 4j + 3. Counts are in words; GetWordFromUI with a count of 1 reads only
// word index + 1.
void GetWordFromUI(QByteArray& out, MirrorWords area, int index, int count);
void SetWordToUI(int index, MirrorWords area, const QByteArray* in, int count);
