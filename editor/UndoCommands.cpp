/*
 * Implements the ladder editor's undo steps over a canvas and its program model. Each command is
 * built after its edit is already on the canvas, and keeps the cells, rows or networks it may put
 * back in the program's detached store so they outlive their removal. Cell edits go through
 * CellChange, which swaps recorded cells in and out at fixed places and then sets the down links
 * there. Row, column, network and comment commands call the model and canvas directly, then
 * relink, resize and repaint. Places are kept as positionId values (network * 1000 + row) or
 * indexes and looked up again on each step, since other steps may have re-made the objects there.
 */
#include "editor/UndoCommands.h"

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/BitCells.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Steps run only on a canvas whose program still exists, and never in monitor mode (the
// model refuses every change there, so stack and model would part ways).
ZelPLCLadder *programOf(const QPaintrArea *canvas)
{
    return canvas && !isMonitorMode() ? canvas->ladder() : nullptr;
}

// The canvas after a step: its cells are the program's, the rest is repainted.
void finishStep(QPaintrArea *canvas)
{
    canvas->settleAfterEdit();
    canvas->update();
}

} // namespace

void markProjectUnsaved()
{
    // Without a main window, nothing is marked.
    if (g_mainWindow)
        g_mainWindow->setProjectSaved(false);
}

// ---------------------------------------------------------------- CellChange

void CellChange::addCell(GraphIOElemBase *before, GraphIOElemBase *after, const CellPlace &place)
{
    // The three vectors stay parallel: index i names one place and its two cells.
    m_before << before;
    m_after << after;
    m_places << place;
}

void CellChange::addLink(const CellPlace &place, bool before, bool after)
{
    for (int i = 0; i < m_linkPlaces.size(); ++i) {
        const CellPlace &p = m_linkPlaces.at(i);
        // A place already recorded keeps its first before value ORed with the new one, while after
        // takes the latest call: (false, true) then (true, false) leaves before true and after
        // false.
        if (p.network == place.network && p.row == place.row && p.column == place.column) {
            m_linksBefore[i] = m_linksBefore.at(i) || before;
            m_linksAfter[i] = after;
            return;
        }
    }
    m_linkPlaces << place;
    m_linksBefore << before;
    m_linksAfter << after;
}

void CellChange::apply(QPaintrArea *canvas, bool toAfter)
{
    ZelPLCLadder *program = canvas->ladder();
    // in holds the cells to put in; out receives the cells taken out, for the opposite direction.
    QVector<GraphIOElemBase *> &in = toAfter ? m_after : m_before;
    QVector<GraphIOElemBase *> &out = toAfter ? m_before : m_after;
    for (int i = 0; i < m_places.size(); ++i) {
        const CellPlace &p = m_places.at(i);
        GraphIOElemBase *now = canvas->cellAt(p.network, p.row, p.column);
        GraphIOElemBase *cell = in.at(i);
        // Skips an empty place, a null record or a cell already standing there, so applying the
        // same direction twice changes nothing.
        if (!now || !cell || now == cell)
            continue;
        // After the swap, the incoming cell's operands are counted as used and the outgoing cell's
        // are dropped.
        QPaintrArea::exchangeCell(cell, now);
        canvas->addElementUses(cell->operands());
        canvas->removeElementUses(now->operands());
        // The removed cell is kept alive in the detached store so the reverse step can put it
        // back.
        program->detached.keepCell(now);
        out[i] = now; // the cell that stood there comes back on the way back
    }
    // Links are set after all cells, from the flags of the chosen direction.
    const QVector<bool> &links = toAfter ? m_linksAfter : m_linksBefore;
    for (int i = 0; i < m_linkPlaces.size(); ++i)
        canvas->setDownLinkAt(m_linkPlaces.at(i), links.at(i));
}

// ---------------------------------------------------------------- AddCommand

