// Cell copies and comment-table references of networks.

#include <QHash>

#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandUses.h"

// Clones each non-null source cell whose clone() returns a cell, in source order, so copies can be
// shorter than source.
void copyElements(const QVector<GraphIOElemBase *> &source, QVector<GraphIOElemBase *> &copies)
{
    copies.clear();
    // Where each source cell's clone stands in copies; sources without a clone are absent.
    QHash<const GraphIOElemBase *, int> cloneOf;
    for (GraphIOElemBase *cell : source) {
        GraphIOElemBase *c = cell ? cell->clone() : nullptr;
        if (!c)
            continue;
        cloneOf.insert(cell, int(copies.size()));
        copies.append(c);
    }
    // Maps a source link to the clone of its target; a null link, or one leading outside the
    // copied set, gives null and is left as clone() set it.
    const auto partner = [&](const GraphIOElemBase *link) -> GraphIOElemBase * {
        const auto it = link ? cloneOf.constFind(link) : cloneOf.constEnd();
        return it == cloneOf.constEnd() ? nullptr : copies.at(*it);
    };
    // Each link is set from both ends, so it is rewired even when only one side's source records
    // it; for example, source A.rightElem = B, with both cloned, gives A'.rightElem = B' and
    // B'.leftElem = A'.
    for (auto it = cloneOf.cbegin(); it != cloneOf.cend(); ++it) {
        const GraphIOElemBase *src = it.key();
        GraphIOElemBase *c = copies.at(it.value());
        if (GraphIOElemBase *up = partner(src->upElem)) {
            c->upElem = up;
            up->downElem = c;
        }
        if (GraphIOElemBase *down = partner(src->downElem)) {
            c->downElem = down;
            down->upElem = c;
        }
        if (GraphIOElemBase *left = partner(src->leftElem)) {
            c->leftElem = left;
            left->rightElem = c;
        }
        if (GraphIOElemBase *right = partner(src->rightElem)) {
            c->rightElem = right;
            right->leftElem = c;
        }
    }
}

namespace {

// Visits every cell of every row, left to right and top row first; a null network visits nothing.
template <typename Fn>
void forEachCell(LadNetworkNode *network, Fn fn)
{
    if (!network)
        return;
    for (LineHeadNode *row = network->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            fn(cell);
    }
}

} // namespace

// Adds the operand uses of every cell in the network; removeCommentRefs releases the same operands
// again for those cells.
void addCommentRefs(LadNetworkNode *network)
{
    forEachCell(network, [](GraphIOElemBase *cell) { addOperandUses(cell->elemVars); });
}

void addCommentRefsAll(const QList<LadNetworkNode *> &networks)
{
    for (LadNetworkNode *net : networks)
        addCommentRefs(net);
}

void removeCommentRefs(LadNetworkNode *network)
{
    forEachCell(network, [](GraphIOElemBase *cell) { releaseOperandUses(cell->elemVars); });
}

void removeCommentRefsAll(const QList<LadNetworkNode *> &networks)
{
    for (LadNetworkNode *net : networks)
        removeCommentRefs(net);
}
