// Structural edits of the canvas with their undo steps: placing an element at the cursor
// (wires up to the output column), deleting wires and cells, inserting and deleting rows,
// columns and networks. Each edit changes the model, moves the use counts, pushes its command
// with the push guard set, marks the project modified and updates the canvas.

#include "editor/QPaintrArea.h"

#include <QSet>
#include <QUndoStack>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "editor/UndoCommands.h"
#include "ladder/BitCells.h"
#include "ladder/CellStream.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// Element classes a placement creates, by class number (identifier & 0xFFFF) / 50.
bool placeableClass(int type)
{
    switch (type) {
    case ELEM_BITLOGICAL: case ELEM_HLINE: case ELEM_COMPARE: case ELEM_COIL:
    case ELEM_TRANSFORM: case ELEM_LOGICOP: case ELEM_MOVE: case ELEM_FLOAT:
    case ELEM_INTARITH: case ELEM_TIMER: case ELEM_COUNTER: case ELEM_PRGCTRL: case ELEM_SHIFT:
    case ELEM_INTERRUPT: case ELEM_RTC: case ELEM_MBUS: case ELEM_PID: case ELEM_PULOUT:
    case ELEM_HCOUNT: case ELEM_ASSIST: case ELEM_FREEDOM:
        return true;
    default:
        return false;
    }
}

int networkIndexOf(const GraphIOElemBase *cell)
{
    // positionId packs a network and a row as network * 1000 + row, so 3002 gives network 3. The
    // split only holds while a row number stays below 1000.
    return cell->positionId / 1000;
}

} // namespace

// ---------------------------------------------------------------- shared steps

CellPlace QPaintrArea::placeOf(const GraphIOElemBase *cell)
{
    // This uses the same split as networkIndexOf, plus the cell's own column. For example,
    // positionId 3002 in column 4 gives network 3, row 2, column 4.
    return CellPlace{cell->positionId / 1000, cell->positionId % 1000, cell->column};
}

// A cell counts as in the program only when the grid slot named by its own fields still holds that
// very pointer. A cell swapped out by an edit keeps its old position fields but fails this test.
bool QPaintrArea::inProgram(const GraphIOElemBase *cell) const
{
    if (!cell)
        return false;
    const CellPlace p = placeOf(cell);
    return cellAt(p.network, p.row, p.column) == cell;
}

// Puts in into out's slot. Each neighbour of out is relinked to in, while out keeps its own link
// fields unchanged.
void QPaintrArea::exchangeCell(GraphIOElemBase *in, GraphIOElemBase *out)
{
    GraphIOElemBase *left = out->leftElem;
    in->leftElem = left;
    // The left neighbour of a row's first cell is the row head, which keeps that cell in firstCell
    // rather than in rightElem.
    if (left && left->elemType() == ELEM_LINEHEAD)
        static_cast<LineHeadNode *>(left)->firstCell = in;
    else if (left)
        left->rightElem = in;
    GraphIOElemBase *right = out->rightElem;
    in->rightElem = right;
    if (right) {
        right->leftElem = in;
    } else {
        // With no right neighbour, in becomes the row's last cell. The row head is found by
        // walking leftElem until an element of type ELEM_LINEHEAD turns up.
        GraphIOElemBase *head = left;
        while (head && head->elemType() != ELEM_LINEHEAD)
            head = head->leftElem;
        if (head)
            static_cast<LineHeadNode *>(head)->lastCell = in;
    }
    in->upElem = out->upElem;
    if (in->upElem)
        in->upElem->downElem = in;
    in->downElem = out->downElem;
    if (in->downElem)
        in->downElem->upElem = in;
    // Position, column and canvas are copied so that placeOf and inProgram resolve in to the slot
    // out held. The zoom comes from the global scale, not from out.
    in->posX = out->posX;
    in->posY = out->posY;
    in->positionId = out->positionId;
    in->column = out->column;
    in->canvas = out->canvas;
    in->zoom = g_zoomScale;
}

bool QPaintrArea::downLinkAt(const CellPlace &place) const
{
    const GraphIOElemBase *cell = cellAt(place.network, place.row, place.column);
    // This is true for any downElem at all; it does not check that the link goes to the cell on
    // the next row.
    return cell && cell->downElem;
}