AddCommand::AddCommand(QPaintrArea *canvas, GraphIOElemBase *oldCell, GraphIOElemBase *newCell,
                       QUndoCommand *parent)
    : EditCommand(canvas, parent)
{
    // With no new cell the change stays empty: redo then changes nothing and undo stops at
    // isEmpty.
    if (newCell)
        m_change.addCell(oldCell, newCell, QPaintrArea::placeOf(newCell));
    if (ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr) {
        // Both cells go to the detached store, since either may be off the canvas after a later
        // step.
        program->detached.keepCell(oldCell);
        program->detached.keepCell(newCell);
    }
}

void AddCommand::redo()
{
    // QUndoStack::push calls redo at once; while pushGuard is set that call changes nothing, and
    // the edit already made stays as it is.
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    m_change.apply(m_canvas, true);
    markProjectUnsaved();
    finishStep(m_canvas);
}

void AddCommand::undo()
{
    // Without a recorded before cell there is nothing to put back.
    if (!programOf(m_canvas) || m_change.isEmpty() || !m_change.beforeCell(0))
        return;
    m_change.apply(m_canvas, false);
    markProjectUnsaved();
    finishStep(m_canvas);
}

// ---------------------------------------------------------------- DelCommand, CutCommand

namespace {

// The change of a deletion already made: each removed cell's place now holds its empty cell;
// the links of the places before come from the removed cells, which keep their own.
CellChange deletionChange(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells)
{
    // An empty change is returned when there is no program; redo and undo then only repaint.
    CellChange change;
    ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
    if (!program)
        return change;
    for (GraphIOElemBase *cell : cells) {
        if (!cell)
            continue;
        const CellPlace place = QPaintrArea::placeOf(cell);
        GraphIOElemBase *now = canvas->cellAt(place.network, place.row, place.column);
        // The pair is (removed cell, empty cell now standing there), so undo swaps the removed
        // cell back in.
        change.addCell(cell, now, place);
        program->detached.keepCell(cell);
        // before comes from the removed cell's own downElem, after from the canvas's link now.
        change.addLink(place, cell->downElem != nullptr, canvas->downLinkAt(place));
        // Row 0 has no row above whose down link could reach this cell.
        if (place.row > 0) {
            const CellPlace above{place.network, place.row - 1, place.column};
            change.addLink(above, cell->upElem != nullptr, canvas->downLinkAt(above));
        }
    }
    return change;
}

// The network of the first of the cells; -1 without one.
int networkOfFirst(const QVector<GraphIOElemBase *> &cells)
{
    // positionId 3002 gives network 3.
    return !cells.isEmpty() && cells.first() ? cells.first()->positionId / 1000 : -1;
}

} // namespace

DelCommand::DelCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells,
                       QUndoCommand *parent)
    : EditCommand(canvas, parent), m_change(deletionChange(canvas, cells)),
      m_network(networkOfFirst(cells))
{
}

void DelCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    m_change.apply(m_canvas, true);
    markProjectUnsaved();
    finishStep(m_canvas);
}

void DelCommand::undo()
{
    if (!programOf(m_canvas))
        return;
    m_change.apply(m_canvas, false);
    markProjectUnsaved();
    // Deletion undo relinks rows, while cut undo relinks cells.
    if (m_network >= 0)
        m_canvas->relinkRows(m_network);
    finishStep(m_canvas);
}

CutCommand::CutCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells,
                       QUndoCommand *parent)
    : EditCommand(canvas, parent), m_change(deletionChange(canvas, cells)),
      m_network(networkOfFirst(cells))
{
}

void CutCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    m_change.apply(m_canvas, true);
    if (!m_change.isEmpty()) {
        const int last = m_change.size() - 1;
        // The cursor goes to the empty cell now at the last place cut.
        if (GraphIOElemBase *cell = m_change.afterCell(last))
            m_canvas->setCurrentElement(cell);
    }
    m_canvas->clearSelection();
    markProjectUnsaved();
    // Leaving cut mode here ends the cut on both the first redo and a later one.
    m_canvas->cutMode = false;
    finishStep(m_canvas);
}

