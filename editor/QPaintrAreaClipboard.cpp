// Copy, cut and paste of the canvas through the system clipboard: cells (a selection or the
// current cell) and whole networks, with the motion tables of their pulse instructions. A cut
// and a paste follow the edit pattern: the model changes, the use counts move, one undo step
// is pushed with the push guard set, the project is marked modified.

#include "editor/QPaintrArea.h"

#include <QUndoStack>
#include <algorithm>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "editor/EditorClipboard.h"
#include "editor/PulseTableClipboard.h"
#include "editor/UndoCommands.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandSetup.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/PulseTableData.h"

namespace {

// The left margin of the canvas, where a press selects a whole network.
constexpr int kMarginX = 19;

} // namespace

bool QPaintrArea::selectionWiderThanCell() const
{
    // The corners are stored as given, so qAbs covers a selection dragged left or up. A cleared
    // selection (all corners -2) measures 1 by 1 and counts as a single cell.
    const QRect s = cellSelection;
    return qAbs(s.right() + 1 - s.left()) > int(g_cellWidth)
        || qAbs(s.bottom() + 1 - s.top()) > int(g_cellHeight);
}

QVector<ZelPulseTableData *>
QPaintrArea::collectPulseTables(const QVector<GraphIOElemBase *> &cells)
{
    // The table id is the last operand's nAddr. QHash::value gives null for an id the project does
    // not hold, so that cell adds nothing.
    QVector<ZelPulseTableData *> tables;
    for (const GraphIOElemBase *cell : cells) {
        if (!cell || !isMotionTableCode(cell->code()))
            continue;
        const QVector<stGraphIOElemVar> ops = cell->operands();
        if (ops.isEmpty())
            continue;
        if (ZelPulseTableData *table = pulseTableIdMap.value(ops.constLast().nAddr))
            tables << table;
    }
    return tables;
}

void QPaintrArea::readClipboardPulseTables(QVector<ZelPulseTableData *> &tables)
{
    // Registering and deleting are left to adoptPulseTables, with the main window as parent of the
    // new tables' editors.
    adoptPulseTables(tables, g_mainWindow);
}

// ---------------------------------------------------------------- copy and cut

void QPaintrArea::elemCut_ascend()
{
    // The copy reads and clears this flag itself, so the cut runs as a copy that also empties the
    // cells.
    cutMode = true;
    elemCopy_ascend();
}

void QPaintrArea::elemCopy_ascend()
{
    // The flag is taken and cleared before any early return, so a refused or empty run leaves no
    // cut pending for a later plain copy.
    const bool cut = cutMode;
    cutMode = false; // one run only, whatever way it ends
    if (refusedInMonitor())
        return;
    workElements.clear();
    GraphIOElemBase *cell = cursorCell();
    if (!cell || !m_ladder)
        return;
    // Makes the cell under the cursor the current cell before gathering, so a single-cell copy and
    // the later markNetwork both work on that cell.
    placeCursor(cell);
    QVector<GraphIOElemBase *> cells;
    if (selectionWiderThanCell()) {
        if (!selectElems(cells))
            return; // a PID box among them (warned), or no network
    } else {
        if (cell->elemType() == ELEM_PID) {
            showMessage(this, QMessageBox::Warning, tr("警告"),
                        tr("待复制图元中包含PID功能块,不能复制!"));
            return;
        }
        cells << cell;
    }
    // The payload holds the cells as they stand, with their link flags.
    const QByteArray bytes = EditorClipboard::writeCells(cells, collectPulseTables(cells));
    if (cut) {
        // A single cell with no wider selection goes through emptyCell, which yields the copied
        // cell when a new empty cell took its place, else nothing. A block goes through
        // emptyCells. Only a non-empty result pushes an undo step.
        const QVector<GraphIOElemBase *> removed = cells.size() == 1 && !selectionWiderThanCell()
            ? (emptyCell(cell, true, cells) ? cells : QVector<GraphIOElemBase *>())
            : emptyCells(cells);
        if (!removed.isEmpty()) {
            pushEdit(new CutCommand(this, removed));
            // The network index is positionId / 1000; for example, position 3002 is network 3, row
            // 2.
            markNetwork(cell->positionId / 1000, false);
        }
        markProjectUnsaved();
    }
    workElements = cells;
    EditorClipboard::setPayload(bytes);
    if (cut) {
        // The cell now standing at the cursor is current, never a cut one.
        settleAfterEdit();
        workElements = cells;
        if (GraphIOElemBase *now = cursorCell())
            placeCursor(now);
        entryTarget = m_currentElement;
    }
    update();
}

