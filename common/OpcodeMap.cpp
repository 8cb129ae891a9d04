/*
 * Maps instruction-list mnemonics to opcodes through a table indexed by opcode, from which
 * buildOpcodeMap fills the global map. Lookups by mnemonic go through that map, so they find
 * nothing until it has been built. Lookups by opcode walk the map's entries and never read the
 * table.
 */
#include "common/OpcodeMap.h"

namespace {

// Indexed by opcode; nullptr where the opcode has no mnemonic.
const char *const kMnemonics[OPCODE_MAX + 1] = {
    nullptr,
    // 1-10
    "LD", "LDI", "AND", "ANDI", "OR", "ORI", "LDIM", "LDIIM", "ANDIM", "ANDIIM",
    // 11-20
    "ORIM", "ORIIM", "LDP", "LDF", "ANDP", "ANDF", "ORP", "ORF", "ORB", "ANB",
    // 21-30
    "MPS", "MRD", "MPP", "INV", "MEP", "MEF", "LDWEQ", "AWEQ", "ORWEQ", "LDWNE",
    // 31-40
    "AWNE", "ORWNE", "LDWGE", "AWGE", "ORWGE", "LDWLE", "AWLE", "ORWLE", "LDWG", "AWG",
    // 41-50
    "ORWG", "LDWL", "AWL", "ORWL", "LDDEQ", "ADEQ", "ORDEQ", "LDDNE", "ADNE", "ORDNE",
    // 51-60
    "LDDGE", "ADGE", "ORDGE", "LDDLE", "ADLE", "ORDLE", "LDDG", "ADG", "ORDG", "LDDL",
    // 61-70
    "ADL", "ORDL", "LDFEQ", "AFEQ", "ORFEQ", "LDFNE", "AFNE", "ORFNE", "LDFGE", "AFGE",
    // 71-80
    "ORFGE", "LDFLE", "AFLE", "ORFLE", "LDFG", "AFG", "ORFG", "LDFL", "AFL", "ORFL",
    // 81-90
    "PLS", "PLF", "OUT", "OUTIM", "SET", "SETIM", "RST", "RSTIM", "TON", "TONR",
    // 91-100
    "TOF", "CTU", "CTD", "CTUD", "INVW", "INVD", "ANDW", "ANDD", "ORW", "ORD",
    // 101-110
    "XORW", "XORD", "ADD", "ADDD", "SUB", "SUBD", "MUL", "MULW", "MULD", "DIV",
    // 111-120
    "DIVW", "DIVD", "INC", "INCD", "DEC", "DECD", "ADDF", "SUBF", "MULF", "DIVF",
    // 121-130
    "SQRT", "SIN", "COS", "TAN", "LN", "EXP", "WTOD", "DTOW", "DTOF", "BIN",
    // 131-140
    "BCD", "ROUND", "TRUNC", "JMP", "LBL", "FOR", "NEXT", "CALL", "MOV", "MOVD",
    // 141-150 (144 network start, 145 network end)
    "MOVF", "MVBLK", "MVDBLK", nullptr, nullptr, "SHL", "SHLD", "SHR", "SHRD", "ROL",
    // 151-160 (160 clock variant 3)
    "ROLD", "ROR", "RORD", "ATCH", "DTCH", "EI", "DI", "TRD", "TWR", nullptr,
    // 161-170 (161 clock variant 4)
    nullptr, "ALT", "ALTP", "MBUS", "SHLB", "SHRB", "PID", "DPLSF", "DPWM", "DPLSY",
    // 171-180
    "CALLM", "TEST", "HCNT", "LOG", "POW", "FACT", "CMP", "CMPD", "CMPF", "ZCP",
    // 181-190
    "ZCPD", "ZCPF", "NEG", "NEGD", "XCH", "XCHD", "XCHF", "CML", "CMLD", "SMOV",
    // 191-200
    "FMOV", "FMOVD", "DPLSR", "DPLSRD", "PLSNEXT", "PLSSTOP", "ZRN", "DZRN", "PLSF", "PWM",
    // 201-210
    "PLSY", "PLSR", "PLSRD", "SPD", "PLSMV", "DRVI", "DDRVI", "DRVA", "DDRVA", "PLSA",
    // 211-220
    "DPLSA", "PTO", "PTOA", "PSTOP", "SEND", "REV", "STL", "STLE", "ST", "DZRND",
    // 221-230 (223 unused)
    "TBL", "POLYLINEF", nullptr, "LINEF", "ARCF", "BLOCK", "EHCNT", "CAM", "PAUSE", "POLYLINEI",
    // 231-240
    "LINEI", "ARCI", "HMIBLOCK", "ABS", "ABSD", "ABSF", "MEAN", "MEAND", "MEANF", "FOLLOW",
    // 241-243
    "ZRNR", "EPLSR", "KEYPF",
};

} // namespace

void buildOpcodeMap()
{
    // Starts at 1, so table slot 0 is never read. The nullptr gaps (144, 145, 160, 161, 223) are
    // left out, which is why 243 opcodes give 238 pairs. QMap::insert replaces the value of an
    // equal key, so a repeated call leaves the same contents.
    for (int op = OPCODE_MIN; op <= OPCODE_MAX; ++op)
        if (kMnemonics[op])
            g_mapOpcode.insert(QString::fromLatin1(kMnemonics[op]), op);
}

int opcodeFromMnemonic(const QString &mnemonic)
{
    // 0 is never an opcode, so it serves as not found: "LD" gives 1, while "ld" or " LD" gives 0.
    return g_mapOpcode.value(mnemonic, 0);
}

// Walks the map's entries one by one on every call. For opcode 27, compareOpcode(0, 0, 0), it
// returns "LDWEQ".
QString mnemonicFromOpcode(int opcode)
{
    // Values are unique, so the first match in key order is the only one.
    for (auto it = g_mapOpcode.cbegin(); it != g_mapOpcode.cend(); ++it)
        if (it.value() == opcode)
            return it.key();
    // Reached for each gap, for any number outside 1..243, and for every opcode while the map has
    // not been built.
    return QString();
}