void CutCommand::undo()
{
    if (!programOf(m_canvas))
        return;
    m_change.apply(m_canvas, false);
    markProjectUnsaved();
    if (m_network >= 0)
        m_canvas->relinkCells(m_network);
    finishStep(m_canvas);
}

// ---------------------------------------------------------------- PasteCommand

PasteCommand::PasteCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &replaced,
                           const QVector<GraphIOElemBase *> &pasted,
                           const QVector<int> &rowIds,
                           const QVector<bool> &insertAfter, QUndoCommand *parent)
    : EditCommand(canvas, parent), m_rowIds(rowIds), m_insertAfter(insertAfter)
{
    // Missing flags count as after: 2 row ids with 1 flag give the second row after as well.
    m_insertAfter.resize(m_rowIds.size(), true);
    ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
    // Pairs up to the shorter list, skipping any pair with a null side.
    for (int i = 0; i < pasted.size() && i < replaced.size(); ++i) {
        GraphIOElemBase *cell = pasted.at(i);
        if (!cell || !replaced.at(i))
            continue;
        const CellPlace place = QPaintrArea::placeOf(cell);
        // The network of the first kept pair is the one relinked after each step.
        if (m_network < 0)
            m_network = place.network;
        m_change.addCell(replaced.at(i), cell, place);
        // Links before come from the replaced cell, links after from the pasted cell.
        m_change.addLink(place, replaced.at(i)->downElem != nullptr, cell->downElem != nullptr);
        if (program) {
            program->detached.keepCell(cell);
            program->detached.keepCell(replaced.at(i));
        }
    }
}

void PasteCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    // Rows go in first, because apply finds nothing to swap at a place whose row does not yet
    // exist.
    for (int i = 0; i < m_rowIds.size(); ++i)
        insLineCommand::insertRowAt(m_canvas, m_rowIds.at(i), m_insertAfter.at(i));
    m_change.apply(m_canvas, true);
    m_canvas->clearSelection();
    if (m_network >= 0)
        m_canvas->relinkCells(m_network);
    // The canvas height changes only when rows were added.
    if (!m_rowIds.isEmpty())
        m_canvas->updateCanvasHeight();
    markProjectUnsaved();
    m_canvas->cutMode = false;
    finishStep(m_canvas);
}

void PasteCommand::undo()
{
    if (!programOf(m_canvas) || m_change.isEmpty())
        return;
    m_change.apply(m_canvas, false);
    markProjectUnsaved();
    // m_network is set in the same loop pass as the first recorded cell, so it is valid whenever
    // the change is not empty.
    m_canvas->relinkCells(m_network);
    // Rows come out in the reverse of their insertion order.
    for (int i = int(m_rowIds.size()) - 1; i >= 0; --i)
        insLineCommand::removeRowAt(m_canvas, m_rowIds.at(i), m_insertAfter.at(i));
    if (!m_rowIds.isEmpty())
        m_canvas->updateCanvasHeight();
    finishStep(m_canvas);
}

// ---------------------------------------------------------------- rows

insLineCommand::insLineCommand(QPaintrArea *canvas, GraphIOElemBase *cell, bool after,
                               QUndoCommand *parent)
    : EditCommand(canvas, parent),
      // Made after the model changed: a row inserted before the cell moved the cell down.
      m_positionId(cell ? cell->positionId + (after ? 1 : -1) : -1)
{
}

void insLineCommand::insertRowAt(QPaintrArea *canvas, int id, bool after)
{
    ZelPLCLadder *program = canvas->ladder();
    const LadNetworkNode *net = program->networkAt(id);
    if (!net || !net->lastRow)
        return;
    // Before inserts at id itself; after inserts at id + 1, ahead of the row that follows, or
    // appends at the last row: with last row 3004, id 3002 gives insertRow(3003) and id 3004 gives
    // appendRow.
    if (!after)
        program->insertRow(id);
    else if (id < net->lastRow->rowPositionId())
        program->insertRow(id + 1);
    else
        program->appendRow(id);
    canvas->relinkRows(id / 1000);
}

