// s7tcp: an S7-300 over ISO transport (COTP) on TCP with the RFC 1006 header (TPKT).
// Register types 0-9, their address texts, the connection handshake, the read and write
// jobs and their reply checks, and the station registry.
#pragma once

#include "PlcDriver.h"
#include "Func_GetOrSetData.h"

#include <QMap>

class S7Tcp : public PlcDriver {
public:
    enum RegType {
        InputBit = 0, OutputBit, FlagBit, DbBit,
        InputWord, OutputWord, FlagWord, DbWord, DbDoubleWord, FlagDoubleWord
    };
    static constexpr int AreaSize = 4096;
    static constexpr int DbCount = 256;
    static constexpr int DbSize = 8192;
    static constexpr int DbAreaSize = DbCount * DbSize + 256;
    // The setup job negotiates a 240-byte PDU: a read reply carries 18 bytes of headers,
    // a write job 28, so a block reads at most 222 bytes and writes at most 106 words.
    static constexpr int PduLength = 240;
    static constexpr int MaxReadBytes = PduLength - 18;
    static constexpr int MaxWriteWords = (PduLength - 28) / 2;

    S7Tcp();

    static int StringAddressToInt(int regType, const QString& text);

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadBool(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void ReadAnalog_DB(RW_VAR* var);
    void WriteBool(RW_VAR* var);
    void WriteBool_DB(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);
    void WriteAnalog_DB(RW_VAR* var);
    void WriteAnalog_D_DB(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void SIEMENS_HandShake();
    int SIEMENS_CheckHSReturn(QByteArray* reply);

    void EnableEthernet(int station, int mode);
    int Ethernetcontains(int station);

    // Mirror switch by register type.
    MirrorBytes areaOf(int regType);
    MirrorBytes areaAt(int regType, int& address, int unitsPerByte);
    static int areaKey(int regType);
    static QPair<qint64, qint64> chunkRange(int key, qint64 start);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    // Read block limit in bytes: the frame limit, within the PDU.
    int readLimit() const { return qMin(frameLimit(), MaxReadBytes); }
    // Cyclic word and data-block blocks: frameLimit words, within the PDU.
    int wordBlockBytes() const { return 2 * qMin(frameLimit(), MaxReadBytes / 2); }

    QMap<int, int> stationMap;
    QMutex stationMutex;
    unsigned char inputArea[AreaSize] = {};
    unsigned char outputArea[AreaSize] = {};
    unsigned char flagArea[AreaSize] = {};
    unsigned char dbArea[DbAreaSize] = {};

private:
    void queueRead(const RW_VAR& var, int db, int area, int bitStart);
    void queueWrite(const RW_VAR& var, int transport, int count, int db, int area, int bitStart,
                    int dataTransport, int dataLength, const QByteArray& data);
    void writeBits(const RW_VAR& var, int db, int area, int firstBit);
    static QByteArray wordData(const RW_VAR& var, bool doubleWords);
};
