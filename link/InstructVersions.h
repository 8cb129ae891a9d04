#pragma once
// What a PLC must have to take the compiled program: the lowest firmware per instruction, the
// models that accept some instructions and the imported graphics, and the firmware that two
// operand forms need. All static, never instantiated; a QObject only for its translation
// context.

#include "ladder/CodeImage.h"

#include <QMap>
#include <QObject>
#include <QVector>

class InstructVersions : public QObject
{
    Q_OBJECT
public:
    InstructVersions() = delete;

    // Fills minFirmware (opcodes 0 to 243); a filled map stays as it is.
    static void initInstructVersions();
    // Opcode -> lowest firmware version that runs it (0: any). Empty until filled.
    static QMap<int, quint32> minFirmware;

    // The model codes that accept the opcode, in a fixed order; empty: every model.
    static QVector<int> supportedModels(int opcode);
    // The model codes that accept imported graphics.
    static QVector<int> graphicsModels();

    // X and Y numbered from 512 (octal 1000) on: 0x1027, else 0.
    static quint32 operandAddressFirmware(const stCodeOperand &operand);
    // A bit-group digit count in the index word (not an index-register address): 0x1025, else 0.
    static quint32 bitGroupFirmware(const stCodeOperand &operand);
};
