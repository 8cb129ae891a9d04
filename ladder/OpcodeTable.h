#pragma once
// Instruction-list opcode -> ladder instruction code of the cell that stands for it.

#include <QtGlobal>

struct OpcodeLadderEntry
{
    quint32 opcode;     // equal to the entry's index
    quint32 ladderCode; // ladder code (compare mode in bits 16..31); 0 when no cell stands for it
};

constexpr int OPCODE_TABLE_SIZE = 244;
extern const OpcodeLadderEntry g_opcodeLadderCode[OPCODE_TABLE_SIZE];

// Ladder code for an opcode; 0 for opcodes outside 0..243.
quint32 ladderCodeOfOpcode(int opcode);

// Output opcode of a coil or function box of a type code (one opcode per consecutive code of
// the family); 244 for a code below the family's first code or past its row, or an unknown type.
int outputOpcodeOf(int typeCode, int code);
// Opcode of a contact (codes 51..59) at a position; 244 when there is none.
int contactOpcodeOf(int code, int position);
// Opcode of a compare contact (codes 201..203, modes 0..5, positions 0..2); 244 otherwise.
int compareOpcodeOf(int code, int compareMode, int position);