void QPaintrArea::setDownLinkAt(const CellPlace &place, bool linked)
{
    GraphIOElemBase *cell = cellAt(place.network, place.row, place.column);
    GraphIOElemBase *below = cellAt(place.network, place.row + 1, place.column);
    // An empty slot leaves nothing to change, even when a cell exists below it.
    if (!cell)
        return;
    // Linking needs a cell on the next row. Without one, a request to link goes on to the
    // unlinking steps below.
    if (linked && below) {
        joinVertical(cell, below);
        return;
    }
    // The back link is cleared only if the lower cell still points up at this one, so a cell
    // joined to another upper cell keeps that link.
    if (cell->downElem && cell->downElem->upElem == cell)
        cell->downElem->upElem = nullptr;
    cell->downElem = nullptr;
    if (below) // the only cell it may hang from is the one above it
        below->upElem = nullptr;
}

void QPaintrArea::settleAfterEdit()
{
    // After an edit has replaced cells, pointers the canvas holds may name cells that left the
    // grid. Each such pointer is moved to whatever cell now sits at the same network, row and
    // column.
    const auto settled = [this](GraphIOElemBase *cell) -> GraphIOElemBase * {
        if (!cell || inProgram(cell))
            return cell;
        const CellPlace p = placeOf(cell);
        return cellAt(p.network, p.row, p.column);
    };
    GraphIOElemBase *current = settled(m_currentElement);
    // The cursor moves only when its cell changed. A null replacement clears the current element.
    if (current != m_currentElement) {
        if (current)
            placeCursor(current);
        else
            setCurrentElement(nullptr);
    }
    entryTarget = settled(entryTarget);
    selectionAnchor = settled(selectionAnchor);
    // placedElement has no slot fallback: it is dropped once it is out of the grid.
    if (placedElement && !inProgram(placedElement))
        placedElement = nullptr;
    workElements.clear();
}

void QPaintrArea::pushEdit(QUndoCommand *command)
{
    // QUndoStack::push runs the command's redo immediately. pushGuard is true for exactly that
    // span and false again afterwards.
    pushGuard = true;
    if (g_mainWindow && g_mainWindow->undoStack)
        g_mainWindow->undoStack->push(command);
    else
        delete command;
    pushGuard = false;
}

bool QPaintrArea::refusedInMonitor()
{
    // Returns true, after a warning, only in monitor mode; every caller stops there.
    if (!isMonitorMode())
        return false;
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("监视模式下不可执行此操作"));
    return true;
}

GraphIOElemBase *QPaintrArea::cursorCell() const
{
    return cellAtPoint(cursorPos);
}

QVector<GraphIOElemBase *> QPaintrArea::networkCells(int index) const
{
    QVector<GraphIOElemBase *> cells;
    // The lookup uses index * 1000 as a positionId. A missing network or a negative index gives an
    // empty vector.
    const LadNetworkNode *net = m_ladder ? m_ladder->networkAt(index * 1000) : nullptr;
    if (!net || index < 0)
        return cells;
    // The cells are collected row by row and left to right within each row. restoreNetworkCells
    // reads snapshots in this same order.
    for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            cells << cell;
    }
    return cells;
}

GraphIOElemBase *QPaintrArea::emptyCell(GraphIOElemBase *cell, bool takeLinks,
                                        const QVector<GraphIOElemBase *> &leaveOut)
{
    // The new empty cell takes the old one's position. takeLinks and leaveOut go to replaceCell
    // unchanged.
    auto *empty = new NullElem(QString(), cell->posX, cell->posY, this);
    // On refusal the new cell is deleted and null returned, with the old cell and its use counts
    // untouched.
    if (!ZelPLCLadder::replaceCell(empty, cell, takeLinks, leaveOut)) {
        delete empty;
        return nullptr;
    }
    // On success the old operands stop counting as used. The old cell is kept in the ladder's
    // detached store instead of being deleted, and callers hand that pointer to their undo
    // command.
    removeElementUses(cell->operands());
    m_ladder->detached.keepCell(cell);
    return empty;
}

