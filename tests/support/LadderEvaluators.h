#pragma once
// Two independent ways of running a ladder program for one scan, to show that a conversion
// keeps its meaning:
//  - IlEvaluator runs an instruction list as the PLC's stack machine does (a logic result,
//    a stack of block results for ORB/ANB, a stack of MPS results), from the mnemonics of the
//    opcodes;
//  - LadderEvaluator lets power flow through the grid column by column: into column 0 from
//    the rail, along contacts and wires, and joined on the left edge of a column by vertical
//    links.
// Both read and write one PlcMemory. Edge contacts compare with the inputs of the previous
// scan; MEP/MEF remember their own last result per instruction or per cell. Supported: bit
// contacts (LD, LDI, LDP, LDF and their immediate forms), word and double-word compares
// against registers and constants, INV, MEP, MEF, OUT, SET and RST coils.

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "ladder/OrderItem.h"

class GraphIOElemBase;
class LadNetworkNode;
class ZelPLCLadder;

namespace ladder_test {

// Operand values by (kind, number): bits 0/1, words and double words as signed values.
class PlcMemory
{
public:
    qint32 value(qint32 kind, qint32 number) const { return m_values.value({kind, number}, 0); }
    void setValue(qint32 kind, qint32 number, qint32 v) { m_values.insert({kind, number}, v); }
    bool bit(const stGraphIOElemVar &op) const { return value(op.eRegType, op.nAddr) != 0; }
    // A constant's own value, else the register's.
    qint32 operandValue(const stGraphIOElemVar &op) const;
    bool operator==(const PlcMemory &o) const { return m_values == o.m_values; }
    // "kind/number=value" of every value set, or of those that differ from other's.
    QString describe(const PlcMemory *other = nullptr) const;

private:
    QHash<QPair<qint32, qint32>, qint32> m_values;
};

class IlEvaluator
{
public:
    // Runs list once against memory; previous holds the inputs of the scan before. False with
    // the reason for an instruction the evaluator does not know or a stack that runs empty.
    bool scan(const QVector<stOrderItem> &list, PlcMemory &memory, const PlcMemory &previous,
              QString *error = nullptr);

private:
    QHash<int, bool> m_edgeMemory; // last result seen by the MEP/MEF at each list position
};

class LadderEvaluator
{
public:
    // Runs every network of the program once, rows top to bottom.
    bool scan(const ZelPLCLadder *program, PlcMemory &memory, const PlcMemory &previous,
              QString *error = nullptr);
    bool scanNetwork(const LadNetworkNode *network, PlcMemory &memory, const PlcMemory &previous,
                     QString *error = nullptr);

private:
    QHash<const GraphIOElemBase *, bool> m_edgeMemory; // last input of each MEP/MEF cell
};

} // namespace ladder_test
