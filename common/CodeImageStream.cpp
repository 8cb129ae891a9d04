#include "common/CodeImageStream.h"

#include "common/StreamChecks.h"

#include <cstring>

namespace {

// Smallest stream size of each record, for bounding the counts read.
constexpr qint64 kMinInstrBytes = 3;
constexpr qint64 kMinOperandBytes = 5;
constexpr qint64 kMinSubprogramBytes = kSubprogramEntrySize + 4; // entry + its code count

bool streamOk(const QDataStream& s)
{
    return s.status() == QDataStream::Ok;
}

// Fixed-size byte fields are written and read whole, whatever follows a terminating zero.
// Bytes missing at the end of a short stream read as zero.
void writeBytes(QDataStream& s, const char* bytes, int size)
{
    s.writeRawData(bytes, size);
}

void readBytes(QDataStream& s, char* bytes, int size)
{
    std::memset(bytes, 0, size);
    s.readRawData(bytes, size);
}

// Reads count instructions into list; false when the count cannot be right. The count is
// then set to the instructions read, so a damaged stream still leaves a record whose counts
// match its lists (code walking the image by its counts stays inside the lists).
bool readInstrList(QDataStream& s, quint32& count, QVector<stCodeInstr>& list)
{
    list.clear();
    const bool plausible = streamCanHold(s, count, kMinInstrBytes);
    for (quint32 i = 0; plausible && i < count && streamOk(s); ++i) {
        stCodeInstr instr;
        readCodeInstr(s, &instr);
        list.append(instr);
    }
    count = quint32(list.size());
    return plausible;
}

} // namespace

QDataStream& writeCodeImageHeader(QDataStream& s, const stCodeImage* image)
{
    if (!image)
        return s;
    s << qint32(image->nMagic) << qint32(image->nVersion) << qint32(image->nMainCount)
      << qint32(image->nSubTableAddress);
    writeBytes(s, image->szMainName, kCodeImageNameSize);
    writeBytes(s, image->szMainPassword, kCodeImagePasswordSize);
    return s;
}

QDataStream& readCodeImageHeader(QDataStream& s, stCodeImage* image)
{
    if (!image)
        return s;
    s >> image->nMagic >> image->nVersion >> image->nMainCount >> image->nSubTableAddress;
    readBytes(s, image->szMainName, kCodeImageNameSize);
    readBytes(s, image->szMainPassword, kCodeImagePasswordSize);
    return s;
}

QDataStream& writeCodeOperand(QDataStream& s, const stCodeOperand* operand)
{
    if (!operand)
        return s;
    s << qint8(operand->nKind);
    if (codeOperandHasValue(operand->nKind))
        s << qint32(operand->nValue);
    s << qint32(operand->nIndex);
    return s;
}

QDataStream& readCodeOperand(QDataStream& s, stCodeOperand* operand)
{
    if (!operand)
        return s;
    quint8 kind = 0;
    s >> kind;
    // Only the class is kept; the flags in bits 5-7 are the builder's business.
    operand->nKind = codeOperandClass(kind);
    if (codeOperandHasValue(kind))
        s >> operand->nValue;
    s >> operand->nIndex;
    return s;
}

QDataStream& writeCodeInstr(QDataStream& s, const stCodeInstr* instr)
{
    if (!instr)
        return s;
    s << qint16(instr->nCode) << qint8(instr->nOperandCount);
    for (const stCodeOperand& op : instr->vecOperands)
        writeCodeOperand(s, &op);
    return s;
}

QDataStream& readCodeInstr(QDataStream& s, stCodeInstr* instr)
{
    if (!instr)
        return s;
    s >> instr->nCode >> instr->nOperandCount;
    instr->vecOperands.clear();
    const bool plausible = streamCanHold(s, instr->nOperandCount, kMinOperandBytes);
    for (int i = 0; plausible && i < instr->nOperandCount && streamOk(s); ++i) {
        stCodeOperand op;
        readCodeOperand(s, &op);
        instr->vecOperands.append(op);
    }
    instr->nOperandCount = quint8(instr->vecOperands.size()); // as the list, on damage too
    return s;
}

QDataStream& writeSubprogramEntry(QDataStream& s, const stSubprogramEntry* entry)
{
    if (!entry)
        return s;
    s << qint32(entry->nNumber) << qint32(entry->nAddress);
    writeBytes(s, entry->szName, kCodeImageNameSize);
    writeBytes(s, entry->szPassword, kCodeImagePasswordSize);
    return s;
}

QDataStream& readSubprogramEntry(QDataStream& s, stSubprogramEntry* entry)
{
    if (!entry)
        return s;
    s >> entry->nNumber >> entry->nAddress;
    readBytes(s, entry->szName, kCodeImageNameSize);
    readBytes(s, entry->szPassword, kCodeImagePasswordSize);
    return s;
}

QDataStream& writeSubprogramCode(QDataStream& s, const stSubprogramCode* code)
{
    if (!code)
        return s;
    s << qint32(code->nCount);
    for (const stCodeInstr& instr : code->vecCode)
        writeCodeInstr(s, &instr);
    return s;
}

QDataStream& readSubprogramCode(QDataStream& s, stSubprogramCode* code)
{
    if (!code)
        return s;
    s >> code->nCount;
    readInstrList(s, code->nCount, code->vecCode);
    return s;
}

QDataStream& writeCodeImage(QDataStream& s, const stCodeImage* image)
{
    if (!image)
        return s;
    writeCodeImageHeader(s, image);
    for (const stCodeInstr& instr : image->vecMainCode)
        writeCodeInstr(s, &instr);
    s << qint32(image->nSubCount);
    for (const stSubprogramEntry& entry : image->vecSubTable)
        writeSubprogramEntry(s, &entry);
    for (const stSubprogramCode& code : image->vecSubCode)
        writeSubprogramCode(s, &code);
    return s;
}

QDataStream& readCodeImage(QDataStream& s, stCodeImage* image)
{
    if (!image)
        return s;
    readCodeImageHeader(s, image);
    image->vecSubTable.clear();
    image->vecSubCode.clear();
    image->nSubCount = 0;
    if (!readInstrList(s, image->nMainCount, image->vecMainCode))
        return s;

    s >> image->nSubCount;
    // Each subprogram needs its table entry and at least its instruction count.
    const bool plausible = streamCanHold(s, image->nSubCount, kMinSubprogramBytes);
    for (quint32 i = 0; plausible && i < image->nSubCount && streamOk(s); ++i) {
        stSubprogramEntry entry;
        readSubprogramEntry(s, &entry);
        image->vecSubTable.append(entry);
    }
    for (quint32 i = 0; plausible && i < image->nSubCount && streamOk(s); ++i) {
        stSubprogramCode code;
        readSubprogramCode(s, &code);
        image->vecSubCode.append(code);
    }
    // A damaged stream keeps only the subprograms that have both their entry and their code.
    const int complete = qMin(image->vecSubTable.size(), image->vecSubCode.size());
    image->vecSubTable.resize(complete);
    image->vecSubCode.resize(complete);
    image->nSubCount = quint32(complete);
    return s;
}