QVector<GraphIOElemBase *> QPaintrArea::emptyCells(const QVector<GraphIOElemBase *> &selected)
{
    QVector<GraphIOElemBase *> removed;
    // Returns only the cells actually replaced, in selection order. A refused cell is skipped and
    // left out of the result.
    for (int i = 0; i < selected.size(); ++i) {
        GraphIOElemBase *cell = selected.at(i);
        GraphIOElemBase *lower = cell->downElem;
        bool lowerSelected = false;
        // The lower neighbour is looked for only from position i onward, so a lower cell listed
        // before its upper cell is not treated as selected.
        for (int j = i; lower && j < selected.size(); ++j)
            lowerSelected = lowerSelected || selected.at(j) == lower;
        if (lower && lowerSelected) {
            // The link between two emptied cells goes with them.
            lower->upElem = nullptr;
            // The cell is emptied without taking links, then its upper link is reattached by hand
            // to the new empty cell. Only the downward link is dropped.
            GraphIOElemBase *upper = cell->upElem;
            GraphIOElemBase *empty = emptyCell(cell, false, selected);
            if (!empty)
                continue;
            empty->upElem = upper;
            if (upper)
                upper->downElem = empty;
        } else if (!emptyCell(cell, true, selected)) {
            continue;
        }
        removed << cell;
    }
    return removed;
}

// ---------------------------------------------------------------- placement

void QPaintrArea::receivOrder(int identifier, QString text)
{
    // This is cleared first so that a refused or failed placement leaves no placed element behind.
    placedElement = nullptr;
    if (isMonitorMode()) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("监视模式,不可进行此操作"));
        return;
    }
    if (!m_currentElement || !m_ladder)
        return;
    // The target is the cell at the top-left of currentFrame, not the one at cursorPos.
    GraphIOElemBase *target = cellAtPoint(currentFrame.topLeft());
    if (!target)
        return;
    // The low 16 bits are the instruction code, and code / 50 is its class; the high 16 bits go to
    // the factory. For example, identifier (2 << 16) | 160 gives code 160, class 3 and 2 as the
    // last argument.
    const int code = identifier & 0xFFFF;
    const int type = code / 50;
    if (!placeableClass(type))
        return;
    // Wires are built directly; every other class goes through createCellOfType, which may return
    // null.
    GraphIOElemBase *element = type == ELEM_HLINE
        ? new HLineElem(QString(), target->posX, target->posY, this)
        : createCellOfType(type, text, target->posX, target->posY, this, code, identifier >> 16);
    if (!element)
        return;
    const bool inputSide = element->elemType() < ELEM_OUTPUT_FIRST;
    // Types numbered below ELEM_OUTPUT_FIRST count as input side. Such an element dropped on
    // column 9, or a wire dropped on a wire, is discarded with no message and no modification
    // mark.
    if ((inputSide && target->column == 9)
        || (element->elemType() == ELEM_HLINE && target->elemType() == ELEM_HLINE)) {
        delete element; // placed nowhere, silently
        return;
    }

    const int network = networkIndexOf(target);
    // The element is tried at the target first. While replaceCell refuses, that cell becomes a
    // wire and the attempt moves one cell right, so the element lands at the first cell that takes
    // it, with wires filling the gap. Each wire is its own undo step. The loop ends on success, on
    // a refused wire or at the row's end.
    for (GraphIOElemBase *t = target; t;) {
        if (ZelPLCLadder::replaceCell(element, t, true)) {
            pushEdit(new AddCommand(this, t, element));
            // Use counts move after the push: the new operands are added and the replaced cell's
            // operands removed.
            addElementUses(element->operands());
            removeElementUses(t->operands());
            markNetwork(network, false);
            refreshSelection();
            placedElement = element;
            element = nullptr;
            break;
        }
        auto *wire = new HLineElem(QString(), t->posX, t->posY, this);
        if (!ZelPLCLadder::replaceCell(wire, t, true)) {
            delete wire;
            break;
        }
        pushEdit(new AddCommand(this, t, wire));
        removeElementUses(t->operands());
        // The loop continues with whatever now sits to the right of the new wire.
        t = wire->rightElem;
    }
    // After a successful placement element is null, so this deletes only an element that was never
    // placed.
    delete element; // not placed
    // The project is marked modified even when nothing was placed.
    markProjectUnsaved();
    settleAfterEdit();
    if (placedElement && !inProgram(placedElement))
        placedElement = nullptr;
    update();
}

