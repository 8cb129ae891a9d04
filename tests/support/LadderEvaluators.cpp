/*
 * Two reference scans of a ladder program over a PlcMemory: one reads the instruction list, the
 * other walks the drawn grid. IlEvaluator keeps a result bit, a stack of block results for ORB and
 * ANB, and a stack of MPS results. LadderEvaluator carries power column by column across the rows
 * of each network. Both read compares, edges and coils through the same helpers and take contact
 * edges against the memory of the scan before. Each keeps its own edge memory across scans, keyed
 * by list index or by cell.
 */
#include "support/LadderEvaluators.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/OpcodeMap.h"
#include "ladder/BitCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace ladder_test {

namespace {

// Stores the reason when one is asked for and returns false, so callers can return it at once.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Ordered like IlEvaluator's relations list, so indexOf gives the Relation; the grid's compareMode
// is passed as the same number.
enum Relation { REL_EQ, REL_NE, REL_GE, REL_LE, REL_GT, REL_LT };

// Compares two operands as words (16-bit) or double words; shared by both evaluators as the
// meaning of a compare contact, whatever form it takes.
bool compare(const PlcMemory &m, const stGraphIOElemVar &a, const stGraphIOElemVar &b, bool dword,
             int relation)
{
    qint32 x = m.operandValue(a), y = m.operandValue(b);
    // Words compare as signed 16 bits: 65535 becomes -1, so 65535 LT 0 holds as words but not as
    // double words. An unknown relation, such as index -1, compares false.
    if (!dword) {
        x = qint16(x);
        y = qint16(y);
    }
    switch (relation) {
    case REL_EQ: return x == y;
    case REL_NE: return x != y;
    case REL_GE: return x >= y;
    case REL_LE: return x <= y;
    case REL_GT: return x > y;
    case REL_LT: return x < y;
    default: return false;
    }
}

// On in now and off in the scan before's memory.
bool risingBit(const PlcMemory &now, const PlcMemory &before, const stGraphIOElemVar &op)
{
    return now.bit(op) && !before.bit(op);
}

bool fallingBit(const PlcMemory &now, const PlcMemory &before, const stGraphIOElemVar &op)
{
    return !now.bit(op) && before.bit(op);
}

// OUT, SET and RST with their immediate forms.
bool applyCoil(const QString &kind, bool power, const stGraphIOElemVar &op, PlcMemory &m)
{
    // OUT writes the power either way, while SET and RST write 1 or 0 only when powered. Any other
    // kind returns false and writes nothing.
    if (kind == QLatin1String("OUT"))
        m.setValue(op.eRegType, op.nAddr, power ? 1 : 0);
    else if (kind != QLatin1String("SET") && kind != QLatin1String("RST"))
        return false;
    else if (power)
        m.setValue(op.eRegType, op.nAddr, kind == QLatin1String("SET") ? 1 : 0);
    return true;
}

// A trailing IM is dropped, so SETIM acts as SET.
QString coilKind(QString mnemonic)
{
    if (mnemonic.endsWith(QLatin1String("IM")))
        mnemonic.chop(2);
    return mnemonic;
}

} // namespace

qint32 PlcMemory::operandValue(const stGraphIOElemVar &op) const
{
    // K and H operands are constants whose value is nAddr itself.
    if (op.eRegType == REG_K || op.eRegType == REG_H)
        return op.nAddr;
    return value(op.eRegType, op.nAddr);
}

// Lists type/address=value for each stored value, sorted; given other, only the values that differ
// from it. Values stored only in other are not listed.
QString PlcMemory::describe(const PlcMemory *other) const
{
    QStringList parts;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (other && other->value(it.key().first, it.key().second) == it.value())
            continue;
        parts << QStringLiteral("%1/%2=%3").arg(it.key().first).arg(it.key().second).arg(it.value());
    }
    parts.sort();
    return parts.join(QLatin1Char(' '));
}

// ---- the instruction list ----

