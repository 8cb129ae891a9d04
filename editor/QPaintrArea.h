#pragma once
// Editing canvas of one ladder program: it creates the program, paints it between the power
// rails, and keeps the editing state of that program: the cursor and current cell, the cell
// selection, the highlights of the networks changed since the last conversion and the flags the
// edit operations share. Every network, row and cell keeps a pointer to its canvas and paints
// on it with painters of its own.
//
// Coordinates are canvas pixels at the current zoom; a cell's logical place is its network
// index, row number (position id = index * 1000 + row) and column. A rectangle written as
// (x1, y1, x2, y2) holds its corners as given: QRect::setCoords, left() = x1, right() = x2.
//
// Sources: QPaintrArea.cpp (construction, painting, zoom, layout upkeep, lookups),
// QPaintrAreaMouse.cpp (cursor, selection, mouse), QPaintrAreaMonitor.cpp (monitor mode).

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "ladder/LadderCanvas.h"
#include "ladder/ProgramRegistry.h"

class GraphIOElemBase;
class LadNetworkNode;
class LineHeadNode;
class QLadderMain;
class QMenu;
class QUndoCommand;
class ZelPLCLadder;
class ZelPulseTableData;
struct CellPlace;
namespace EditorClipboard { class Content; }
struct stGraphIOElemVar;

class QPaintrArea : public LadderCanvas
{
    Q_OBJECT
public:
    // A canvas without a program (cells painted on their own).
    explicit QPaintrArea(QWidget *parent = nullptr);
    // A canvas with its program of the kind; number PROGRAM_NUMBER_NEXT takes the next free
    // one of the kind.
    QPaintrArea(PLCPRG_TYPE_E kind, quint16 number, QWidget *parent = nullptr);
    // The program's owners (program deletion, project close) delete it before the window; the
    // canvas deletes the program it made only when nobody did.
    ~QPaintrArea() override;

    // The program shown; null for a canvas without one, or once it was deleted.
    ZelPLCLadder *ladder() const override;
    // Shows `program` from now on, and owns it as its own, in place of the program the canvas
    // made, which is deleted; the editing state forgets the cells it had. The program's
    // networks, rows and cells are handed to this canvas.
    void adoptLadder(ZelPLCLadder *program);

    // Identity of the program shown (kind: 0 main, 1 subroutine, 2 interrupt, 3 PID): the
    // program's own when there is one, else the one set here.
    int programKind() const override;
    int programNumber() const override;
    void setProgramIdentity(int kind, int number);

    // While set, every painter opened on the canvas draws into `device` instead of the screen
    // (pictures of the canvas, and the painting tests). Null returns to the screen.
    void setPaintRedirect(QPaintDevice *device) { m_redirect = device; }
    QPaintDevice *paintRedirect() const { return m_redirect; }

    // ---- geometry ----
    // Width of a canvas: 1133, or 12 cell widths once 11 of them pass 1133 (zoom 1.1 on).
    static int canvasWidth();
    // x of the right power rail: 20 + 9 cell widths + one wide cell width.
    static int rightRailX();
    // canvasHeight = the heights of all networks + 10 cell widths of margin.
    void updateCanvasHeight();
    // After a zoom change: the program laid out again from its origin, the canvas height, the
    // frames and the cursor recomputed, the current cell scrolled into view.
    void followZoom();
    // The rectangle with the corners (x1, y1) and (x2, y2), stored as given.
    static QRect corners(int x1, int y1, int x2, int y2);

    // ---- network highlights (networks changed since the last conversion) ----
    // Highlights network `index` (first row to last, rails to output column); with insertSlot
    // a slot is inserted there (a network was inserted), moving the later highlights along.
    void markNetwork(int index, bool insertSlot);
    // Drops the highlight slot of a removed network; the later slots move down.
    void dropNetworkMark(int index);
    // Recomputes the valid highlights, the frame and the cursor from the current cell; takes
    // the keyboard focus. Does not repaint.
    void refreshSelection();
    // The same without taking the focus (a canvas that is not the one shown).
    void refreshFrames();