// ---------------------------------------------------------------- deletion

void QPaintrArea::deleteWire()
{
    // The call is ignored while the right button is held, when the current cell is not a wire, or
    // in monitor mode; no warning is shown.
    if (rightPressed || !m_currentElement || m_currentElement->elemType() != ELEM_HLINE
        || !m_ladder || isMonitorMode())
        return;
    deleteWireCell(m_currentElement);
    markProjectUnsaved();
}

void QPaintrArea::deleteWireCell(GraphIOElemBase *cell)
{
    // Only a wire still in the grid is emptied; inProgram rejects a pointer to a cell that was
    // already replaced.
    if (!cell || cell->elemType() != ELEM_HLINE || !m_ladder || !inProgram(cell))
        return;
    if (!emptyCell(cell, true, {}))
        return;
    pushEdit(new DelCommand(this, {cell}));
    markNetwork(networkIndexOf(cell), false);
    settleAfterEdit();
    update();
}

void QPaintrArea::deleteCells()
{
    if (!m_currentElement || !m_ladder)
        return;
    QVector<GraphIOElemBase *> selected;
    // When selectElems reports no multi-cell selection, at most the cursor cell is deleted.
    if (!selectElems(selected)) {
        const QRect s = cellSelection;
        // The rectangle counts as wide when it spans more than one cell in width or height. With
        // g_cellWidth 100, a selection from x 0 to 199 measures 200, so nothing is deleted.
        const bool wide = qAbs(s.right() + 1 - s.left()) > int(g_cellWidth)
            || qAbs(s.bottom() + 1 - s.top()) > int(g_cellHeight);
        GraphIOElemBase *cell = cursorCell();
        if (!wide && cell) {
            placeCursor(cell);
            // Empty cells and PID blocks are never deleted along this path.
            if (cell->elemType() != ELEM_NULL && cell->elemType() != ELEM_PID
                && emptyCell(cell, true, {}))
                pushEdit(new DelCommand(this, {cell}));
        }
    } else {
        const QVector<GraphIOElemBase *> removed = emptyCells(selected);
        if (!removed.isEmpty())
            pushEdit(new DelCommand(this, removed));
    }
    // The network marked changed is the one holding the current cell.
    if (m_currentElement)
        markNetwork(networkIndexOf(m_currentElement), false);
    markProjectUnsaved();
    settleAfterEdit();
    // After settling, the current element is set again from the cell under cursorPos.
    if (GraphIOElemBase *cell = cursorCell())
        setCurrentElement(cell);
    update();
}

void QPaintrArea::elemDel_ascend()
{
    if (!refusedInMonitor())
        deleteCells();
}

// ---------------------------------------------------------------- rows

void QPaintrArea::lineInser_ascend()
{
    if (refusedInMonitor() || !m_currentElement || !m_ladder)
        return;
    selectionAnchor = nullptr;
    GraphIOElemBase *cell = cursorCell();
    LadNetworkNode *net = cell ? m_ladder->networkAt(cell->positionId) : nullptr;
    if (!net)
        return;
    // insertRow reports no status, so the row count before and after tells whether a row was
    // added.
    const int rows = net->rowCount();
    m_ladder->insertRow(cell->positionId);
    if (net->rowCount() == rows)
        return; // the row limit: no row, no step
    updateCanvasHeight();
    // lineInserNext_ascend inserts at positionId + 1 and passes true here, where this method
    // passes false.
    pushEdit(new insLineCommand(this, cell, false));
    markProjectUnsaved();
    markNetwork(networkIndexOf(m_currentElement), false);
    settleAfterEdit();
    refreshSelection();
    update();
}