void QPaintrArea::netCopy_ascend()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    // Equal top and bottom is the no-selection case that hasSelection tests.
    const int y1 = cellSelection.top(), y2 = cellSelection.bottom();
    if (y1 == y2)
        return;
    QList<LadNetworkNode *> nets;
    QVector<GraphIOElemBase *> lastCells;
    for (LadNetworkNode *net : m_ladder->networks()) {
        // A network is taken when its top y lies in [y1, y2).
        if (net->y < y1 || net->y >= y2)
            continue;
        nets << net;
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow)
            lastCells << row->lastCell;
    }
    EditorClipboard::setPayload(EditorClipboard::writeNetworks(nets, collectPulseTables(lastCells)));
}

// ---------------------------------------------------------------- paste

void QPaintrArea::paste_ascend()
{
    if (refusedInMonitor() || !m_ladder)
        return;
    const QByteArray bytes = EditorClipboard::payload();
    if (bytes.isEmpty())
        return;
    EditorClipboard::Content content;
    // Paste dispatches on the parsed payload's kind, so cells and networks each take their own
    // placement path.
    if (!EditorClipboard::read(bytes, this, &content))
        return; // not a payload this program can take: nothing happens
    if (content.kind == EditorClipboard::Cells)
        pasteElements(content);
    else
        pasteNetworks(content);
}

void QPaintrArea::pasteElements(EditorClipboard::Content &content)
{
    if (!m_currentElement || !m_ladder)
        return;
    QVector<GraphIOElemBase *> cells = content.cells;
    // Vertical links between pasted cells are joined before any of them is placed.
    linkPastedCells(cells);

    // The target: the cell under the cursor, the selection's top-left cell or the current one.
    GraphIOElemBase *target = nullptr;
    const QRect s = cellSelection;
    // Right below left means a selection dragged leftwards, and then the cell under the cursor is
    // used. A cleared selection (all -2) has right equal to left and falls to the corner lookup.
    if (s.right() < s.left()) {
        target = cursorCell();
    } else if (GraphIOElemBase *corner = cellAtPoint(QPoint(qMin(s.left(), s.right()),
                                                           qMin(s.top(), s.bottom())))) {
        target = corner;
        placeCursor(target);
    } else {
        target = m_currentElement;
    }
    if (!target || !inProgram(target) || cells.isEmpty())
        return;

    const int index = target->positionId / 1000;
    LadNetworkNode *net = m_ladder->networkAt(target->positionId);
    QVector<GraphIOElemBase *> replaced, pasted;
    QVector<int> rowIds; // the last row before the paste, once per row it appends
    if (cells.size() == 1) {
        GraphIOElemBase *cell = cells.first();
        // One cell replaces the target outright. takeCell removes it from the content, so the
        // content no longer holds a cell now standing in the program.
        if (!ZelPLCLadder::replaceCell(cell, target, true, {})) {
            showMessage(this, QMessageBox::NoIcon, QString(), tr("元件不能放在该位置！"));
            return;
        }
        content.takeCell(cell);
        replaced << target;
        pasted << cell;
    } else {
        std::sort(cells.begin(), cells.end(), elemPositionLess);
        const GraphIOElemBase *first = cells.first();
        // After the sort, the first cell's row and column are the block's origin. Every other cell
        // keeps its offset from it.
        const int firstRow = first->positionId % 1000, firstCol = first->column;
        int minCol = firstCol, maxCol = firstCol;
        bool boxBlock = false;
        for (const GraphIOElemBase *cell : std::as_const(cells)) {
            minCol = qMin(minCol, cell->column);
            maxCol = qMax(maxCol, cell->column);
            boxBlock = boxBlock || cell->elemType() >= ELEM_OUTPUT_FIRST;
        }
        if (boxBlock) {
            // The block keeps its columns: the target moves to the first cell's column.
            target = cellAt(index, target->positionId % 1000, firstCol);
            if (!target)
                return;
            setCurrentElement(target);
        } else if (maxCol - firstCol > 8 - target->column || firstCol - minCol > target->column) {
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("超出粘贴范围，请重新选择！"));
            return;
        }
        const int targetRow = target->positionId % 1000, targetCol = target->column;
        // The span is the row difference between the last and the first sorted cell. For example,
        // rows 4 to 6 give a span of 2.
        const int span = cells.last()->positionId % 1000 - firstRow;
        const int lastRow = net->lastRow->rowNumber;
        if (targetRow + span >= kMaxNetworkRows) {
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("超出粘贴范围，请重新选择！"));
            return;
        }
        // Every place is checked before anything changes, so a refusal leaves all as it was.
        for (const GraphIOElemBase *cell : std::as_const(cells)) {
            const int row = targetRow + cell->positionId % 1000 - firstRow;
            // Rows past the network's last row have no cells yet, so only an existing PID cell can
            // refuse the paste here.
            const GraphIOElemBase *place = row <= lastRow
                ? cellAt(index, row, targetCol + cell->column - firstCol) : nullptr;
            if (place && place->elemType() == ELEM_PID) {
                showMessage(this, QMessageBox::NoIcon, QString(), tr("元件不能放在该位置！"));
                return;
            }
        }
        const int reference = net->lastRow->rowPositionId();
        // The loop appends span - (lastRow - targetRow) rows when that is positive. For example,
        // lastRow 3, targetRow 2 and span 4 give k = 1..3, so 3 rows, reaching row 6. It stops as
        // soon as the model refuses to add a row.
        for (int k = lastRow - targetRow; k < span; ++k) {
            const int rows = net->rowCount();
            m_ladder->appendRow(target->positionId);
            if (net->rowCount() == rows)
                break;
            // Each appended row records the last row's position id from before the paste, so the
            // undo command knows which rows to take out.
            rowIds << reference;
        }
        for (GraphIOElemBase *cell : std::as_const(cells)) {
            GraphIOElemBase *place = cellAt(index, targetRow + cell->positionId % 1000 - firstRow,
                                            targetCol + cell->column - firstCol);
            // A cell with no place or refused by replaceCell is skipped and stays in the content.
            if (!place || !ZelPLCLadder::replaceCell(cell, place, false, cells))
                continue;
            content.takeCell(cell);
            replaced << place;
            pasted << cell;
        }
    }
    // pasted and replaced are filled in step, so index i pairs each new cell with the cell it
    // replaced.
    for (int i = 0; i < pasted.size(); ++i) {
        addElementUses(pasted.at(i)->operands());
        removeElementUses(replaced.at(i)->operands());
    }
    // The target's pixel position is kept because relinking and the command change the cells. The
    // cell standing there afterwards becomes current.
    const QPoint targetPoint(target->posX, target->posY);
    readClipboardPulseTables(content.tables);
    markProjectUnsaved();
    relinkCells(index);
    pushEdit(new PasteCommand(this, replaced, pasted, rowIds, QVector<bool>(rowIds.size(), true)));
    cutMode = false;
    markNetwork(index, false);
    if (GraphIOElemBase *now = cellAtPoint(targetPoint))
        placeCursor(now);
    entryTarget = m_currentElement;
    updateCanvasHeight();
    refreshSelection();
    workElements = pasted;
    update();
}