bool IlEvaluator::scan(const QVector<stOrderItem> &list, PlcMemory &memory,
                       const PlcMemory &previous, QString *error)
{
    // LDWEQ reads as load, word, EQ; ADG reads as AND, double word, G.
    static const QRegularExpression compareForm(
        QStringLiteral("^(LD|A|OR)([WD])(EQ|NE|GE|LE|G|L)$"));
    static const QRegularExpression bitForm(QStringLiteral("^(LD|AND|OR)(|I|IM|IIM|P|F)$"));
    static const QStringList relations = {"EQ", "NE", "GE", "LE", "G", "L"};

    bool result = false;
    bool open = false;          // a logic result has been loaded
    QVector<bool> blocks;       // results waiting for ORB/ANB
    QVector<bool> branches;     // results kept by MPS
    // LD starts a new result, pushing an open one as a block for a later ORB or ANB; OR and the
    // rest combine with the current result.
    const auto load = [&](const QString &how, bool v) {
        if (how == QLatin1String("LD")) {
            if (open)
                blocks.append(result);
            result = v;
            open = true;
        } else if (how == QLatin1String("OR")) {
            result = result || v;
        } else {
            result = result && v;
        }
    };

    for (int i = 0; i < list.size(); ++i) {
        const stOrderItem &item = list.at(i);
        const int op = int(item.opcode);
        // Each network starts with no result and empty stacks.
        if (op == OPCODE_NETWORK_START) {
            result = open = false;
            blocks.clear();
            branches.clear();
            continue;
        }
        if (op == OPCODE_NETWORK_END)
            continue;
        const QString m = mnemonicFromOpcode(op);
        const QVector<stGraphIOElemVar> &ops = item.operands;
        const auto where = [&] { return QStringLiteral("%1 at %2").arg(m.isEmpty() ? QString::number(op) : m).arg(i); };
        QRegularExpressionMatch match = compareForm.match(m);
        if (match.hasMatch()) {
            if (ops.size() < 2)
                return fail(error, where() + QStringLiteral(": two operands needed"));
            const bool v = compare(memory, ops.at(0), ops.at(1), match.captured(2) == QLatin1String("D"),
                                   int(relations.indexOf(match.captured(3))));
            QString how = match.captured(1);
            load(how == QLatin1String("A") ? QStringLiteral("AND") : how, v);
            continue;
        }
        match = bitForm.match(m);
        if (match.hasMatch()) {
            if (ops.isEmpty())
                return fail(error, where() + QStringLiteral(": no operand"));
            const QString test = match.captured(2);
            bool v;
            if (test == QLatin1String("P"))
                v = risingBit(memory, previous, ops.first());
            else if (test == QLatin1String("F"))
                v = fallingBit(memory, previous, ops.first());
            else // I and IIM read the contact inverted; IM is the immediate form
                v = memory.bit(ops.first()) != (test == QLatin1String("I") || test == QLatin1String("IIM"));
            load(match.captured(1), v);
            continue;
        }
        if (m == QLatin1String("ORB") || m == QLatin1String("ANB")) {
            if (blocks.isEmpty())
                return fail(error, where() + QStringLiteral(": no block result"));
            // ORB and ANB join the last pushed block with the current result.
            const bool b = blocks.takeLast();
            result = m == QLatin1String("ORB") ? (b || result) : (b && result);
        } else if (m == QLatin1String("MPS")) {
            branches.append(result);
        } else if (m == QLatin1String("MRD") || m == QLatin1String("MPP")) {
            if (branches.isEmpty())
                return fail(error, where() + QStringLiteral(": no MPS result"));
            // MRD reads the last MPS result and keeps it; MPP takes it off.
            result = m == QLatin1String("MRD") ? branches.last() : branches.takeLast();
        } else if (m == QLatin1String("INV")) {
            result = !result;
        } else if (m == QLatin1String("MEP") || m == QLatin1String("MEF")) {
            // Keyed by list index, so the memory holds across scans of the same list. On the first
            // scan last is false, so MEP fires on a true result.
            const bool last = m_edgeMemory.value(i, false);
            m_edgeMemory.insert(i, result);
            result = m == QLatin1String("MEP") ? (result && !last) : (!result && last);
        } else if (!ops.isEmpty() && applyCoil(coilKind(m), result, ops.first(), memory)) {
        } else {
            return fail(error, where() + QStringLiteral(": not known here"));
        }
    }
    return true;
}

// ---- the grid ----

bool LadderEvaluator::scan(const ZelPLCLadder *program, PlcMemory &memory,
                           const PlcMemory &previous, QString *error)
{
    // Networks run in order on one memory, so a coil set in one network is read by later ones in
    // the same scan.
    for (const LadNetworkNode *net : program->networks()) {
        if (!scanNetwork(net, memory, previous, error))
            return false;
    }
    return true;
}