void QPaintrArea::lineInserNext_ascend()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    selectionAnchor = nullptr;
    GraphIOElemBase *cell = cursorCell();
    LadNetworkNode *net = cell ? m_ladder->networkAt(cell->positionId) : nullptr;
    if (!net || !net->lastRow || !m_currentElement)
        return;
    // On the network's last row, the work goes to lineAdd_ascend instead.
    if (cell->positionId % 1000 == net->lastRow->rowNumber) {
        lineAdd_ascend();
        return;
    }
    const int rows = net->rowCount();
    // positionId + 1 names the next row number in the same network; for example, 3002 becomes
    // 3003.
    m_ladder->insertRow(cell->positionId + 1);
    if (net->rowCount() == rows)
        return;
    updateCanvasHeight();
    pushEdit(new insLineCommand(this, cell, true));
    markProjectUnsaved();
    markNetwork(networkIndexOf(m_currentElement), false);
    settleAfterEdit();
    refreshSelection();
    update();
}

void QPaintrArea::lineAdd_ascend()
{
    if (refusedInMonitor() || !m_currentElement || !m_ladder)
        return;
    LadNetworkNode *net = m_ladder->networkAt(m_currentElement->positionId);
    if (!net || !net->lastRow)
        return;
    // The last row's first cell is read before appending and is handed to the undo step.
    GraphIOElemBase *reference = net->lastRow->firstCell;
    const int rows = net->rowCount();
    m_ladder->appendRow(m_currentElement->positionId);
    if (net->rowCount() == rows)
        return;
    updateCanvasHeight();
    pushEdit(new insLineCommand(this, reference, true));
    markProjectUnsaved();
    markNetwork(networkIndexOf(m_currentElement), false);
    refreshSelection();
    update();
}

void QPaintrArea::lineDel_ascend()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    selectionAnchor = nullptr;
    GraphIOElemBase *cell = cursorCell();
    LadNetworkNode *net = cell ? m_ladder->networkAt(cell->positionId) : nullptr;
    if (!net || !net->firstRow || !net->lastRow)
        return;
    const int index = networkIndexOf(cell);
    const int rowNumber = cell->positionId % 1000;
    const int column = cell->column;
    LineHeadNode *row = net->rowAt(rowNumber);
    QVector<GraphIOElemBase *> cells;
    // The row's cells are listed before any change, for the use counts and the undo step.
    for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem)
        cells << c;
    // A network's only row is never removed. Its non-empty cells are emptied instead, all in one
    // undo step.
    if (net->firstRow == net->lastRow) {
        QVector<GraphIOElemBase *> emptied;
        for (GraphIOElemBase *c : std::as_const(cells)) {
            if (c->elemType() != ELEM_NULL && emptyCell(c, true, {}))
                emptied << c;
        }
        if (!emptied.isEmpty())
            pushEdit(new DelCommand(this, emptied));
    } else {
        // Whether the row was last is read before removeRow changes lastRow.
        const bool last = row == net->lastRow;
        LineHeadNode *taken = m_ladder->removeRow(cell->positionId);
        if (!taken)
            return;
        // The taken row is kept in the detached store rather than deleted, and the command names
        // its cells.
        m_ladder->detached.keepRow(taken);
        // Every cell of the row loses its use counts, empty cells included.
        for (const GraphIOElemBase *c : std::as_const(cells))
            removeElementUses(c->operands());
        pushEdit(new delLineCommand(this, cell, last, cells));
    }
    updateCanvasHeight();
    relinkRows(index);
    markProjectUnsaved();
    markNetwork(index, false);
    settleAfterEdit();
    refreshSelection();
    // The cursor goes to the network index, row number and column read before the edit.
    moveCursorToCell(index, rowNumber, column);
    clearSelection();
    update();
}

// ---------------------------------------------------------------- columns

void QPaintrArea::columnEdit(int positionId, int column, bool insert)
{
    QVector<GraphIOElemBase *> taken;
    if (insert)
        m_ladder->insertColumn(positionId, column, &taken);
    else
        m_ladder->removeColumn(positionId, column, &taken);
    for (GraphIOElemBase *cell : std::as_const(taken)) {
        removeElementUses(cell->operands());
        m_ladder->detached.keepCell(cell);
    }
}