void QPaintrArea::pasteNetworks(EditorClipboard::Content &content)
{
    placeCursor(cursorCell());
    if (!m_currentElement) {
        // With no cell under the cursor, only a press in the left margin (x up to 19) may pick a
        // whole network through selectNet.
        if (cursorPos.x() > kMarginX) {
            showMessage(this, QMessageBox::Warning, tr("警告"),
                        tr("粘贴的位置不对，请重新选择网络区域！"));
            return;
        }
        cellSelection = selectNet();
        if (!m_currentElement) {
            showMessage(this, QMessageBox::Warning, tr("警告"),
                        tr("粘贴的位置不对，请选择网络区域！"));
            return;
        }
    }
    LadNetworkNode *target = m_ladder->networkAt(m_currentElement->positionId);
    if (!target || content.networks.isEmpty())
        return;
    // The place is kept so that the cell at the same network, row and column can become current
    // after the networks change.
    const CellPlace at = placeOf(m_currentElement);
    const QList<LadNetworkNode *> nets = content.networks;
    m_ladder->pasteNetworks(target, nets);
    // The target network is still present when the model refused the paste at the network limit.
    if (m_ladder->networks().contains(target))
        return; // the network limit (the model said so): nothing changed
    content.takeNetworks();
    addCommentRefsAll(nets);
    // The pasted networks' operands gain comment references and the target network's lose theirs,
    // since the pasted networks take its place.
    removeCommentRefs(target);
    for (int i = 0; i < nets.size(); ++i)
        markNetwork(nets.at(i)->index, i > 0);
    readClipboardPulseTables(content.tables);
    pushEdit(new NetPasteCommand(this, nets, target));
    setCurrentElement(cellAt(at.network, at.row, at.column));
    entryTarget = m_currentElement;
    clearSelection();
    markProjectUnsaved();
    updateCanvasHeight();
    refreshSelection();
    update();
}
