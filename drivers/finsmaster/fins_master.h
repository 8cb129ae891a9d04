// finsmaster: Omron PLCs through FINS memory area commands carried in FINS/TCP frames.
// Register types 0-13 (bits of the CIO, WR, HR, AR and DM areas, timer and counter
// completion flags, the words of those areas and the timer and counter present values),
// their address texts, the node address request each PLC station gets before its first
// request, the read and write frames, the reply checks and the register mirror (areas for
// one station, chunks per station in multi-station mode).
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

#include <QMap>

class Omron_Fins_TcpIP_Series : public PlcDriver {
public:
    enum RegType {
        CioBit = 0, WrBit, HrBit, ArBit, DmBit,
        TimerFlag, CounterFlag,
        CioWord, WrWord, HrWord, ArWord, DmWord,
        TimerPv, CounterPv,
        TypeCount
    };
    // Words of each word area, bytes of each flag area.
    static constexpr int CioWords = 6150, WrWords = 515, HrWords = 515, ArWords = 960;
    static constexpr int TimerPvWords = 4100, CounterPvWords = 4100, DmWords = 32770;
    static constexpr int FlagBytes = 515;
    // The FINS/TCP header, and with the FINS header and command and end codes, the reply
    // header of a memory area command.
    static constexpr int TcpHeader = 16;
    static constexpr int ReplyHeader = 30;
    // The client node address the node address request asks for.
    static constexpr int ClientNode = 100;

    Omron_Fins_TcpIP_Series();

    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);
    static bool isBit(int regType) { return regType >= CioBit && regType <= DmBit; }
    static bool isFlag(int regType) { return regType == TimerFlag || regType == CounterFlag; }
    static bool isWord(int regType) { return regType >= CioWord && regType <= CounterPv; }
    // The memory area code a read of the type carries; 0 for a type without one.
    static int readAreaCode(int regType);
    // The beginning address a frame carries: counters are numbered from 0x8000.
    static int frameAddress(int regType, int address);

    // Station handshake.
    void OMRON_HandShake();
    int OMRON_CheckHSReturn(QByteArray* reply);
    static bool isNodeAddressRequest(const Protocol& p);

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);
    void WriteBool(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    // Merges one sorted group of word blocks of a station into readList (limit words a
    // block); returns appended plus the blocks it appended.
    int WordVarReCreat(QList<RW_VAR>* blocks, int limit, int appended);

    MirrorWords wordArea(int regType);
    MirrorBytes flagArea(int regType);

    // Handshake state per station: 1 pending, 0 done; absent: not contacted since the
    // last give-up. Touched on the communication thread only.
    QMap<int, int> stationMap;

    // Mirror areas, all zero at load.
    unsigned short cioArea[CioWords] = {};
    unsigned short wrArea[WrWords] = {};
    unsigned short hrArea[HrWords] = {};
    unsigned short arArea[ArWords] = {};
    unsigned short timerPvArea[TimerPvWords] = {};
    unsigned short counterPvArea[CounterPvWords] = {};
    unsigned short dmArea[DmWords] = {};
    unsigned char timerFlagArea[FlagBytes] = {};
    unsigned char counterFlagArea[FlagBytes] = {};

private:
    QByteArray header(int command, int dataBytes) const;
    void saveFlags(const QByteArray& reply, const Protocol& head, MirrorBytes area);
    void saveChunks(const QByteArray& reply, const Protocol& head);
};
