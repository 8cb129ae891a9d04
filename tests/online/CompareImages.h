#pragma once
// Code images built by hand for the program compare: instructions from opcodes and operand
// records, networks wrapped in their start and end markers, programs in the table, and the
// text of a compare row for comparing whole results.

#include <QStringList>
#include <cstring>

#include "common/GraphIOElemVar.h"
#include "common/OpcodeMap.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/OperandText.h"
#include "ladder/PlcAddress.h"
#include "online/CompareList.h"

namespace compare_images {

enum : quint16 { LD = 1, AND = 3, OUT = 83, MOV = 139 };

inline stGraphIOElemVar op(ePLCRegType kind, qint32 number)
{
    stGraphIOElemVar o;
    o.eRegType = kind;
    o.nAddr = number;
    return o;
}

inline stCodeOperand codeOperand(const stGraphIOElemVar &o)
{
    stCodeOperand c;
    if (o.eRegType == REG_K) {
        c.nKind = CODE_OPERAND_K;
        c.nValue = quint32(o.nAddr);
    } else {
        c.nKind = registerKindCode(o.eRegType, o.nAddr);
        c.nValue = operandToPlcAddress(&o);
    }
    c.nIndex = encodeIndexField(o);
    return c;
}

inline stCodeInstr instr(quint16 code, const QVector<stGraphIOElemVar> &operands = {})
{
    stCodeInstr i;
    i.nCode = code;
    for (const stGraphIOElemVar &o : operands)
        i.vecOperands.append(codeOperand(o));
    i.nOperandCount = quint8(i.vecOperands.size());
    return i;
}

// Each network's instructions between a network start and a network end.
inline QVector<stCodeInstr> program(const QVector<QVector<stCodeInstr>> &networks)
{
    QVector<stCodeInstr> code;
    for (const QVector<stCodeInstr> &n : networks) {
        code.append(instr(OPCODE_NETWORK_START));
        code += n;
        code.append(instr(OPCODE_NETWORK_END));
    }
    return code;
}

inline void setName(char (&field)[kCodeImageNameSize], const QByteArray &utf8)
{
    std::memset(field, 0, kCodeImageNameSize);
    std::memcpy(field, utf8.constData(), size_t(qMin(int(utf8.size()), kCodeImageNameSize)));
}

inline stCodeImage image(const QVector<stCodeInstr> &main, const QByteArray &name = "main")
{
    stCodeImage i;
    i.nMagic = kCodeImageMagic;
    i.nVersion = 20;
    i.vecMainCode = main;
    i.nMainCount = quint32(main.size());
    setName(i.szMainName, name);
    return i;
}

inline void addProgram(stCodeImage &i, quint32 number, const QByteArray &name,
                       const QVector<stCodeInstr> &code)
{
    stSubprogramEntry e;
    e.nNumber = number;
    setName(e.szName, name);
    stSubprogramCode c;
    c.vecCode = code;
    c.nCount = quint32(code.size());
    i.vecSubTable.append(e);
    i.vecSubCode.append(c);
    i.nSubCount = quint32(i.vecSubTable.size());
}

inline QString itemText(const stOrderItem &item)
{
    QString t = item.opcode == OPCODE_NO_IL_FORM ? QStringLiteral("-") : mnemonicFromOpcode(int(item.opcode));
    for (const stGraphIOElemVar &o : item.operands)
        t += QLatin1Char(' ') + operandText(o);
    return t;
}

// "g<group> <pc number>'<pc name>'/<fw number>'<fw name>' n<network>" then per line
// " <id>:<state>:<pc text>|<fw text>"; both network ids must agree.
inline QString rowText(const stCompareRow &row)
{
    QString t = QStringLiteral("g%1 %2'%3'/%4'%5' n%6")
                    .arg(row.group).arg(row.pcNumber).arg(row.pcName).arg(row.fwNumber).arg(row.fwName)
                    .arg(row.pcNetwork);
    if (row.fwNetwork != row.pcNetwork)
        t += QStringLiteral(" fw-n%1").arg(row.fwNetwork);
    for (const stCompareLine &l : row.lines)
        t += QStringLiteral(" %1:%2:%3|%4").arg(l.lineId).arg(l.state).arg(itemText(l.pcOrder), itemText(l.fwOrder));
    return t;
}

inline QStringList rowTexts()
{
    QStringList t;
    for (const stCompareRow &row : g_compareRows)
        t << rowText(row);
    return t;
}

} // namespace compare_images
