// s7serial: an S7-300 PLC through a serial PC adapter for its MPI bus. The adapter speaks
// in control bytes (STX, DLE) and messages that end in DLE ETX and an XOR block check,
// with every DLE inside a message sent twice. The connection is a 16-frame dialogue; each
// S7 read or write job is a 7-frame dialogue whose data message carries a one-byte
// sequence number. Register types 0-9 (I, Q, M and data-block bits; IW, QW, MW, DBW, DBD,
// MD), their address texts, the lists and the mirror, single station only.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class S7Serial : public PlcDriver {
public:
    enum RegType {
        InputBit = 0, OutputBit, FlagBit, DbBit,
        InputWord, OutputWord, FlagWord, DbWord, DbDoubleWord, FlagDoubleWord,
        TypeCount
    };
    static constexpr int AreaSize = 4096;
    static constexpr int DbCount = 256;
    static constexpr int DbSize = 8193;
    static constexpr int DbAreaSize = DbCount * DbSize;
    // A read job's data is at most 222 bytes, a word write at most 106 words: the PDU is
    // kept at 240 bytes whatever the setup job offers.
    static constexpr int MaxReadBytes = 222;
    static constexpr int MaxWriteWords = 106;
    static constexpr unsigned char Stx = 0x02, Dle = 0x10, Etx = 0x03;

    S7Serial();

    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);
    static int areaByte(int regType);
    static bool isDbType(int t) { return t == DbBit || t == DbWord || t == DbDoubleWord; }

    // The adapter link.
    void SIEMENS_HandShake();
    int SIEMENS_CheckHSReturn(QByteArray* reply);
    static int NotFixReturnCheck(QByteArray* reply);
    // A message of the driver: body with its DLEs doubled where `filled` marks a byte the
    // request filled in, then DLE ETX and the block check.
    static QByteArray message(const QByteArray& body, const QList<bool>& filled);
    // A received message's body with its doubled DLEs undone (the end mark and block check
    // cut off); empty when it is no complete message.
    static QByteArray undoubledBody(const QByteArray& message);

    void ReadRegister(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);
    void WriteBool(RW_VAR* var);
    int CheckGetData(QByteArray* reply, int length);

    void SaveToLocalDataErea(QByteArray* reply);
    void SaveWord_unsigned_char(const QByteArray& reply, MirrorBytes area, int from);
    static void Get32BitFromUc(QByteArray* out, MirrorBytes area, int address, int count);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);
    MirrorBytes areaOf(int regType);

    int readLimit() const { return qMin(frameLimit(), MaxReadBytes); }

    unsigned char inputArea[AreaSize] = {};
    unsigned char outputArea[AreaSize] = {};
    unsigned char flagArea[AreaSize] = {};
    unsigned char dbArea[DbAreaSize] = {};

private:
    // The seven frames of a job around its data message.
    void queueJob(const RW_VAR& var, const QByteArray& dataMessage, int step4Reply, int header, int data);
    bool checkJobReply(const QByteArray& reply) const;
};
