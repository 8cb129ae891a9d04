/*
 * Checks a compiled code image against the connected PLC's firmware number and the project's model
 * code, and returns the first failing SupportResult. The image check tests the graphics first,
 * then walks the main code and each subprogram. Each instruction is checked for its lowest
 * firmware, then its model list, then each operand in order. The first non-zero result ends every
 * loop, so later instructions are never looked at.
 */
#include "link/DownloadSupport.h"

#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "link/InstructVersions.h"
#include "motion/ImportedGraphics.h"

int checkOperandFirmware(const stCodeOperand &operand, quint32 firmware)
{
    // The address test runs first, so an operand failing both tests reports
    // SUPPORT_OPERAND_ADDRESS.
    if (InstructVersions::operandAddressFirmware(operand) > firmware)
        return SUPPORT_OPERAND_ADDRESS;
    if (firmware < InstructVersions::bitGroupFirmware(operand))
        return SUPPORT_BIT_GROUP;
    return SUPPORT_OK;
}

int checkInstructionSupport(const stCodeInstr &instruction, quint32 firmware, QString &name)
{
    // Fills the firmware table on first use; an opcode missing from it passes the firmware test.
    if (InstructVersions::minFirmware.isEmpty())
        InstructVersions::initInstructVersions();
    const int opcode = instruction.nCode;
    const auto minimum = InstructVersions::minFirmware.constFind(opcode);
    // Example: opcode 230 needs 0x1026, so firmware 0x1025 yields SUPPORT_INSTRUCTION_FIRMWARE.
    if (minimum != InstructVersions::minFirmware.cend() && firmware < minimum.value()) {
        name = mnemonicFromOpcode(opcode);
        return SUPPORT_INSTRUCTION_FIRMWARE;
    }
    const QVector<int> models = InstructVersions::supportedModels(opcode);
    // An empty list accepts every model.
    if (!models.isEmpty() && !models.contains(g_plcModelCode)) {
        name = mnemonicFromOpcode(opcode);
        return SUPPORT_INSTRUCTION_MODEL;
    }
    for (const stCodeOperand &operand : instruction.vecOperands)
        if (const int r = checkOperandFirmware(operand, firmware))
            return r;
    return SUPPORT_OK;
}

int checkCodeImageSupport(const stCodeImage &image, quint32 firmware, QString &name)
{
    // name is left untouched for this result.
    if (!importedGraphics.isEmpty() && !InstructVersions::graphicsModels().contains(g_plcModelCode))
        return SUPPORT_GRAPHICS_MODEL;
    for (const stCodeInstr &instruction : image.vecMainCode)
        if (const int r = checkInstructionSupport(instruction, firmware, name))
            return r;
    for (const stSubprogramCode &sub : image.vecSubCode)
        for (const stCodeInstr &instruction : sub.vecCode)
            if (const int r = checkInstructionSupport(instruction, firmware, name))
                return r;
    return SUPPORT_OK;
}