bool LadderEvaluator::scanNetwork(const LadNetworkNode *network, PlcMemory &memory,
                                  const PlcMemory &previous, QString *error)
{
    QVector<QVector<GraphIOElemBase *>> grid;
    for (const LineHeadNode *row = network->firstRow; row; row = row->nextRow) {
        QVector<GraphIOElemBase *> cells;
        for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem)
            cells.append(c);
        // Every row must hold exactly kRowCells cells.
        if (cells.size() != kRowCells)
            return fail(error, QStringLiteral("a row of %1 cells").arg(cells.size()));
        grid.append(cells);
    }
    const int rows = int(grid.size());
    // right[r] is the power leaving the column before, on row r; before column 0 it is the rail,
    // on for every row.
    QVector<bool> right(rows, true); // the rail feeds column 0 of every row
    for (int c = 0; c < kRowCells; ++c) {
        QVector<bool> left = right;
        // A vertical line on the left edge of column c joins the rows it passes into one node.
        for (int r = 0; r < rows;) {
            // Rows whose column c cells are linked down in a run form one node. With power in row
            // 0 only and a down link from row 0 to row 1, both rows get power.
            int end = r;
            while (end + 1 < rows && grid[end][c]->downElem == grid[end + 1][c])
                ++end;
            bool any = false;
            for (int k = r; k <= end; ++k)
                any = any || left[k];
            for (int k = r; k <= end; ++k)
                left[k] = any;
            r = end + 1;
        }
        for (int r = 0; r < rows; ++r) {
            GraphIOElemBase *cell = grid[r][c];
            const bool in = left[r];
            const QVector<stGraphIOElemVar> &ops = cell->elemVars;
            switch (cell->elemType()) {
            // An empty cell passes no power.
            case ELEM_NULL:
                right[r] = false;
                break;
            case ELEM_HLINE:
                right[r] = in;
                break;
            case ELEM_BITLOGICAL: {
                const int code = cell->code();
                // Code 59 passes the inverse of its input, and 57 and 58 give the rising or
                // falling edge of the input, remembered per cell. The rest read their operand, 53
                // and 54 inverted and 55 and 56 as edges, and pass power only when both the input
                // and the operand hold.
                if (code == 59) {
                    right[r] = !in;
                } else if (code == 57 || code == 58) {
                    const bool last = m_edgeMemory.value(cell, false);
                    m_edgeMemory.insert(cell, in);
                    right[r] = code == 57 ? (in && !last) : (!in && last);
                } else if (ops.isEmpty()) {
                    return fail(error, QStringLiteral("a contact without operand"));
                } else {
                    bool v = memory.bit(ops.first());
                    if (code == 53 || code == 54)
                        v = !v;
                    else if (code == 55)
                        v = risingBit(memory, previous, ops.first());
                    else if (code == 56)
                        v = fallingBit(memory, previous, ops.first());
                    right[r] = in && v;
                }
                break;
            }
            case ELEM_COMPARE: {
                if (ops.size() < 2)
                    return fail(error, QStringLiteral("a compare without operands"));
                const int mode = static_cast<const CompareElem *>(cell)->compareMode;
                // Code 202 compares double words; other compare codes compare words.
                right[r] = in && compare(memory, ops.at(0), ops.at(1), cell->code() == 202, mode);
                break;
            }
            default: {
                // Outputs stand only in the last column, and only types from ELEM_OUTPUT_FIRST on.
                if (cell->elemType() < ELEM_OUTPUT_FIRST || c != kRowCells - 1)
                    return fail(error, QStringLiteral("cell type %1 in column %2").arg(cell->elemType()).arg(c));
                static const QHash<int, QString> coils = {
                    {9651, "OUT"}, {9652, "OUT"}, {9653, "SET"}, {9654, "SET"},
                    {9655, "RST"}, {9656, "RST"}};
                if (!coils.contains(cell->code()) || ops.isEmpty())
                    return fail(error, QStringLiteral("output code %1 not known here").arg(cell->code()));
                applyCoil(coils.value(cell->code()), in, ops.first(), memory);
                // An output passes no power on.
                right[r] = false;
                break;
            }
            }
        }
    }
    return true;
}

} // namespace ladder_test
