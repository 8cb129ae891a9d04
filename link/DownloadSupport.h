#pragma once
// Whether the compiled program may go to the connected PLC: every instruction and operand of
// the code image against the PLC's firmware version and the project's PLC model
// (g_plcModelCode), and the imported graphics against the model.

#include "ladder/CodeImage.h"

#include <QString>

enum SupportResult : int {
    SUPPORT_OK = 0,
    SUPPORT_OPERAND_ADDRESS = 1,      // an X or Y operand from 512 on needs a newer firmware
    SUPPORT_INSTRUCTION_FIRMWARE = 2, // an instruction needs a newer firmware
    SUPPORT_INSTRUCTION_MODEL = 3,    // an instruction the project's model does not have
    SUPPORT_BIT_GROUP = 4,            // a bit-group word operand needs a newer firmware
    SUPPORT_GRAPHICS_MODEL = 5,       // imported graphics on a model that does not take them
};

// The graphics first, then the main program's instructions in order, then each subprogram's in
// image order; the first failing instruction decides. `name` receives its mnemonic (empty when
// the opcode has none) for results 2 and 3.
int checkCodeImageSupport(const stCodeImage &image, quint32 firmware, QString &name);
// Firmware of the opcode, its models, then each operand (results 0 to 4).
int checkInstructionSupport(const stCodeInstr &instruction, quint32 firmware, QString &name);
// Results 0, 1 or 4.
int checkOperandFirmware(const stCodeOperand &operand, quint32 firmware);
