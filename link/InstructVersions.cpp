#include "link/InstructVersions.h"

QMap<int, quint32> InstructVersions::minFirmware;

namespace {
constexpr int kModelMultiAxis = 516;             // JMz_64MT_A
constexpr quint32 kFirstHighXY = 0x220C4280u;    // X1000 (octal), the first of the upper X and Y
constexpr quint32 kLastBitGroupWord = 0x200058FFu; // index-register addresses start above
}

void InstructVersions::initInstructVersions()
{
    if (!minFirmware.isEmpty())
        return;
    for (int opcode = 0; opcode <= 214; ++opcode)
        minFirmware.insert(opcode, 0);
    struct Row { int first; int last; quint32 firmware; };
    static const Row rows[] = {
        {215, 216, 0x577},   // SEND, REV
        {217, 229, 0x966},   // STL .. PAUSE (223 has no mnemonic)
        {230, 232, 0x1026},  // POLYLINEI, LINEI, ARCI
        {233, 233, 0x1028},  // HMIBLOCK
        {234, 240, 0x1033},  // ABS .. FOLLOW
        {241, 242, 0x1105},  // ZRNR, EPLSR
        {243, 243, 0x1052},  // KEYPF: lower than the row before
    };
    for (const Row &r : rows)
        for (int opcode = r.first; opcode <= r.last; ++opcode)
            minFirmware.insert(opcode, r.firmware);
}

QVector<int> InstructVersions::supportedModels(int opcode)
{
    if (opcode >= 222 && opcode <= 233) // POLYLINEF .. HMIBLOCK
        return {kModelMultiAxis};
    if (opcode == 173) // HCNT
        return {0, 1, 3, 2, 257, 256, 259, 258, 512, 513, 515, 514};
    return {};
}

QVector<int> InstructVersions::graphicsModels() { return {kModelMultiAxis}; }

quint32 InstructVersions::operandAddressFirmware(const stCodeOperand &operand)
{
    const int low = operand.nKind & 0x0F;
    return (low == CODE_OPERAND_X || low == CODE_OPERAND_Y) && operand.nValue >= kFirstHighXY
        ? 0x1027 : 0;
}

quint32 InstructVersions::bitGroupFirmware(const stCodeOperand &operand)
{
    return operand.nIndex - 1u < kLastBitGroupWord ? 0x1025 : 0;
}
