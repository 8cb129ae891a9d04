#include "common/CompactOperand.h"

void writeCompactOperand(QDataStream& s, const stGraphIOElemVar& op)
{
    s << compactKind(op.eRegType) << qint32(op.nAddr);
}

void readCompactOperand(QDataStream& s, stGraphIOElemVar& op)
{
    quint16 kind = 0;
    qint32 number = 0;
    s >> kind >> number;
    op.eRegType = kindFromCompact(kind);
    op.nAddr = number;
}

void writeOperandNumber(QDataStream& s, const stGraphIOElemVar& op)
{
    s << qint32(op.nAddr);
}

void readOperandNumber(QDataStream& s, stGraphIOElemVar& op)
{
    qint32 number = 0;
    s >> number;
    op.nAddr = number;
}
