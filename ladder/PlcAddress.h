#pragma once
// Where the PLC's run time keeps an operand: its SRAM word address, or for bits the Cortex-M
// bit-band alias address (bit b of the byte at A is 0x22000000 + 32 * (A - 0x20000000) + 4 * b).
// The code image carries operands by these addresses, and so do the Modbus tables of a
// download.

#include "common/GraphIOElemVar.h"

// No run-time address: constants, no operand, X and Y numbered 128 to 511.
constexpr quint32 kNoPlcAddress = 0xFFFFFFFFu;

// The address of the operand (its bit when the record has a bit number); kNoPlcAddress when it
// has none.
quint32 operandToPlcAddress(const stGraphIOElemVar *operand);

// The operand an address denotes: sets kind, number and bit (-1 for a word or bit device),
// and leaves every other field as it was. An address inside no area gives kind REG_NONE and
// number -1. Always true.
bool plcAddressToOperand(quint32 address, stGraphIOElemVar *out);
