/*
 * Checks a ladder program's linked grid and stored geometry, returning the first broken rule as
 * text, or an empty string when all hold. programFaults checks the network count, indexes,
 * stacking and canvas, calls networkFaults on each network, and checks the registry entry last.
 * networkFaults checks the row list, comment lines and height, and calls rowFaults on each row,
 * which checks the row head and then walks its cells. Each check returns at the first fault, so
 * later checks may rely on what earlier ones passed.
 */
#include "support/GridCheck.h"

#include <algorithm>

#include "common/CellMetrics.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace ladder_test {

namespace {

QString where(const LadNetworkNode *net, int row, int column)
{
    return QStringLiteral("network %1 row %2 column %3: ").arg(net->index).arg(row).arg(column);
}

// Empty cells may stand anywhere; contacts, wires and compares only in columns 0 to 8. Types from
// ELEM_OUTPUT_FIRST up to but not including ELEM_BASE may stand only in column 9, and any other
// type nowhere.
bool fitsColumn(int type, int column)
{
    switch (type) {
    case ELEM_NULL: return true;
    case ELEM_BITLOGICAL: case ELEM_HLINE: case ELEM_COMPARE: return column <= 8;
    default: return type >= ELEM_OUTPUT_FIRST && type < ELEM_BASE && column == 9;
    }
}

// Checks row k of net, where L is the comment line height. The head must carry k, the network
// index, the id index * 1000 + k (network 2 row 3 gives 2003), column -1 and no side links. It
// must sit below the comment lines: with y 100, one comment line, L 20 and cell height 40, row 2
// is at 100 + 2 * 20 + 2 * 40 = 220.
QString rowFaults(const LadNetworkNode *net, const LineHeadNode *row, int k, int L)
{
    // The place is written out only for a fault: the checks run after every step of the
    // random edit suites.
    const auto at = [&] { return where(net, k, -1); };
    if (row->rowNumber != k)
        return at() + QStringLiteral("row number %1").arg(row->rowNumber);
    if (row->networkIndex != net->index)
        return at() + QStringLiteral("network index %1").arg(row->networkIndex);
    const int id = net->index * 1000 + k;
    if (row->positionId != id || row->column != -1 || row->rightElem || row->leftElem)
        return at() + QStringLiteral("row head id %1, column %2 or links").arg(row->positionId).arg(row->column);
    if (row->rowX != net->x || row->rowY != net->y + (net->commentLines + 1) * L + k * int(g_cellHeight))
        return at() + QStringLiteral("row at (%1, %2)").arg(row->rowX).arg(row->rowY);

    // The cell expected as each cell's left neighbour, starting with the row head.
    const GraphIOElemBase *left = row;
    const GraphIOElemBase *cell = row->firstCell;
    int c = 0;
    // The walk stops after kRowCells cells even if the list runs on, so an over-long or looping
    // row is reported below instead of walked further.
    for (; cell && c < kRowCells; cell = cell->rightElem, ++c) {
        const auto here = [&] { return where(net, k, c); };
        if (cell->leftElem != left)
            return here() + QStringLiteral("left link");
        if (cell->column != c)
            return here() + QStringLiteral("column field %1").arg(cell->column);
        if (cell->positionId != id)
            return here() + QStringLiteral("position id %1").arg(cell->positionId);
        if (!fitsColumn(cell->elemType(), c))
            return here() + QStringLiteral("type %1 may not stand here").arg(cell->elemType());
        if (cell->posX != row->rowX + c * int(g_cellWidth) || cell->posY != row->rowY)
            return here() + QStringLiteral("cell at (%1, %2)").arg(cell->posX).arg(cell->posY);
        if (cell->canvas != net->canvas)
            return here() + QStringLiteral("canvas");
        // A down link must reach the same column of the next row and be linked back; the last row
        // has no cell below, so any down link there fails.
        if (const GraphIOElemBase *d = cell->downElem) {
            const GraphIOElemBase *below = row->nextRow ? row->nextRow->cellAt(c) : nullptr;
            if (d != below || d->upElem != cell)
                return here() + QStringLiteral("down link not paired with the cell below");
        }
        if (const GraphIOElemBase *u = cell->upElem) {
            const GraphIOElemBase *above = row->prevRow ? row->prevRow->cellAt(c) : nullptr;
            if (u != above || u->downElem != cell)
                return here() + QStringLiteral("up link not paired with the cell above");
        }
        left = cell;
    }
    // Too few cells leave c short; too many leave cell set, and c + 1 is then only a lower bound.
    if (c != kRowCells || cell)
        return at() + QStringLiteral("row has %1 cells").arg(cell ? c + 1 : c);
    if (row->firstCell == nullptr || row->lastCell != left)
        return at() + QStringLiteral("first or last cell");
    return QString();
}

} // namespace