    // ---- layout upkeep after an edit ----
    // Re-derive the links of network `index` from the cells' positions: relinkRows walks the
    // rows upwards and takes the vertical links from the down links; relinkCells walks them
    // downwards and keeps up links too.
    void relinkRows(int index);
    void relinkCells(int index);
    // Cell at column of row rowNumber of network index; null when there is none.
    GraphIOElemBase *cellAt(int index, int rowNumber, int column) const;
    // Puts the cursor on that cell (the network clamped to the last one; a row past the last
    // takes the last row, without scrolling).
    void moveCursorToCell(int index, int rowNumber, int column);
    // Gives a cell laid out at another zoom the position of its place now; false when it has
    // no place.
    bool restoreZoomPosition(GraphIOElemBase *cell);
    // Joins the vertical links of pasted cells (their downLinked flags) to the first later
    // cell of the same column; returns the index where the walk stopped.
    int linkPastedCells(QVector<GraphIOElemBase *> &cells);
    // Rule check of the program; on a fault the cursor goes to the faulty cell, or a warning
    // says there is none (unless the host ordered the compile). Returns the check's code.
    int checkLadder();

    // ---- cursor and selection ----
    GraphIOElemBase *currentElement() const override { return m_currentElement; }
    // Makes the cell current with its frame and cursor and asks the window to show it; none
    // clears both.
    void setCurrentElement(GraphIOElemBase *cell);
    // Asks the window to show the current cell and to reset the canvas's minimum size.
    void scrollToCurrent();
    void cursorLeft();
    void cursorRight();
    // Shift+Left and Shift+Right: grow or shrink the selection from the anchor cell.
    void extendSelectionLeft();
    void extendSelectionRight();
    void selectAll();
    void frameRightNeighbour();
    // No selection: all four corners -2.
    void clearSelection();
    // A cell the program is about to delete (a row its rule check or conversion removes):
    // nothing of the canvas keeps pointing at it.
    void forgetCell(const GraphIOElemBase *cell) override;
    bool hasSelection() const { return cellSelection.top() != cellSelection.bottom(); }
    // Restarts the find tools' walk at the current cell (a press does it too).
    void resetSearchStart();

    // ---- edits with undo steps (QPaintrAreaEdit.cpp, QPaintrAreaLinks.cpp) ----
    // The place of a cell: network index, row number and column.
    static CellPlace placeOf(const GraphIOElemBase *cell);
    // True when the cell stands in this canvas's program at its place.
    bool inProgram(const GraphIOElemBase *cell) const;
    // Puts `in` into the place of `out` with out's row and vertical links and geometry; out
    // keeps its own pointers. No placement rule: the steps of undo and redo put back what an
    // accepted edit took out.
    static void exchangeCell(GraphIOElemBase *in, GraphIOElemBase *out);
    // The down link of the cell at the place (to the cell right below it).
    bool downLinkAt(const CellPlace &place) const;
    void setDownLinkAt(const CellPlace &place, bool linked);
    // After an edit, undo or redo: the current cell, the entry target and the selection anchor
    // are cells of the program (looked up again by place, else none).
    void settleAfterEdit();
    // The model's column insert or removal at the network of the position id; the cells it
    // takes out go to the program's detached parts with their uses.
    void columnEdit(int positionId, int column, bool insert);
    // Puts the snapshot cells (row by row, ten a row) back as the cells of network `index`,
    // with the down links given; the cells standing there go to the detached parts.
    void restoreNetworkCells(int index, const QVector<GraphIOElemBase *> &snapshot,
                             const QVector<bool> &downLinks);

    // Vertical links and vertical moves.
    void drawVLine();
    void deleteVLineAtCursor();
    void toggleVLineBelow();
    void toggleVLineAbove();
    void drawVLineFrom(GraphIOElemBase *cell);
    void deleteVLineFrom(GraphIOElemBase *cell);
    void cursorUp();
    void cursorDown();
    void extendSelectionUp();
    void extendSelectionDown();