void insLineCommand::removeRowAt(QPaintrArea *canvas, int id, bool after)
{
    ZelPLCLadder *program = canvas->ladder();
    // Removes the row next to id on the side given, keeping it in the detached store.
    if (LineHeadNode *row = program->removeRow(after ? id + 1 : id - 1))
        program->detached.keepRow(row);
    canvas->relinkRows(id / 1000);
}

void insLineCommand::redo()
{
    // m_positionId is the new row's place: for a cell at 3002, inserting before moves the cell to
    // 3003 and the row is at 3002; inserting after puts the row at 3003.
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas) || m_positionId < 0)
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    const LadNetworkNode *net = program->networkAt(m_positionId);
    if (!net || !net->lastRow)
        return;
    // A new empty row at the place again: before the row standing there, or after the last.
    if (m_positionId % 1000 > net->lastRow->rowNumber)
        program->appendRow(net->lastRow->rowPositionId());
    else
        program->insertRow(m_positionId);
    m_canvas->relinkRows(m_positionId / 1000);
    m_canvas->updateCanvasHeight();
    markProjectUnsaved();
    m_canvas->clearSelection();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

void insLineCommand::undo()
{
    if (!programOf(m_canvas) || m_positionId < 0)
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    // Undo removes the row at the same position that redo filled.
    if (LineHeadNode *row = program->removeRow(m_positionId))
        program->detached.keepRow(row);
    m_canvas->relinkRows(m_positionId / 1000);
    markProjectUnsaved();
    m_canvas->clearSelection();
    m_canvas->refreshSelection();
    m_canvas->updateCanvasHeight();
    finishStep(m_canvas);
}

delLineCommand::delLineCommand(QPaintrArea *canvas, GraphIOElemBase *cell, bool last,
                               const QVector<GraphIOElemBase *> &cells, QUndoCommand *parent)
    : EditCommand(canvas, parent), m_last(last), m_cells(cells),
      m_positionId(cell ? cell->positionId : 0)
{
    // The removed cells keep their own links: they tell the links of the row before.
    for (const GraphIOElemBase *c : cells) {
        m_upLinks << (c && c->upElem);
        m_downLinks << (c && c->downElem);
    }
    // The row's cells are kept so undo can put them back into the fresh row.
    if (ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr) {
        for (GraphIOElemBase *c : cells)
            program->detached.keepCell(c);
    }
}

void delLineCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    if (LineHeadNode *row = program->removeRow(m_positionId)) {
        program->detached.keepRow(row);
        // Walks the removed row's cells to drop their operand uses.
        for (const GraphIOElemBase *c = row->firstCell; c; c = c->rightElem)
            m_canvas->removeElementUses(c->operands());
    }
    markProjectUnsaved();
    m_canvas->clearSelection();
    m_canvas->refreshSelection();
    m_canvas->relinkRows(m_positionId / 1000);
    m_canvas->updateCanvasHeight();
    finishStep(m_canvas);
}

