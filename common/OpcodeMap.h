#pragma once
// Instruction-list opcodes: the numbers the conversion emits, the code image carries and the
// PLC executes. A wire constant: every number is fixed.

#include <QMap>
#include <QString>

enum : int {
    OPCODE_MIN = 1,
    OPCODE_MAX = 243,
    OPCODE_ORB = 19,
    OPCODE_ANB = 20,
    OPCODE_MPS = 21,
    OPCODE_MRD = 22,
    OPCODE_MPP = 23,
    OPCODE_COMPARE_FIRST = 27,       // 27 + 18*type + 3*relation + position
    OPCODE_NETWORK_START = 144,
    OPCODE_NETWORK_END = 145,
    OPCODE_NO_IL_FORM = 244,         // a cell without instruction-list form; not an opcode
    OPCODE_MAP_SIZE = 238
};

// Mnemonic -> opcode. Empty until buildOpcodeMap().
extern QMap<QString, int> g_mapOpcode;

// Inserts the 238 mnemonic/opcode pairs (a repeated call leaves the same contents).
void buildOpcodeMap();

// Opcode stored under exactly this text (case-sensitive, untrimmed); 0 when none.
int opcodeFromMnemonic(const QString &mnemonic);

// The mnemonic of an opcode; empty for 144, 145, 160, 161, 223 and numbers outside 1..243.
QString mnemonicFromOpcode(int opcode);

// Opcode of a compare contact: type 0 word, 1 double word, 2 float; relation = compare mode
// 0..5; position 0 load, 1 series, 2 parallel.
inline int compareOpcode(int type, int relation, int position)
{
    return OPCODE_COMPARE_FIRST + 18 * type + 3 * relation + position;
}
