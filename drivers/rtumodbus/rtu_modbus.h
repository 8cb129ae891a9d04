// rtumodbus: a Modbus RTU master for slaves on the host's serial line. Register types
// 0-5 (discrete inputs, coils, coils from 3000, input registers, holding registers,
// holding registers from 3000), their address texts, the read and write frames with
// their CRC, the reply check, broadcast writes to station 0, and the register mirror:
// six areas for one station, or per-station chunks. No connection handshake.
#pragma once

#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

class RtuModbus : public PlcDriver {
public:
    enum RegType { InputBit = 0, Coil, UpperCoil, InputRegister, HoldingRegister, UpperRegister, TypeCount };
    // Mirror bytes of each area: bits packed eight a byte, registers high byte first at
    // byte offset 2r.
    static constexpr int InputBitBytes = 512, CoilBytes = 512, UpperCoilBytes = 7816;
    static constexpr int InputRegisterBytes = 512, HoldingRegisterBytes = 512, UpperRegisterBytes = 8190;
    // Types 2 and 5 address the coils and holding registers from 3000 on.
    static constexpr int UpperBase = 3000;
    // What one frame carries: 2000 bits (250 bytes) or 125 registers read, 123 registers
    // written.
    static constexpr int MaxReadBitBytes = 250;
    static constexpr int MaxReadRegisters = 125;
    static constexpr int MaxWriteRegisters = 123;
    static constexpr int WriteQueueCapacity = 255;

    RtuModbus();

    // Bit types "n.m" (bit n * 8 + m); register types the byte offset 2r of register r
    // (an odd offset is refused); other types the whole text as a number.
    static int StringAddressToInt(int regType, const QString& text);
    static RegisterSpan registerSpan(int regType);
    static bool isBit(int regType) { return regType >= InputBit && regType <= UpperCoil; }
    static bool isRegister(int regType) { return regType >= InputRegister && regType <= UpperRegister; }
    // Station 0 is the broadcast address: every slave obeys a write, none answers.
    static bool isBroadcast(int station) { return (station & 0xFF) == 0; }

    void ReadRegister(RW_VAR* var);
    void WriteRegister(RW_VAR* var);
    void ReadBool(RW_VAR* var);
    void ReadAnalog(RW_VAR* var);
    void WriteBool(RW_VAR* var);
    void WriteAnalog(RW_VAR* var);

    int CheckGetData(QByteArray* reply, int length);
    void SaveToLocalDataErea(QByteArray* reply);
    void writeLocal(const RW_VAR& var);
    void readLocal(int regType, int address, int station, QByteArray* out, int count);

    // Bytes of bits and registers a read frame or a cyclic block holds.
    int bitLimit() const { return qMin(frameLimit(), MaxReadBitBytes); }
    int registerLimit() const { return qMin(frameLimit(), MaxReadRegisters); }

    MirrorBytes area(int regType);

    // Mirror areas, all zero at load.
    unsigned char inputBitArea[InputBitBytes] = {};
    unsigned char coilArea[CoilBytes] = {};
    unsigned char upperCoilArea[UpperCoilBytes] = {};
    unsigned char inputRegisterArea[InputRegisterBytes] = {};
    unsigned char holdingRegisterArea[HoldingRegisterBytes] = {};
    unsigned char upperRegisterArea[UpperRegisterBytes] = {};

private:
    void queueFrame(const RW_VAR& var, QByteArray frame, int replyLength, int replyHeader, int replyData);
};