    // Deletion of the wire under the cursor (a second form for a given wire), and of the
    // selected cells or the cell under the cursor.
    void deleteWire();
    void deleteWireCell(GraphIOElemBase *cell);
    void deleteCells();

    // ---- clipboard (QPaintrAreaClipboard.cpp) ----
    // The motion tables the cells' pulse instructions name, in cell order (a table named
    // twice comes twice; ids the project does not hold add nothing).
    static QVector<ZelPulseTableData *> collectPulseTables(const QVector<GraphIOElemBase *> &cells);
    // Registers the payload's tables whose ids the project does not hold yet (the main window
    // parents their editors) and deletes the rest; the list is emptied.
    void readClipboardPulseTables(QVector<ZelPulseTableData *> &tables);
    // The two pastes of a parsed payload; what they place leaves the content.
    void pasteElements(EditorClipboard::Content &content);
    void pasteNetworks(EditorClipboard::Content &content);

    // ---- keys (QPaintrAreaKeys.cpp) ----
    // The key tables of Control alone, Shift alone and the other combinations.
    void handleCtrlKey(QKeyEvent *event);
    void handleShiftKey(QKeyEvent *event);
    void handlePlainKey(QKeyEvent *event);
    // Ctrl+Left and Ctrl+Right: a wire drawn into an empty cell or a wire removed, moving on.
    void toggleWireLeft();
    void toggleWireRight();

    // ---- monitor mode ----
    // A copy of the cells whose operands the monitored list holds.
    QVector<GraphIOElemBase *> monitoredRows() const;
    // The value dialog of a cell in monitor mode, for Enter (doubleClick false) and the double
    // click: PID box, pulse output (the double click on TBL and POLYLINEF shows the motion
    // table instead) or the value and force dialog. Nothing for a cell without operands.
    void openValueDialog(GraphIOElemBase *cell, bool doubleClick);

    // ---- element edit and comments (QPaintrAreaElementEdit.cpp) ----
    // Runs the dialog that fits the cell (instruction entry, a special instruction's dialog,
    // the motion table's editor or the operand dialog) and, when it was accepted, brings the
    // cell, the use counts, the network highlight and the saved flag up to date. Operand edits
    // push no undo step. Callers test monitor mode.
    void editElement(GraphIOElemBase *cell);

    // ---- operand use counts of the comment table ----
    // One use more (less) for each operand with an address.
    void addElementUses(const QVector<stGraphIOElemVar> &operands);
    void removeElementUses(const QVector<stGraphIOElemVar> &operands);

    // ---- fields, in the order of the original design ----
    LadNetworkNode *commentNetwork = nullptr; // network the comment dialog edits
    QPoint pressPoint;                        // last press or drag point
    QPoint cursorPos;                         // cursor: top-left of the cell under it
    int canvasHeight = 0;
    QRect currentFrame;                       // frame of the current cell
    QRect cellSelection;                      // (x1, y1, x2, y2); all -2: none
    bool networkRectsShown = false;
    QVector<QRect> networkRects;              // per network index; invalid: not highlighted
    QVector<QPoint> shiftClickPoints;         // cells Shift-clicked since the last plain press
    bool pushGuard = false;                   // set while an edit pushes its undo command
    GraphIOElemBase *placedElement = nullptr; // element of the last placement
    QMenu *contextMenu = nullptr;
    int commentTarget = 3;                    // 0 program, 1 network, 3 none
    GraphIOElemBase *entryTarget = nullptr;   // cell the next typed instruction applies to
    int watchHeight = 0;                      // monitored band: height, top and bottom
    int visibleTop = 0;
    int visibleBottom = 0;
    bool rightPressed = false;                // a right press since the last left press
    GraphIOElemBase *selectionAnchor = nullptr;
    QVector<GraphIOElemBase *> workElements;  // cells gathered by selectElems
    bool cutMode = false;
    qint32 reservedValue = 0;                 // kept by the project stream, used by nothing