void delLineCommand::undo()
{
    if (!programOf(m_canvas))
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    const int net = m_positionId / 1000, row = m_positionId % 1000;
    // A last row comes back by appending, any other by inserting at its position.
    if (m_last)
        program->appendRow(m_positionId);
    else
        program->insertRow(m_positionId);
    m_canvas->updateCanvasHeight();
    markProjectUnsaved();
    for (int i = 0; i < m_cells.size(); ++i) {
        GraphIOElemBase *cell = m_cells.at(i);
        // Each saved cell goes back to its own column of the re-made row.
        GraphIOElemBase *now = cell ? m_canvas->cellAt(net, row, cell->column) : nullptr;
        if (!now)
            break; // no row took the place: the rest stays out
        if (now == cell)
            continue;
        QPaintrArea::exchangeCell(cell, now);
        m_canvas->addElementUses(cell->operands());
        m_canvas->removeElementUses(now->operands());
        program->detached.keepCell(now);
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        if (!m_cells.at(i))
            continue;
        const int column = m_cells.at(i)->column;
        // The row above gets its down link from the cell's up link, and this row's link comes from
        // the cell's own down link.
        if (row > 0)
            m_canvas->setDownLinkAt({net, row - 1, column}, m_upLinks.at(i));
        m_canvas->setDownLinkAt({net, row, column}, m_downLinks.at(i));
    }
    m_canvas->clearSelection();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

// ---------------------------------------------------------------- DownLineCommand

DownLineCommand::DownLineCommand(QPaintrArea *canvas, GraphIOElemBase *upper,
                                 GraphIOElemBase *, bool remove, QUndoCommand *parent)
    : EditCommand(canvas, parent), m_remove(remove), m_valid(upper != nullptr),
      m_place(upper ? QPaintrArea::placeOf(upper) : CellPlace())
{
}

void DownLineCommand::setLink(bool linked)
{
    m_canvas->setDownLinkAt(m_place, linked);
    markProjectUnsaved();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

void DownLineCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas) || !m_valid)
        return;
    // Redo sets the link to the opposite of m_remove and undo to m_remove, so an added link is
    // removed again on undo.
    setLink(!m_remove);
}

void DownLineCommand::undo()
{
    if (!programOf(m_canvas) || !m_valid)
        return;
    setLink(m_remove);
}

// ---------------------------------------------------------------- columns

ColumnCommand::ColumnCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &snapshot,
                             int positionId, int column, bool insert, QUndoCommand *parent)
    : EditCommand(canvas, parent), m_positionId(positionId), m_column(column),
      m_snapshot(snapshot), m_insert(insert)
{
    // The down links are copied now, with the cells, while they still describe the network before
    // the column edit.
    for (const GraphIOElemBase *cell : snapshot)
        m_downLinks << (cell && cell->downElem);
}

void ColumnCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    m_canvas->columnEdit(m_positionId, m_column, m_insert);
    markProjectUnsaved();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

