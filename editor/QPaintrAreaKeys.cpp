// The keyboard and the context menu of the canvas: the key tables of Control alone, Shift
// alone and the other combinations, the Delete key (also after a click in the project tree),
// F1 help, letters opening the instruction entry, the wire toggles, and the right-click menu
// whose entries follow the selection and the clipboard.

#include "editor/QPaintrArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>

#include "addrcheck/AddrCheckApi.h"
#include "app/HelpTopic.h"
#include "app/MainWindow.h"
#include "app/QTree.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "editor/EditorClipboard.h"
#include "editor/QLDInputDlg.h"
#include "ladder/BitCells.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandToolTip.h"
#include "ladder/ZelPLCLadder.h"

#include "common/AddrCheckBinder.h"

namespace {

// Order code passed to receivOrder by both wire toggles when the cell they act on is an empty
// cell.
constexpr int kWireCode = 100;

// Qt gives the same key code for a letter with or without Shift, and the codes for A to Z are
// consecutive, so this one range test covers every letter.
bool isLetter(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

// A compare contact keeps its mode in the cell; every other cell has none.
quint32 compareModeOf(const GraphIOElemBase *cell)
{
    // The static_cast relies on elemType() reporting a compare contact correctly. The mode becomes
    // the third argument of the F1 help lookup.
    return cell->elemType() == ELEM_COMPARE
        ? quint32(static_cast<const CompareElem *>(cell)->compareMode) : 0;
}

} // namespace

// Tab and Backtab are caught here because QWidget::event would otherwise pass the focus on.
// Tooltips are built per cell at the moment of hovering.
bool QPaintrArea::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept(); // the canvas keeps the focus
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        // Hovering a cell shows its operands whole, with their labels and comments.
        const auto *help = static_cast<QHelpEvent *>(event);
        // An empty tip also hides any tooltip still showing from the previous cell.
        const QString tip = operandToolTip(cellAtPoint(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Returning true marks the tooltip event as handled, so QWidget::event never sees it.
        return true;
    }
    return QWidget::event(event);
}

// Before any key is handled, the current cell, the entry target and the frame are set from the
// cursor's cell, so every handler below works on that same cell.
void QPaintrArea::keyPressEvent(QKeyEvent *event)
{
    GraphIOElemBase *cell = cursorCell();
    m_currentElement = entryTarget = cell;
    if (cell)
        currentFrame = frameOf(cell);
    const int key = event->key();
    const bool monitor = isMonitorMode();
    // In monitor mode Escape does nothing. In editing mode it only restores the arrow cursor.
    if (key == Qt::Key_Escape) {
        if (!monitor)
            setCursor(Qt::ArrowCursor);
        return;
    }
    // With no current cell, Enter picks the first cell of the first network's first row. Otherwise
    // it edits the cell, or in monitor mode opens its value dialog with doubleClick false, so a
    // table or polyline cell gets the pulse dialog rather than its table view.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_currentElement) {
            const QList<LadNetworkNode *> nets = m_ladder ? m_ladder->networks() : QList<LadNetworkNode *>();
            if (!nets.isEmpty() && nets.first()->firstRow)
                setCurrentElement(nets.first()->firstRow->firstCell);
            update();
        } else if (!monitor) {
            editElement(m_currentElement);
        } else {
            openValueDialog(m_currentElement, false);
        }
        return;
    }
    if (!monitor) {
        // The keypad bit is masked so keypad arrows count as ordinary ones. Only Control alone and
        // Shift alone have their own tables; other mixes such as Control+Shift go to
        // handlePlainKey.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier) {
            handleCtrlKey(event);
            return;
        }
        if (mods == Qt::ShiftModifier) {
            handleShiftKey(event);
            return;
        }
        // Plain keys fall through to the arrow handling below. handlePlainKey ignores arrows, so a
        // plain arrow both passes through it and moves the cursor.
        handlePlainKey(event);
    }
    // Modified arrows in editing mode have already returned. In monitor mode the modifiers are not
    // checked, so every arrow moves the cursor there.
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
        // A plain arrow drops the Shift selection and its anchor, so the next Shift+arrow starts a
        // new selection at the cell reached.
        selectionAnchor = nullptr;
        clearSelection();
        break;
    default:
        return;
    }
    if (key == Qt::Key_Up)
        cursorUp();
    else if (key == Qt::Key_Down)
        cursorDown();
    else if (key == Qt::Key_Left)
        cursorLeft();
    else
        cursorRight();
    update();
}

// Unlisted keys are dropped here, so Control with a letter other than A never reaches the
// instruction entry.
void QPaintrArea::handleCtrlKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Insert: insColumn_ascend(); break;
    case Qt::Key_Delete: rmColumn_ascend(); break;
    case Qt::Key_Down: toggleVLineBelow(); break;
    case Qt::Key_Up: toggleVLineAbove(); break;
    case Qt::Key_Left: toggleWireLeft(); break;
    case Qt::Key_Right: toggleWireRight(); break;
    case Qt::Key_A: selectAll(); break;
    default: break;
    }
}