void QPaintrArea::restoreNetworkCells(int index, const QVector<GraphIOElemBase *> &snapshot,
                                      const QVector<bool> &downLinks)
{
    LadNetworkNode *net = m_ladder ? m_ladder->networkAt(index * 1000) : nullptr;
    // The snapshot must hold exactly kRowCells cells per current row; any other size leaves the
    // network untouched.
    if (!net || snapshot.size() != net->rowCount() * kRowCells)
        return;
    const QVector<GraphIOElemBase *> now = networkCells(index);
    const QSet<GraphIOElemBase *> coming(snapshot.cbegin(), snapshot.cend());
    const QSet<GraphIOElemBase *> standing(now.cbegin(), now.cend());
    // Cells present now but absent from the snapshot lose their use counts and are kept detached.
    for (GraphIOElemBase *cell : now) {
        if (!coming.contains(cell)) {
            removeElementUses(cell->operands());
            m_ladder->detached.keepCell(cell);
        }
    }
    int k = 0;
    for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        GraphIOElemBase *left = row;
        for (int c = 0; c < kRowCells; ++c, ++k) {
            GraphIOElemBase *cell = snapshot.at(k);
            // Cells returning from outside the network gain their use counts; cells in both sets
            // keep their counts as they are.
            if (!standing.contains(cell))
                addElementUses(cell->operands());
            // Each row is rebuilt from its head: the first cell hangs from firstCell and the rest
            // from rightElem. Vertical links are cleared here and rejoined after all rows are
            // done.
            cell->leftElem = left;
            if (left == row)
                row->firstCell = cell;
            else
                left->rightElem = cell;
            cell->column = c;
            cell->canvas = this;
            cell->upElem = cell->downElem = nullptr;
            left = cell;
        }
        left->rightElem = nullptr;
        row->lastCell = left;
        row->setRowIdentity(net->index, row->rowNumber);
        row->placeAt(row->rowX, row->rowY);
    }
    // downLinks is indexed like snapshot, and true at i joins cell i to the cell kRowCells later,
    // in the same column one row down. With kRowCells 10, index 13 joins row 1 column 3 to row 2
    // column 3. value() gives false past the end.
    for (int i = 0; i + kRowCells < snapshot.size(); ++i) {
        if (downLinks.value(i))
            joinVertical(snapshot.at(i), snapshot.at(i + kRowCells));
    }
}

void QPaintrArea::insColumn_ascend()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    GraphIOElemBase *cell = cursorCell();
    if (!cell || !m_ladder->networkAt(cell->positionId) || !m_currentElement)
        return;
    // The command copies the network's cells before columnEdit runs, but it is pushed only after
    // the edit.
    auto *command = new insColumnCommand(this, networkCells(networkIndexOf(cell)),
                                         cell->positionId, cell->column);
    columnEdit(cell->positionId, cell->column, true);
    pushEdit(command);
    markProjectUnsaved();
    markNetwork(networkIndexOf(m_currentElement), false);
    settleAfterEdit();
    refreshSelection();
    update();
}

void QPaintrArea::rmColumn_ascend()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    GraphIOElemBase *cell = cursorCell();
    if (!cell || !m_ladder->networkAt(cell->positionId))
        return;
    const int index = networkIndexOf(cell);
    // The same order as insertion applies: the cells are captured first, then the edit is made,
    // then the command is pushed.
    auto *command = new rmColumnCommand(this, networkCells(index), cell->positionId,
                                        cell->column);
    columnEdit(cell->positionId, cell->column, false);
    pushEdit(command);
    markProjectUnsaved();
    markNetwork(index, false);
    settleAfterEdit();
    refreshSelection();
    update();
}

// ---------------------------------------------------------------- networks

void QPaintrArea::insNet_ascend()
{
    if (refusedInMonitor() || !m_currentElement || !m_ladder)
        return;
    const int id = m_currentElement->positionId;
    if (!m_ladder->insertNetwork(id))
        return;
    currentFrame = QRect();
    updateCanvasHeight();
    markNetwork(id / 1000, true);
    pushEdit(new NetInsCommand(this, id, true));
    markProjectUnsaved();
    moveCursorToCell(id / 1000, 0, 0);
    refreshSelection();
    update();
}

