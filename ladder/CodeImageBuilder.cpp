#include "ladder/CodeImageBuilder.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "common/PlcModels.h"
#include "ladder/OpcodeTable.h"
#include "ladder/OperandSetup.h"
#include "ladder/PlcAddress.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"

namespace {

constexpr quint32 kIndexV = 0x20005900u; // + 2 * index number
constexpr quint32 kIndexZ = 0x20005910u;
constexpr quint32 kIndexAreaSize = 0x10;
constexpr qint32 kFirstCounter32 = 200;
constexpr quint32 kMaxBitGroupDigits = 32;
constexpr quint8 kFloatConstantKind = CODE_OPERAND_K | kCodeOperand32Flag;

// A UTF-8 name in a fixed field, zero-filled; a name longer than the field is cut before the
// character that would not fit whole (the field then has no terminating zero).
template <int N> void putName(char (&field)[N], const QString &name)
{
    std::memset(field, 0, N);
    const QByteArray u = name.toUtf8();
    qsizetype n = qMin<qsizetype>(u.size(), N);
    if (n < u.size()) {
        while (n > 0 && (quint8(u.at(n)) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(field, u.constData(), size_t(n));
}

// The first bytes of the password, as the PLC compares them; zeros without a password.
template <int N> void putPassword(char (&field)[N], const PRG_INFO &info)
{
    std::memset(field, 0, N);
    if (!info.passwordSet)
        return;
    const QByteArray u = info.password.toUtf8();
    std::memcpy(field, u.constData(), size_t(qMin<qsizetype>(u.size(), N)));
}

// The bytes of a field up to its first zero, as UTF-8.
template <int N> QString fieldText(const char (&field)[N])
{
    const char *end = static_cast<const char *>(std::memchr(field, 0, N));
    return QString::fromUtf8(field, end ? int(end - field) : N);
}

template <int N> void takePassword(const char (&field)[N], stUploadedProgram *out)
{
    bool set = false;
    for (char c : field)
        set = set || c != 0;
    out->passwordSet = set;
    out->password = set ? fieldText(field).left(N) : QString();
}

quint32 encodedSize(const QVector<stCodeInstr> &code)
{
    quint32 size = 0;
    for (const stCodeInstr &instr : code) {
        size += 3;
        for (const stCodeOperand &op : instr.vecOperands)
            size += codeOperandHasValue(op.nKind) ? 9 : 5;
    }
    return size;
}

PLCPRG_TYPE_E kindOfNumber(quint32 number)
{
    if (number >= 10 && number <= 99)
        return PLCPRG_SUBROUTINE;
    if (number >= 100 && number <= 199)
        return PLCPRG_INTERRUPT;
    return PLCPRG_PID;
}

// Operand lists of an image, one per content: most instructions of a big project name the
// operands others name too, and a list shared costs no memory (nor first-touched pages) of its
// own. A content whose hash another content already holds gets a list of its own.
class OperandLists
{
public:
    QVector<stCodeOperand> shared(const stCodeOperand *ops, int n)
    {
        quint64 h = 1469598103934665603ull ^ quint64(n);
        for (int i = 0; i < n; ++i) {
            for (const quint64 v : {quint64(ops[i].nKind), quint64(ops[i].nValue), quint64(ops[i].nIndex)})
                h = (h ^ v) * 1099511628211ull;
        }
        QVector<stCodeOperand> &known = m_lists[h];
        if (known.isEmpty() && n > 0)
            known = QVector<stCodeOperand>(ops, ops + n);
        if (known.size() == n && std::equal(ops, ops + n, known.cbegin()))
            return known;
        return QVector<stCodeOperand>(ops, ops + n);
    }

private:
    std::unordered_map<quint64, QVector<stCodeOperand>> m_lists;
};

// The code lists of the image being replaced, lent to the build that replaces it (GUI thread
// only): a compile builds the whole image again, and making every instruction anew cost more
// than the encoding. Empty between builds, but for the operand lists of instructions encoded
// outside a build.
struct ImageRoom
{
    QVector<stCodeInstr> mainCode;
    QVector<stSubprogramCode> subCode;
    qsizetype nextSub = 0;
    OperandLists operandLists;
};

ImageRoom &imageRoom()
{
    static ImageRoom room;
    return room;
}

// Room for the next subprogram's code, from the image being replaced when it has some.
stSubprogramCode takeSubprogramRoom()
{
    ImageRoom &room = imageRoom();
    if (room.nextSub >= room.subCode.size())
        return stSubprogramCode();
    return std::move(room.subCode[room.nextSub++]);
}

QVector<stOrderItem> decodeCode(const QVector<stCodeInstr> &code, quint32 count)
{
    QVector<stOrderItem> list;
    list.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        stOrderItem item;
        decodeInstruction(&code.at(qsizetype(i)), &item);
        list.append(item);
    }
    return list;
}

} // namespace

// ---- building ----

quint8 registerKindCode(qint32 kind, qint32 number)
{
    switch (kind) {
    case REG_K: return CODE_OPERAND_K;
    case REG_H: return CODE_OPERAND_H;
    case REG_X: return kCodeOperandBitFlag | CODE_OPERAND_X;
    case REG_Y: return kCodeOperandBitFlag | CODE_OPERAND_Y;
    case REG_M: return kCodeOperandBitFlag | CODE_OPERAND_M;
    case REG_S: return kCodeOperandBitFlag | CODE_OPERAND_S;
    case REG_T: return kCodeOperandBitFlag | CODE_OPERAND_T;
    case REG_C: return kCodeOperandBitFlag | CODE_OPERAND_C;
    case REG_D: return kCodeOperandWordFlag | CODE_OPERAND_D;
    case REG_TV: return kCodeOperandWordFlag | CODE_OPERAND_TV;
    case REG_CV:
        return (number < kFirstCounter32 ? kCodeOperandWordFlag : kCodeOperand32Flag)
            | CODE_OPERAND_CV;
    case REG_V: return kCodeOperandWordFlag | CODE_OPERAND_V;
    case REG_Z: return kCodeOperandWordFlag | CODE_OPERAND_Z;
    case REG_AI: return kCodeOperandWordFlag | CODE_OPERAND_AI;
    case REG_AO: return kCodeOperandWordFlag | CODE_OPERAND_AO;
    default: return CODE_OPERAND_NONE;
    }
}

quint32 encodeIndexField(const stGraphIOElemVar &o)
{
    if (o.eIndexType == REG_V)
        return kIndexV + 2u * quint32(o.nIndexNo);
    if (o.eIndexType == REG_Z)
        return kIndexZ + 2u * quint32(o.nIndexNo);
    return o.nBitCount >= 1 ? quint32(o.nBitCount) : 0u;
}

void encodeInstructionList(QVector<stCodeInstr> *out, const QVector<stOrderItem> *list)
{
    if (!out || !list || list->isEmpty())
        return;
    // Written over the entries already there: an operand list that already holds what it
    // should stays, which matters when the image of a big project is built again by every
    // compile; any other becomes the list shared by every instruction with those operands.
    OperandLists &lists = imageRoom().operandLists;
    QVarLengthArray<stCodeOperand, 8> encoded;
    out->resize(list->size());
    stCodeInstr *instr = out->data();
    for (const stOrderItem &r : *list) {
        instr->nCode = quint16(r.opcode);
        instr->nOperandCount = quint8(r.operands.size());
        encoded.resize(instr->nOperandCount);
        stCodeOperand *op = encoded.data();
        for (int i = 0; i < instr->nOperandCount; ++i, ++op) {
            const stGraphIOElemVar &o = r.operands.at(i);
            if (o.eRegType == REG_K) {
                op->nKind = o.bFloat ? kFloatConstantKind : quint8(CODE_OPERAND_K);
                op->nValue = quint32(o.nAddr);
            } else if (o.eRegType == REG_H) {
                op->nKind = CODE_OPERAND_H;
                op->nValue = quint32(o.nAddr);
            } else {
                op->nKind = registerKindCode(o.eRegType, o.nAddr);
                op->nValue = operandToPlcAddress(&o);
            }
            op->nIndex = encodeIndexField(o);
        }
        const QVector<stCodeOperand> &held = instr->vecOperands;
        if (held.size() != encoded.size() || !std::equal(encoded.cbegin(), encoded.cend(), held.cbegin()))
            instr->vecOperands = lists.shared(encoded.constData(), int(encoded.size()));
        ++instr;
    }
}

quint32 encodedCodeSize(ZelPLCLadder *program)
{
    if (!program)
        return 0;
    // What encodeInstructionList makes and writeCodeImage writes, without making it.
    quint32 size = 0;
    for (const stOrderItem &r : std::as_const(program->instructionList)) {
        size += 3;
        const int count = quint8(r.operands.size());
        for (int i = 0; i < count; ++i) {
            const stGraphIOElemVar &o = r.operands.at(i);
            const bool constant = o.eRegType == REG_K || o.eRegType == REG_H;
            size += constant || codeOperandHasValue(registerKindCode(o.eRegType, o.nAddr)) ? 9 : 5;
        }
    }
    return size;
}

void clearCodeImage(stCodeImage *image)
{
    if (!image)
        return;
    image->nMagic = image->nVersion = image->nMainCount = image->nSubTableAddress = 0;
    image->vecMainCode.clear();
    image->nSubCount = 0;
    image->vecSubTable.clear();
    image->vecSubCode.clear();
}

void encodeMainProgram(ZelPLCLadder *main, stCodeImage *image, const QVector<ZelPLCLadder *> &sorted)
{
    const quint32 base = g_flashLayout[FLASH_CODE_BASE];
    const int n = int(sorted.size());
    image->nMagic = kCodeImageMagic;
    image->nVersion = quint32(g_fileVersion);
    image->nMainCount = quint32(main->instructionList.size());
    if (!main->instructionList.isEmpty() && image->vecMainCode.isEmpty())
        image->vecMainCode = std::exchange(imageRoom().mainCode, {});
    encodeInstructionList(&image->vecMainCode, &main->instructionList);
    const quint32 tableAddress = base + kCodeImageHeaderSize + encodedSize(image->vecMainCode);
    image->nSubTableAddress = n >= 2 ? tableAddress : 0;
    putName(image->szMainName, main->info.name);
    putPassword(image->szMainPassword, main->info);
    if (n < 2)
        return;
    image->nSubCount = quint32(n - 1);
    // Each code block starts with its u32 instruction count, right after the one before.
    quint32 address = tableAddress + 4 + quint32(kSubprogramEntrySize) * quint32(n - 1);
    for (int k = 1; k < n; ++k) {
        const ZelPLCLadder *p = sorted.at(k);
        stSubprogramEntry entry;
        entry.nNumber = p->info.number;
        entry.nAddress = address;
        putName(entry.szName, p->info.name);
        putPassword(entry.szPassword, p->info);
        image->vecSubTable.append(entry);
        address += 4 + encodedCodeSize(sorted.at(k));
    }
}

void encodeSubProgram(ZelPLCLadder *program, stCodeImage *image)
{
    stSubprogramCode code = takeSubprogramRoom();
    code.nCount = quint32(program->instructionList.size());
    if (program->instructionList.isEmpty())
        code.vecCode.clear();
    encodeInstructionList(&code.vecCode, &program->instructionList);
    image->vecSubCode.append(std::move(code));
}

void encodeProgram(ZelPLCLadder *program, stCodeImage *image, const QVector<ZelPLCLadder *> &sorted)
{
    if (program->info.kind == PLCPRG_MAIN)
        encodeMainProgram(program, image, sorted);
    else
        encodeSubProgram(program, image);
}

void buildCodeImage(QVector<ZelPLCLadder *> &programs, stCodeImage *image)
{
    if (!image)
        return;
    ImageRoom &room = imageRoom();
    room.mainCode = std::exchange(image->vecMainCode, {});
    room.subCode = std::exchange(image->vecSubCode, {});
    room.nextSub = 0;
    clearCodeImage(image);
    image->vecSubCode.reserve(room.subCode.size());
    programs.removeAll(nullptr);
    sortProgramsByNumber(programs);
    for (ZelPLCLadder *p : std::as_const(programs))
        encodeProgram(p, image, programs);
    room = ImageRoom();
}

// ---- decoding ----

bool decodeIndexField(quint32 index, stGraphIOElemVar *out)
{
    if (!out)
        return true;
    out->nBitCount = 0;
    if (index - kIndexV < kIndexAreaSize) {
        out->eIndexType = REG_V;
        out->nIndexNo = qint32((index - kIndexV) / 2);
    } else if (index - kIndexZ < kIndexAreaSize) {
        out->eIndexType = REG_Z;
        out->nIndexNo = qint32((index - kIndexZ) / 2);
    } else {
        out->eIndexType = REG_NONE;
        out->nIndexNo = -1;
        if (index >= 1 && index <= kMaxBitGroupDigits)
            out->nBitCount = qint16(index);
    }
    return true;
}

void decodeInstruction(const stCodeInstr *instr, stOrderItem *out)
{
    if (!instr || !out)
        return;
    out->opcode = instr->nCode;
    out->operands.clear();
    for (const stCodeOperand &op : instr->vecOperands) {
        stGraphIOElemVar o;
        const quint8 cls = codeOperandClass(op.nKind);
        if (cls == CODE_OPERAND_K) {
            o.eRegType = REG_K;
            o.nAddr = qint32(op.nValue);
        } else if (cls == CODE_OPERAND_H) {
            o.eRegType = REG_H;
            o.nAddr = qint32(op.nValue);
        } else if (codeOperandHasValue(op.nKind)) {
            plcAddressToOperand(op.nValue, &o);
        }
        decodeIndexField(op.nIndex, &o);
        out->operands.append(o);
    }
    // A float constant is known by its instruction, not by its kind byte.
    applyOperandFlags(int(ladderCodeOfOpcode(int(instr->nCode))), out->operands);
}

void decodeMainProgram(stUploadedProgram *out)
{
    const stCodeImage &image = g_codeImage;
    if (!out || image.nMainCount > quint32(image.vecMainCode.size()))
        return;
    out->name = fieldText(image.szMainName);
    out->kind = PLCPRG_MAIN;
    out->number = 0;
    takePassword(image.szMainPassword, out);
    out->instructions += decodeCode(image.vecMainCode, image.nMainCount);
}

void decodeSubPrograms(QVector<stUploadedProgram> *out)
{
    const stCodeImage &image = g_codeImage;
    if (!out || image.nSubCount > quint32(image.vecSubTable.size())
        || image.nSubCount > quint32(image.vecSubCode.size()))
        return;
    out->clear();
    for (quint32 i = 0; i < image.nSubCount; ++i) {
        const stSubprogramEntry &entry = image.vecSubTable.at(qsizetype(i));
        const stSubprogramCode &code = image.vecSubCode.at(qsizetype(i));
        if (code.nCount > quint32(code.vecCode.size()))
            continue;
        stUploadedProgram p;
        p.number = quint16(entry.nNumber);
        p.kind = kindOfNumber(entry.nNumber);
        p.name = fieldText(entry.szName);
        takePassword(entry.szPassword, &p);
        p.instructions = decodeCode(code.vecCode, code.nCount);
        out->append(p);
    }
}