// Shift+F11 deletes networks, while plain F11 inserts one.
void QPaintrArea::handleShiftKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Insert: lineInser_ascend(); break;
    case Qt::Key_Delete: lineDel_ascend(); break;
    case Qt::Key_Down: extendSelectionDown(); break;
    case Qt::Key_Up: extendSelectionUp(); break;
    case Qt::Key_Left: extendSelectionLeft(); break;
    case Qt::Key_Right: extendSelectionRight(); break;
    case Qt::Key_F11: delNetWorks_slot(); break;
    default: break;
    }
}

void QPaintrArea::handlePlainKey(QKeyEvent *event)
{
    const int key = event->key();
    MainWindow *main = g_mainWindow;
    // treeClicked is cleared by every mouse press on the canvas. Delete therefore removes the
    // program chosen in the project tree only until the canvas is clicked again.
    if (key == Qt::Key_Delete && main && main->treeClicked) {
        QTree::deleteCurrentProgram(main, this);
        return;
    }
    if (key == Qt::Key_Delete) {
        del_shortcut();
        return;
    }
    // Empty and wire cells open the general help. Other cells ask g_pGetElemHelp, when it is set,
    // for a topic from the code, type and compare mode. When it is not set, openHelpTopic gets an
    // empty topic.
    if (key == Qt::Key_F1) {
        const GraphIOElemBase *cell = m_currentElement;
        if (!cell || cell->elemType() == ELEM_HLINE || cell->elemType() == ELEM_NULL) {
            if (main)
                main->on_help_triggered();
            return;
        }
        const QString topic = g_pGetElemHelp
            ? g_pGetElemHelp(quint32(cell->code()), cell->elemType(), compareModeOf(cell))
            : QString();
        openHelpTopic(topic, this);
        return;
    }
    if (key == Qt::Key_F11) {
        insNet_ascend();
        return;
    }
    // Only a letter opens the entry, and only when there is a cell at the cursor. keyPressEvent
    // has just set both pointers to the same cell.
    if (!isLetter(key) || !entryTarget || !m_currentElement)
        return;
    // This test only meets Control combined with another modifier, because Control alone went to
    // handleCtrlKey.
    if ((event->modifiers() & Qt::ControlModifier)
        && (key == Qt::Key_Z || key == Qt::Key_Y || key == Qt::Key_S))
        return;
    const int type = entryTarget->elemType();
    // On an empty or wire cell the dialog edits that cell itself and has no cell to replace.
    if (type == ELEM_HLINE || type == ELEM_NULL) {
        QLDInputDlg dialog(m_currentElement, this, event, nullptr);
        runDialog(&dialog);
        return;
    }
    // An empty stand-in at the current cell's place; OK replaces the current cell.
    GraphIOElemBase *cur = m_currentElement;
    auto standIn = std::make_unique<NullElem>(QString(), cur->posX, cur->posY, this);
    standIn->positionId = cur->positionId;
    standIn->column = cur->column;
    standIn->rightElem = cur->rightElem;
    standIn->leftElem = cur->leftElem;
    standIn->upElem = cur->upElem;
    standIn->downElem = cur->downElem;
    QLDInputDlg dialog(standIn.get(), this, event, cur);
    runDialog(&dialog);
}

// The cursor moves left first, then the wire is toggled on the cell reached. A wire cell loses its
// wire, an empty cell gets one, and any other cell is left alone. Where cursorLeft refuses to
// move, the toggle applies to the current cell.
void QPaintrArea::toggleWireLeft()
{
    if (!m_currentElement)
        return;
    cursorLeft();
    GraphIOElemBase *cell = m_currentElement;
    if (cell->elemType() == ELEM_HLINE)
        deleteWire();
    else if (cell->elemType() == ELEM_NULL)
        receivOrder(kWireCode, QString());
}

// The order is the reverse of toggleWireLeft: toggle first, then move. Repeated Control+Right
// therefore lays or removes a run of wire to the right.
void QPaintrArea::toggleWireRight()
{
    if (!m_currentElement)
        return;
    GraphIOElemBase *cell = m_currentElement;
    if (cell->elemType() == ELEM_HLINE)
        deleteWire();
    else if (cell->elemType() == ELEM_NULL)
        receivOrder(kWireCode, QString());
    cursorRight();
}

// Networks are deleted when the selection spans more than one y and a network's top lies at or
// below the selection top and strictly above its bottom. Example: top 100, bottom 300, a network
// at y 200 means networks go. A cleared selection has top and bottom both -2, so only cells are
// deleted.
void QPaintrArea::del_shortcut()
{
    const QRect s = cellSelection;
    const int y1 = s.top(), y2 = s.bottom();
    bool networkEdge = false;
    if (y1 != y2 && m_ladder) {
        for (const LadNetworkNode *net : m_ladder->networks())
            networkEdge = networkEdge || (net->y >= y1 && net->y < y2);
    }
    if (networkEdge)
        delNetWorks_slot();
    else
        elemDel_ascend();
}

// ---------------------------------------------------------------- context menu