void QPaintrArea::insNetNext_ascend()
{
    if (refusedInMonitor() || !m_currentElement || !m_ladder)
        return;
    const int id = m_currentElement->positionId;
    // If a network follows the current one, the new network is inserted at id + 1000. On the last
    // network it is appended instead. With 4 networks and the cursor in network 3, 3 + 1 < 4
    // fails, so appendNetwork runs.
    const bool insert = id / 1000 + 1 < m_ladder->networkCount;
    const bool done = insert ? m_ladder->insertNetwork(id + 1000) : m_ladder->appendNetwork();
    if (!done)
        return;
    currentFrame = QRect();
    updateCanvasHeight();
    markNetwork(id / 1000 + 1, true);
    // The command gets id + 1000 in both cases, plus whether it was an insertion.
    pushEdit(new NetInsCommand(this, id + 1000, insert));
    markProjectUnsaved();
    moveCursorToCell(networkIndexOf(m_currentElement), 0, 0);
    refreshSelection();
    update();
}

void QPaintrArea::addNet_ascend()
{
    if (refusedInMonitor() || !m_currentElement || !m_ladder)
        return;
    if (!m_ladder->appendNetwork())
        return;
    updateCanvasHeight();
    // After the append, the new network holds the last index.
    const int last = m_ladder->networkCount - 1;
    markNetwork(last, false);
    pushEdit(new NetInsCommand(this, last * 1000, false));
    markProjectUnsaved();
    refreshSelection();
    update();
}

void QPaintrArea::delNetWorks_slot()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    const QList<LadNetworkNode *> nets = m_ladder->networks();
    QList<LadNetworkNode *> doomed;
    const QRect s = cellSelection;
    // A selection taller than one pixel row picks each network whose y lies in [top, bottom).
    // Otherwise only the current cell's network is picked.
    if (s.top() != s.bottom()) {
        const int top = qMin(s.top(), s.bottom()), bottom = qMax(s.top(), s.bottom());
        for (LadNetworkNode *net : nets) {
            if (net->y >= top && net->y < bottom)
                doomed << net;
        }
    } else if (m_currentElement) {
        if (LadNetworkNode *net = m_ladder->networkAt(m_currentElement->positionId))
            doomed << net;
    } else {
        return;
    }
    // Removing every network is refused silently, so at least one network remains.
    if (doomed.size() == nets.size())
        return;
    // When nothing was picked, only the selection is cleared and the cursor is sent to row 0,
    // column 0 of its network.
    if (doomed.isEmpty()) {
        clearSelection();
        if (m_currentElement)
            moveCursorToCell(networkIndexOf(m_currentElement), 0, 0);
        update();
        return;
    }
    // A PID block anywhere in a picked network cancels the whole deletion before anything has
    // changed.
    for (const LadNetworkNode *net : std::as_const(doomed)) {
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                if (cell->elemType() == ELEM_PID) {
                    showMessage(this, QMessageBox::Warning, tr("警告"),
                                tr("包含PID功能块,不能执行此操作!"));
                    return;
                }
            }
        }
    }
    // The network indexes and the cursor's network are read before removeNetworks runs.
    QVector<int> indexes;
    for (const LadNetworkNode *net : std::as_const(doomed))
        indexes << net->index;
    const int cursorNetwork = m_currentElement ? networkIndexOf(m_currentElement) : -1;
    m_ladder->removeNetworks(doomed);
    // Marks are dropped in reverse order of the collected indexes.
    for (int i = int(indexes.size()) - 1; i >= 0; --i)
        dropNetworkMark(indexes.at(i));
    removeCommentRefsAll(doomed);
    pushEdit(new NetDelCommand(this, doomed));
    clearSelection();
    markProjectUnsaved();
    updateCanvasHeight();
    settleAfterEdit();
    refreshSelection();
    if (cursorNetwork >= 0)
        moveCursorToCell(cursorNetwork, 0, 0);
    update();
}
