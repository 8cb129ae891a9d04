/*
 * Keeps cells, rows and networks taken out of a program in three sets, and later frees the ones
 * that no live network still holds. keepRow and keepNetwork record the chains as they are at the
 * time of the call. dropRow un-keeps a row its program is about to delete. release gathers every
 * live address, deletes each kept part not among them, and then empties the sets.
 */
#include "ladder/DetachedParts.h"

#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"

void DetachedParts::keepCell(GraphIOElemBase *cell)
{
    if (cell)
        m_cells.insert(cell);
}

void DetachedParts::keepRow(LineHeadNode *row)
{
    if (!row)
        return;
    m_rows.insert(row);
    // Only the cells linked to the row now are kept; cells joined to it later are not.
    for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
        m_cells.insert(cell);
}

void DetachedParts::keepNetwork(LadNetworkNode *network)
{
    if (!network)
        return;
    m_networks.insert(network);
    for (LineHeadNode *row = network->firstRow; row; row = row->nextRow)
        keepRow(row);
}

void DetachedParts::dropRow(const LineHeadNode *row)
{
    if (!row)
        return;
    m_rows.remove(const_cast<LineHeadNode *>(row));
    for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
        m_cells.remove(cell);
}

int DetachedParts::release(const QList<LadNetworkNode *> &live,
                           const std::function<void(GraphIOElemBase *)> &forget)
{
    // Nothing kept, nothing to free: a big program's parts need not be listed.
    if (m_cells.isEmpty() && m_rows.isEmpty() && m_networks.isEmpty())
        return 0;
    // Networks, rows and cells share one address set, so one lookup serves all three kinds.
    QSet<const void *> alive;
    for (const LadNetworkNode *net : live) {
        alive.insert(net);
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            alive.insert(row);
            for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
                alive.insert(cell);
        }
    }
    int freed = 0;
    for (GraphIOElemBase *cell : std::as_const(m_cells)) {
        if (alive.contains(cell))
            continue;
        // forget sees the cell while it is still valid, before delete.
        if (forget)
            forget(cell);
        delete cell;
        ++freed;
    }
    // Rows and networks hold no parts any more when they go: their cells were freed above.
    for (LineHeadNode *row : std::as_const(m_rows)) {
        if (alive.contains(row))
            continue;
        if (forget)
            forget(row);
        row->firstCell = row->lastCell = nullptr;
        delete row;
    }
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        if (alive.contains(net))
            continue;
        net->firstRow = net->lastRow = nullptr;
        delete net;
    }
    // With the sets emptied, a second call frees nothing twice; the count covers cells only.
    m_cells.clear();
    m_rows.clear();
    m_networks.clear();
    return freed;
}