void QPaintrArea::contextMenuEvent(QContextMenuEvent *event)
{
    // There is no menu in monitor mode or without a ladder.
    if (isMonitorMode() || !m_ladder)
        return;
    const QRect s = cellSelection;
    int width = 1, height = 1;
    // The -2 corners are the marker set by clearSelection, and then the menu treats the selection
    // as one cell. QRect's right and bottom are inclusive, hence the +1. Corners given in reverse
    // order give a negative extent, and then both signs are flipped.
    if (s.left() != -2 || s.right() != -2 || s.top() != -2 || s.bottom() != -2) {
        width = s.right() + 1 - s.left();
        height = s.bottom() + 1 - s.top();
        if (width < 0 || height < 0) {
            width = -width;
            height = -height;
        }
    }
    // cursorPos is the point of the last mouse press, set by mousePressEvent. With no cell there,
    // no menu is built.
    GraphIOElemBase *cell = cellAtPoint(cursorPos);
    if (!cell)
        return;
    // Only the latest menu is kept; the previous one is deleted before a new one is made.
    delete contextMenu;
    contextMenu = new QMenu(this);
    QMenu *menu = contextMenu;
    // The helper adds an action, shows its shortcut in the menu and connects it to a slot of this
    // canvas. It returns the action so the checks below can disable it.
    const auto entry = [this](QMenu *m, const QString &text, void (QPaintrArea::*slot)(),
                              const QKeySequence &keys = QKeySequence()) {
        QAction *a = m->addAction(text);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction *copy = entry(menu, tr("图元复制"), &QPaintrArea::elemCopy_ascend, QKeySequence::Copy);
    QAction *cut = entry(menu, tr("图元剪切"), &QPaintrArea::elemCut_ascend, QKeySequence::Cut);
    QAction *paste = entry(menu, tr("粘贴"), &QPaintrArea::paste_ascend, QKeySequence::Paste);
    QAction *del = entry(menu, tr("图元删除"), &QPaintrArea::elemDel_ascend, QKeySequence::Delete);
    menu->addSeparator();
    QAction *lineDel = entry(menu, tr("行删除"), &QPaintrArea::lineDel_ascend);
    QMenu *rowMenu = menu->addMenu(tr("行插入"));
    QAction *rowBefore = entry(rowMenu, tr("向前插入"), &QPaintrArea::lineInser_ascend);
    QAction *rowAfter = entry(rowMenu, tr("向后插入"), &QPaintrArea::lineInserNext_ascend);
    QAction *rowAppend = entry(rowMenu, tr("末尾追加"), &QPaintrArea::lineAdd_ascend);
    QAction *colIns = entry(menu, tr("列插入"), &QPaintrArea::insColumn_ascend);
    QAction *colDel = entry(menu, tr("列删除"), &QPaintrArea::rmColumn_ascend);
    menu->addSeparator();
    QAction *netCopy = entry(menu, tr("网络复制"), &QPaintrArea::netCopy_ascend);
    entry(menu, tr("网络删除"), &QPaintrArea::delNetWorks_slot);
    QMenu *netMenu = menu->addMenu(tr("网络插入"));
    entry(netMenu, tr("向前插入"), &QPaintrArea::insNet_ascend);
    entry(netMenu, tr("向后插入"), &QPaintrArea::insNetNext_ascend);
    entry(netMenu, tr("末尾追加"), &QPaintrArea::addNet_ascend);
    menu->addSeparator();
    QAction *note = menu->addAction(tr("注释显示"));
    note->setCheckable(true);
    // The check mark mirrors the current comment display. The main window's slot does the
    // toggling.
    note->setChecked(isCommentDisplay());
    if (g_mainWindow)
        connect(note, &QAction::triggered, g_mainWindow, &MainWindow::on_action_Note_Edit_triggered);

    // All entries are built before this check. With no network at the cell, the function returns
    // and no popup is shown.
    const LadNetworkNode *net = m_ladder->networkAt(cell->positionId);
    if (!net)
        return;
    const QList<QAction *> cellEntries{copy, cut, paste, del, lineDel, rowBefore, rowAfter,
                                       rowAppend, colIns, colDel};
    // A whole network means at least ten cell widths across and as tall as the network. Example:
    // with g_cellWidth 100, a width of 1000 and a height of at least net->height enables network
    // copy and disables the cell, row and column entries. Network delete stays enabled in every
    // case.
    const bool wholeNetwork = width >= 10 * int(g_cellWidth) && height >= net->height;
    netCopy->setEnabled(wholeNetwork);
    if (wholeNetwork) {
        for (QAction *a : cellEntries)
            a->setEnabled(false);
        rowMenu->setEnabled(false);
        netMenu->setEnabled(false);
    }
    // A selection wider than one cell turns off the row and column edits, but keeps copy, cut,
    // paste and delete.
    if (width > int(g_cellWidth)) {
        for (QAction *a : {lineDel, rowBefore, rowAfter, rowAppend, colIns, colDel})
            a->setEnabled(false);
        rowMenu->setEnabled(false);
    }
    if (!EditorClipboard::hasPayload())
        paste->setEnabled(false);
    popupMenu(menu, event->globalPos());
}