void ColumnCommand::undo()
{
    if (!programOf(m_canvas))
        return;
    // Undo puts back the whole network from the snapshot instead of reversing columnEdit.
    m_canvas->restoreNetworkCells(m_positionId / 1000, m_snapshot, m_downLinks);
    markProjectUnsaved();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

// ---------------------------------------------------------------- networks

NetInsCommand::NetInsCommand(QPaintrArea *canvas, int positionId, bool insert,
                             QUndoCommand *parent)
    : EditCommand(canvas, parent), m_positionId(positionId), m_insert(insert)
{
}

void NetInsCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    if (m_insert) {
        // The project is marked unsaved only when the model takes the network; the canvas is
        // repainted in any case.
        if (program->insertNetwork(m_positionId)) {
            m_canvas->markNetwork(m_positionId / 1000, true);
            markProjectUnsaved();
        }
    } else if (program->appendNetwork()) {
        // An appended network is the last one, at networkCount - 1.
        m_canvas->markNetwork(program->networkCount - 1, true);
        markProjectUnsaved();
    }
    m_canvas->updateCanvasHeight();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

void NetInsCommand::undo()
{
    if (!programOf(m_canvas))
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    LadNetworkNode *net = program->networkAt(m_positionId);
    // Undo removes the network at m_positionId, kept in the detached store.
    if (net && program->removeNetwork(m_positionId)) {
        program->detached.keepNetwork(net);
        m_canvas->dropNetworkMark(m_positionId / 1000);
        markProjectUnsaved();
        m_canvas->updateCanvasHeight();
        m_canvas->refreshSelection();
    }
    finishStep(m_canvas);
}

NetDelCommand::NetDelCommand(QPaintrArea *canvas, const QList<LadNetworkNode *> &networks,
                             QUndoCommand *parent)
    : EditCommand(canvas, parent), m_networks(networks),
      m_firstIndex(networks.isEmpty() ? 0 : networks.first()->index)
{
    // The deleted networks are kept alive so undo can insert them again.
    if (ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr) {
        for (LadNetworkNode *net : networks)
            program->detached.keepNetwork(net);
    }
}

void NetDelCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas) || m_networks.isEmpty())
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    // The networks now in the places the removed ones had (a network re-made by the redo of
    // its insertion is another object); they come back on the way back.
    QList<LadNetworkNode *> present;
    QVector<int> indexes;
    for (int i = 0; i < m_networks.size(); ++i) {
        // Looks for consecutive indexes from m_firstIndex and stops at the first gap.
        LadNetworkNode *net = program->networkAt((m_firstIndex + i) * 1000);
        if (!net)
            break;
        present << net;
        indexes << net->index;
    }
    // Refuses to remove every network: deleting networks 0 and 1 of 2 leaves the step without a
    // change.
    if (present.isEmpty() || present.size() == program->networkCount) {
        finishStep(m_canvas);
        return;
    }
    // The objects found now replace the recorded ones, so undo inserts what was actually removed.
    m_networks = present;
    for (LadNetworkNode *net : std::as_const(m_networks))
        program->detached.keepNetwork(net);
    program->removeNetworks(m_networks);
    // Marks are dropped from the highest index down.
    for (int i = int(indexes.size()) - 1; i >= 0; --i)
        m_canvas->dropNetworkMark(indexes.at(i));
    removeCommentRefsAll(m_networks);
    markProjectUnsaved();
    m_canvas->updateCanvasHeight();
    m_canvas->refreshSelection();
    // The cursor goes to row 0, column 0 of the current element's network.
    if (const GraphIOElemBase *cur = m_canvas->currentElement())
        m_canvas->moveCursorToCell(cur->positionId / 1000, 0, 0);
    finishStep(m_canvas);
}

void NetDelCommand::undo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas) || m_networks.isEmpty())
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    // Undo inserts the networks back as one block at m_firstIndex.
    program->insertNetworks(m_firstIndex, m_networks);
    addCommentRefsAll(m_networks);
    markProjectUnsaved();
    for (const LadNetworkNode *net : std::as_const(m_networks))
        m_canvas->markNetwork(net->index, true);
    m_canvas->updateCanvasHeight();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

NetPasteCommand::NetPasteCommand(QPaintrArea *canvas, const QList<LadNetworkNode *> &networks,
                                 LadNetworkNode *displaced, QUndoCommand *parent)
    : EditCommand(canvas, parent), m_networks(networks), m_displaced(displaced),
      m_index(displaced ? displaced->index : 0)
{
    // The pasted networks and the displaced one are all kept, as either side may be off the
    // program after a step.
    if (ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr) {
        for (LadNetworkNode *net : networks)
            program->detached.keepNetwork(net);
        program->detached.keepNetwork(displaced);
    }
}

void NetPasteCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas) || m_networks.isEmpty())
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    // The network now in the displaced one's place (one re-made by the redo of its insertion
    // is another object); it comes back on the way back.
    LadNetworkNode *now = program->networkAt(m_index * 1000);
    // With no network at the index nothing is pasted, and the canvas is only repainted.
    if (!now) {
        finishStep(m_canvas);
        return;
    }
    m_displaced = now;
    program->detached.keepNetwork(now);
    program->pasteNetworks(m_displaced, m_networks);
    if (!program->networks().contains(m_networks.first())) {
        finishStep(m_canvas); // the network limit: nothing changed
        return;
    }
    addCommentRefsAll(m_networks);
    removeCommentRefs(m_displaced);
    for (int i = 0; i < m_networks.size(); ++i)
        m_canvas->markNetwork(m_networks.at(i)->index, i > 0);
    markProjectUnsaved();
    m_canvas->updateCanvasHeight();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