    // ---- find and replace (tools/QPaintrAreaFind.cpp, tools/QPaintrAreaReplace.cpp) ----
    // Checks a typed operand (upper case) and gives its canonical text: 0 valid, -1 bad
    // form, -2 out of range.
    static int normalizeOperandText(const QString &text, QString *out);
    // One find step: direction 0 from the start, 1 upwards, 2 downwards.
    void findElement(int direction, QString element, QString points);
    void findUpStart();
    void walkUp();
    void findDownStart();
    void walkDown();
    void findFromStart();
    void walkToEnd();
    // The find visit: false stops the walk (a match), true goes on.
    bool matchElement(GraphIOElemBase *cell, LineHeadNode *row);
    // The visit of the downward and from-start walks: find, or replace while a replace-all
    // runs.
    bool replaceVisit(GraphIOElemBase *cell, LineHeadNode *row);
    void showSearchEnd();
    // One step of the instruction find over all programs.
    void findOrder(int direction, QString previousName, QString name);
    // 2 changed (one undo step), 3 refused by the instruction's operand rules (or an
    // address leaving its area), 4 nothing to do, 5 a counter changing its width class.
    int replaceElementOperands(GraphIOElemBase *element, QString newText, QString oldText);
    int replaceInElement(GraphIOElemBase *element);
    void replaceCurrent(int direction, bool programOnly, bool networkRange, QString oldText,
                        QString newText, QString points, QString extra);
    void replaceAll(int direction, bool programOnly, bool networkRange, QString oldText,
                    QString newText, QString points, QString extra);
    // Applies the batch dialog's current row; false when it stopped before walking.
    bool batchReplace();

    LineHeadNode *searchRow = nullptr;        // row of the search cell; not owned
    GraphIOElemBase *searchElement = nullptr; // cell the walk continues from; not owned
    // Forgets where the find walk stands on this canvas: its next step starts over.
    void restartFindWalk();
    quint32 walkFirstNetwork = 0;             // network range of the walk
    quint32 walkLastNetwork = 0;
    QString searchText;                       // searched operand, canonical
    QString searchPoints;                     // consecutive addresses, as text
    int searchDirection = 0;                  // 0 from the start, 1 up, 2 down
    QString oldElementText;                   // searched operand as typed
    QString newElementText;                   // replacement as typed
    // What the parameter-only find dialogs sent last (kept, read by nothing).
    QStringList pointFindArgs;
    QStringList noteFindArgs;
    QStringList orderFindArgs;
    QStringList orderFindArgs1;
    QStringList replaceOrderArgs;
    QStringList useListArgs;

public slots:
    void findPoint(QString type, QString name);
    void findNote(int direction, QString note, QString step);
    void orderFindSlot(int direction, QString order, QString element);
    void orderFindSlot1(int direction, QString order, QString element, QString from,
                        QString to);
    void replaceOrderSlot(int direction, QString oldOrder, QString oldElement,
                          QString newOrder, QString newElement);
    void elementFindSlot(int display, int option, QString element, QString range);

signals:
    void sendPos(QPoint point);
    void sendscoll();
    void scrollmove(QPoint point);
    void hScrollmove(QPoint point, bool right);
    void scrollIncrease(QPoint point);
    void ResetWindowSize();

public slots:
    // Places a new element of the instruction identifier at the cursor (wires up to the
    // output column where it cannot stand); placedElement tells what was placed.
    void receivOrder(int identifier, QString text);
    void elemDel_ascend();
    void lineInser_ascend();
    void lineInserNext_ascend();
    void lineAdd_ascend();
    void lineDel_ascend();
    void insColumn_ascend();
    void rmColumn_ascend();
    void insNet_ascend();
    void insNetNext_ascend();
    void addNet_ascend();
    void delNetWorks_slot();
    // Copy, cut and paste through the system clipboard.
    void elemCopy_ascend();
    void elemCut_ascend();
    void netCopy_ascend();
    void paste_ascend();
    // The Delete key: the selected networks, else the selected cells or the cell.
    void del_shortcut();