QString networkFaults(const LadNetworkNode *net)
{
    if (!net)
        return QStringLiteral("no network");
    if (!net->firstRow || !net->lastRow || net->firstRow->prevRow || net->lastRow->nextRow)
        return QStringLiteral("network %1: row list ends").arg(net->index);
    const int L = commentLineHeight();
    // A network without a comment still takes one line; a comment takes its wrapped display text's
    // lines plus one, so two wrapped lines want three.
    const int wantLines = net->comment.isEmpty() ? 1 : wrappedLineCount(net->displayComment) + 1;
    if (net->commentLines != wantLines)
        return QStringLiteral("network %1: %2 comment lines, %3 wanted").arg(net->index).arg(net->commentLines).arg(wantLines);
    int k = 0;
    const LineHeadNode *prev = nullptr;
    for (const LineHeadNode *row = net->firstRow; row; prev = row, row = row->nextRow, ++k) {
        // This bound also ends the walk on a row list that loops.
        if (k >= kMaxNetworkRows)
            return QStringLiteral("network %1: more than %2 rows").arg(net->index).arg(kMaxNetworkRows);
        if (row->prevRow != prev)
            return where(net, k, -1) + QStringLiteral("previous-row link");
        if (row->canvas != net->canvas)
            return where(net, k, -1) + QStringLiteral("canvas");
        const QString fault = rowFaults(net, row, k, L);
        if (!fault.isEmpty())
            return fault;
    }
    if (prev != net->lastRow)
        return QStringLiteral("network %1: last row").arg(net->index);
    // One line height more than the rows' offset in rowFaults: with three comment lines and two
    // rows, the height is 5 * L plus two cell heights.
    const int wantHeight = (net->commentLines + 2) * L + k * int(g_cellHeight);
    if (net->height != wantHeight)
        return QStringLiteral("network %1: height %2, %3 wanted").arg(net->index).arg(net->height).arg(wantHeight);
    return QString();
}

QString programFaults(const ZelPLCLadder *program)
{
    if (!program)
        return QStringLiteral("no program");
    const QList<LadNetworkNode *> nets = program->networks();
    if (program->networkCount != nets.size())
        return QStringLiteral("network count %1 for %2 networks").arg(program->networkCount).arg(nets.size());
    if (nets.isEmpty() || nets.size() > kMaxNetworks)
        return QStringLiteral("%1 networks").arg(nets.size());
    // The program comment takes at least one line, even when it wraps to none.
    if (program->commentLines != qMax(1, wrappedLineCount(program->comment)))
        return QStringLiteral("program comment takes %1 lines").arg(program->commentLines);
    // Networks stack down from the program's origin: each starts at originX and at the y where the
    // one before it ended.
    int x = program->originX;
    int y = program->firstNetworkY();
    for (int i = 0; i < nets.size(); ++i) {
        const LadNetworkNode *net = nets.at(i);
        if (net->index != i)
            return QStringLiteral("network %1 has index %2").arg(i).arg(net->index);
        if (net->x != x || net->y != y)
            return QStringLiteral("network %1 at (%2, %3), (%4, %5) wanted").arg(i).arg(net->x).arg(net->y).arg(x).arg(y);
        if (net->canvas != program->canvas)
            return QStringLiteral("network %1: canvas").arg(i);
        const QString fault = networkFaults(net);
        if (!fault.isEmpty())
            return fault;
        y += net->height;
    }
    // Numbers may be shared after a forced renumbering, so any entry with the identity will do.
    const PRG_INFO &id = program->info;
    // An entry counts only when its number, name and kind all match.
    const bool registered = std::any_of(g_programRegistry.cbegin(), g_programRegistry.cend(),
                                        [&](const PRG_INFO &e) {
                                            return e.number == id.number && e.name == id.name
                                                && e.kind == id.kind;
                                        });
    if (!registered)
        return QStringLiteral("no registry entry for %1 \"%2\"").arg(id.number).arg(id.name);
    return QString();
}

} // namespace ladder_test
