#include "ladder/MonitoredList.h"

#include <QHash>

#include "common/CellMetrics.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandText.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"

QVector<GraphIOElemBase *> g_monitoredCells;

namespace {

// Rows start at most this far below the band and still count.
constexpr int kBandSlack = 30;

bool monitorable(const stGraphIOElemVar &op)
{
    return op.eRegType != REG_K && op.eRegType != REG_H && op.eRegType != REG_NONE;
}

// Entries of a list grouped by the fields a loose comparison needs equal, so a lookup compares
// only the few entries of its group, in list order. Loose equality is not transitive (widths),
// so the group only narrows the search; sameOperand decides.
class OperandIndex
{
public:
    explicit OperandIndex(const QVector<stGraphIOElemVar> &list) : m_list(list)
    {
        for (int i = 0; i < list.size(); ++i)
            m_groups[keyOf(list.at(i))].append(i);
    }

    // Index of the first entry loosely equal to op; -1 when none.
    int find(const stGraphIOElemVar &op) const
    {
        const auto it = m_groups.constFind(keyOf(op));
        if (it == m_groups.cend())
            return -1;
        for (int i : it.value()) {
            if (sameOperand(m_list.at(i), op, false))
                return i;
        }
        return -1;
    }
    // Adds the entry the list just got at its end.
    void appended() { m_groups[keyOf(m_list.last())].append(int(m_list.size()) - 1); }

private:
    struct Key
    {
        qint32 kind, number, indexKind, indexNumber, bitCount;
        bool operator==(const Key &o) const
        {
            return kind == o.kind && number == o.number && indexKind == o.indexKind
                && indexNumber == o.indexNumber && bitCount == o.bitCount;
        }
    };
    friend size_t qHash(const Key &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.kind, k.number, k.indexKind, k.indexNumber, k.bitCount);
    }
    static Key keyOf(const stGraphIOElemVar &op)
    {
        return {op.eRegType, op.nAddr, op.eIndexType, op.nIndexNo, op.nBitCount};
    }

    const QVector<stGraphIOElemVar> &m_list;
    QHash<Key, QVector<int>> m_groups;
};

} // namespace

QVector<stGraphIOElemVar> monitorListHead()
{
    return {operandOf(REG_D, 8175, 2), operandOf(REG_M, 8175, 1), operandOf(REG_D, 8176, 2)};
}

void collectMonitoredRows(const ZelPLCLadder *program, int top, int bottom,
                          QVector<stGraphIOElemVar> &list, QVector<GraphIOElemBase *> &cells)
{
    if (!program)
        return;
    OperandIndex listed(list);
    const int rowHeight = g_rowHeight;
    for (const LadNetworkNode *net : program->networks()) {
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            const GraphIOElemBase *first = row->firstCell;
            if (!first)
                continue;
            if (first->posY - kBandSlack > bottom)
                return;
            if (first->posY + rowHeight <= top)
                continue;
            for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                for (const stGraphIOElemVar &op : std::as_const(cell->elemVars)) {
                    if (!monitorable(op) || listed.find(op) >= 0)
                        continue;
                    list.append(op);
                    listed.appended();
                }
                cells.append(cell);
            }
        }
    }
}

void storeMonitorValues(const QVector<stGraphIOElemVar> &values,
                        const QVector<GraphIOElemBase *> &cells)
{
    const OperandIndex index(values);
    for (GraphIOElemBase *cell : cells) {
        QVector<stGraphIOElemVar> ops = cell->operands();
        bool changed = false;
        for (stGraphIOElemVar &op : ops) {
            if (!monitorable(op))
                continue;
            const int at = index.find(op);
            if (at < 0 || values.at(at).vecValue.isEmpty())
                continue;
            op.vecValue = values.at(at).vecValue;
            changed = true;
        }
        if (changed)
            cell->setOperands(ops);
    }
}