    void revLadder(ZelPLCLadder *model);
    bool selectElems(QVector<GraphIOElemBase *> &cells);
    QRect selectNet();
    QRect selectNet(int first, int last);
    QRect GetSelectRect(GraphIOElemBase *a, GraphIOElemBase *b);
    void onMyScrollMoved(int);
    void watchMode(int height);
    void paintUnit(GraphIOElemBase *element);
    void drawLadFun(QString unused, QString text);
    // Stores the text as the program comment or as commentNetwork's comment, as commentTarget
    // says, with an undo step.
    void commentsInput(QString text);
    // Comments of the first three operands of the cell under the cursor put into their
    // existing comment-table rows. Nothing connects it.
    void revNote(QString c1, QString c2, QString c3);
    // Repaints. Nothing connects it.
    void NoteEditInput(QString unused);

protected:
    // Tab stays with the canvas.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The canvas menu, its entries enabled by the selection and the clipboard.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // A cell: its edit (its value dialog in monitor mode); beside the cells: the comment entry.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QPaintDevice *redirected(QPoint *offset) const override;

private:
    // The edit pattern's push: the command goes on the main window's stack with the guard set.
    void pushEdit(QUndoCommand *command);
    // Monitor mode refuses the slot with the canvas's warning.
    bool refusedInMonitor();
    // The cell under the cursor position.
    GraphIOElemBase *cursorCell() const;
    // The cells of network `index`, row by row, left to right.
    QVector<GraphIOElemBase *> networkCells(int index) const;
    // One vertical step of the cursor (-1 up, +1 down).
    void cursorVertical(int step);
    void extendSelectionVertical(int step);
    // A new empty cell replaces the cell (links taken), its uses go; the cell is kept.
    GraphIOElemBase *emptyCell(GraphIOElemBase *cell, bool takeLinks,
                               const QVector<GraphIOElemBase *> &leaveOut);
    // Empty cells replace the gathered cells (a link between two of them goes); returns the
    // cells taken out.
    QVector<GraphIOElemBase *> emptyCells(const QVector<GraphIOElemBase *> &selected);
    // The selection spans more than one cell.
    bool selectionWiderThanCell() const;

    // No placed element or context menu, cursor and press point at (0, 0); repaint.
    void resetCanvasState();
    // Current cell with frame and cursor, without signals.
    void placeCursor(GraphIOElemBase *cell);
    // placeCursor, entry target too, scrollmove; repaint.
    void moveCursorTo(GraphIOElemBase *cell);
    // The frame rectangle of a cell: its x and y, drawing width by cell height.
    static QRect frameOf(const GraphIOElemBase *cell);
    GraphIOElemBase *cellAtPoint(const QPoint &point) const;
    // The program window holding the canvas; null outside one.
    QLadderMain *programWindow() const;
    // Canvas y of the top of the visible area.
    int scrollOffset() const;
    // One cell of a relink walk (the up link taken from the cell above when keepUpLinks, else
    // left to the row above); returns the next cell of the row.
    static GraphIOElemBase *relinkCell(const LadNetworkNode *net, const LineHeadNode *row,
                                       GraphIOElemBase *cell, bool keepUpLinks);
    // Empties g_monitoredCells when this canvas filled it (its cells go with it).
    void forgetMonitoredCells();
    // The comment dialog for the program or network comment at the point, if any.
    void editCommentAt(const QPoint &point);
    // The motion-table branch of editElement on the operand copy.
    void editMotionTable(GraphIOElemBase *cell, QVector<stGraphIOElemVar> &operands);
    // markNetwork of the cell's network, refreshSelection, repaint.
    void refreshAfterEdit(const GraphIOElemBase *cell);
    void dragWithin(const QPoint &m, const QPoint &globalPos, GraphIOElemBase *a,
                    GraphIOElemBase *b);

    QPointer<ZelPLCLadder> m_ladder;
    bool m_drawingFromCursor = false; // a link operation at the cursor moves the cursor down
    QPointer<ZelPLCLadder> m_ownLadder; // the program this canvas made
    GraphIOElemBase *m_currentElement = nullptr;
    QPaintDevice *m_redirect = nullptr;
    int m_programKind = 0;
    int m_programNumber = 0;
};