void NetPasteCommand::undo()
{
    if (!programOf(m_canvas) || m_networks.isEmpty() || !m_displaced)
        return;
    ZelPLCLadder *program = m_canvas->ladder();
    // The networks now in the pasted ones' places; they come back on the way back.
    QList<LadNetworkNode *> present;
    for (int i = 0; i < m_networks.size(); ++i) {
        LadNetworkNode *net = program->networkAt((m_index + i) * 1000);
        if (!net)
            break;
        present << net;
    }
    // Undo goes on only when every pasted place still holds a network.
    if (present.size() != m_networks.size()) {
        finishStep(m_canvas);
        return;
    }
    m_networks = present;
    for (LadNetworkNode *net : std::as_const(m_networks))
        program->detached.keepNetwork(net);
    // The first pasted network gives way to the displaced one; the others are removed and lose
    // their marks.
    program->replaceNetwork(m_displaced, m_networks.first());
    addCommentRefs(m_displaced);
    removeCommentRefsAll(m_networks);
    for (int i = 1; i < m_networks.size(); ++i) {
        const int index = m_networks.at(i)->index;
        program->removeNetwork(m_networks.at(i));
        m_canvas->dropNetworkMark(index);
    }
    markProjectUnsaved();
    m_canvas->updateCanvasHeight();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

// ---------------------------------------------------------------- comments and operands

CommentCommand::CommentCommand(QPaintrArea *canvas, LadNetworkNode *network,
                               const QString &newText, const QString &oldText,
                               QUndoCommand *parent)
    : EditCommand(canvas, parent), m_new(newText), m_old(oldText),
      m_network(network ? network->index : -1)
{
}

void CommentCommand::setText(const QString &text)
{
    ZelPLCLadder *program = m_canvas->ladder();
    // Network index -1 stands for the program's own comment.
    if (m_network < 0) {
        program->setComment(text);
    } else if (LadNetworkNode *net = program->networkAt(m_network * 1000)) {
        program->setNetworkComment(text, net);
    } else {
        finishStep(m_canvas);
        return;
    }
    markProjectUnsaved();
    m_canvas->updateCanvasHeight();
    m_canvas->refreshSelection();
    finishStep(m_canvas);
}

void CommentCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard || !programOf(m_canvas))
        return;
    setText(m_new);
}

void CommentCommand::undo()
{
    if (programOf(m_canvas))
        setText(m_old);
}

replaceCommand::replaceCommand(MainWindow *main, QLadderMain *window, GraphIOElemBase *cell,
                               const QVector<stGraphIOElemVar> &oldOperands,
                               const QVector<stGraphIOElemVar> &newOperands, QUndoCommand *parent)
    : EditCommand(window ? window->canvas() : nullptr, parent), m_main(main), m_window(window),
      m_place(cell ? QPaintrArea::placeOf(cell) : CellPlace()), m_valid(cell != nullptr),
      m_new(newOperands), m_old(oldOperands)
{
}

GraphIOElemBase *replaceCommand::cellNow() const
{
    QPaintrArea *canvas = m_window ? m_window->canvas() : nullptr;
    // The cell is looked up at the stored place on each step, so a cell exchanged there by another
    // command is still found.
    return canvas && m_valid ? canvas->cellAt(m_place.network, m_place.row, m_place.column)
                             : nullptr;
}

void replaceCommand::redo()
{
    // This command has no pushGuard check, so the first redo from push goes to the main window as
    // well.
    if (m_main && m_window && !isMonitorMode())
        m_main->replaceElemOperands(m_window, cellNow(), m_new);
}

void replaceCommand::undo()
{
    // Undo passes both the new and the old operand lists to the main window.
    if (m_main && m_window && !isMonitorMode())
        m_main->restoreElemOperands(m_window, cellNow(), m_new, m_old);
}
