#pragma once
// The compiled program of a project: a 56-byte header describing the main program, the main
// program's code, a table of the other programs with the flash addresses of their code, and
// their code blocks. Every operand is reduced to a kind byte and a 32-bit value.

#include <QVector>
#include <QtGlobal>

#include <cstring>

constexpr quint32 kCodeImageMagic = 123456;
constexpr int kCodeImageNameSize = 36;     // UTF-8, zero-filled; 36 bytes carry no terminator
constexpr int kCodeImagePasswordSize = 4;
constexpr int kCodeImageHeaderSize = 56;   // stream bytes of the header
constexpr int kSubprogramEntrySize = 48;   // stream bytes of one subprogram table entry

// Kind byte of a code-image operand: the low five bits are the operand class, the high
// three bits flags set by the image builder.
enum CodeOperandClass : quint8 {
    CODE_OPERAND_NONE = 0,
    CODE_OPERAND_K = 1,
    CODE_OPERAND_H = 2,
    CODE_OPERAND_X = 3,
    CODE_OPERAND_Y = 4,
    CODE_OPERAND_M = 5,
    CODE_OPERAND_S = 6,
    CODE_OPERAND_T = 7,
    CODE_OPERAND_C = 8,
    CODE_OPERAND_D = 9,
    CODE_OPERAND_TV = 10,
    CODE_OPERAND_CV = 11,
    CODE_OPERAND_V = 12,
    CODE_OPERAND_Z = 13,
    CODE_OPERAND_AI = 14,
    CODE_OPERAND_AO = 15
};
constexpr quint8 kCodeOperandClassMask = 0x1F;
constexpr quint8 kCodeOperandBitFlag = 0x20;   // X, Y, M, S, T, C
constexpr quint8 kCodeOperandWordFlag = 0x40;  // D, TV, CV below 200, V, Z, AI, AO
constexpr quint8 kCodeOperand32Flag = 0x80;    // CV from 200 on, float K constant

inline quint8 codeOperandClass(quint8 kind) { return kind & kCodeOperandClassMask; }
// Only operands of a known class carry a value word in the stream.
inline bool codeOperandHasValue(quint8 kind)
{
    const quint8 c = codeOperandClass(kind);
    return c >= CODE_OPERAND_K && c <= CODE_OPERAND_AO;
}

struct stCodeOperand
{
    quint8 nKind = 0;   // class in bits 0-4, flags in bits 5-7
    quint32 nValue = 0; // the constant, or the operand's PLC address
    quint32 nIndex = 0; // index-register address, or bit-group digit count, or 0

    bool operator==(const stCodeOperand& o) const
    {
        return nKind == o.nKind && nValue == o.nValue && nIndex == o.nIndex;
    }
    bool operator!=(const stCodeOperand& o) const { return !(*this == o); }
};

struct stCodeInstr
{
    quint16 nCode = 0;          // instruction-list opcode (network markers 144/145 included)
    quint8 nOperandCount = 0;   // equals vecOperands.size()
    QVector<stCodeOperand> vecOperands;

    bool operator==(const stCodeInstr& o) const
    {
        return nCode == o.nCode && nOperandCount == o.nOperandCount && vecOperands == o.vecOperands;
    }
    bool operator!=(const stCodeInstr& o) const { return !(*this == o); }
};

struct stSubprogramEntry
{
    quint32 nNumber = 0;   // program number
    quint32 nAddress = 0;  // flash address of the program's code block
    char szName[kCodeImageNameSize] = {};
    char szPassword[kCodeImagePasswordSize] = {};

    bool operator==(const stSubprogramEntry& o) const
    {
        return nNumber == o.nNumber && nAddress == o.nAddress
            && std::memcmp(szName, o.szName, sizeof szName) == 0
            && std::memcmp(szPassword, o.szPassword, sizeof szPassword) == 0;
    }
    bool operator!=(const stSubprogramEntry& o) const { return !(*this == o); }
};

struct stSubprogramCode
{
    quint32 nCount = 0;    // equals vecCode.size()
    QVector<stCodeInstr> vecCode;

    bool operator==(const stSubprogramCode& o) const
    {
        return nCount == o.nCount && vecCode == o.vecCode;
    }
    bool operator!=(const stSubprogramCode& o) const { return !(*this == o); }
};

struct stCodeImage
{
    quint32 nMagic = 0;         // kCodeImageMagic once built
    quint32 nVersion = 0;       // project format version the image was built with
    quint32 nMainCount = 0;     // equals vecMainCode.size()
    quint32 nSubTableAddress = 0; // flash address of the subprogram table; 0 without subprograms
    char szMainName[kCodeImageNameSize] = {};
    char szMainPassword[kCodeImagePasswordSize] = {};
    QVector<stCodeInstr> vecMainCode;
    quint32 nSubCount = 0;      // equals vecSubTable.size() and vecSubCode.size()
    QVector<stSubprogramEntry> vecSubTable;
    QVector<stSubprogramCode> vecSubCode;

    bool operator==(const stCodeImage& o) const
    {
        return nMagic == o.nMagic && nVersion == o.nVersion && nMainCount == o.nMainCount
            && nSubTableAddress == o.nSubTableAddress
            && std::memcmp(szMainName, o.szMainName, sizeof szMainName) == 0
            && std::memcmp(szMainPassword, o.szMainPassword, sizeof szMainPassword) == 0
            && vecMainCode == o.vecMainCode && nSubCount == o.nSubCount
            && vecSubTable == o.vecSubTable && vecSubCode == o.vecSubCode;
    }
    bool operator!=(const stCodeImage& o) const { return !(*this == o); }
};

// The compiled image of the open project: rebuilt by every compile, filled by an upload.
extern stCodeImage g_codeImage;
