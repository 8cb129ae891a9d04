#pragma once
// One ladder program of the project (main program, subroutine, interrupt or PID routine): an
// ordered list of networks below a program comment, its identity in the program registry and,
// after a conversion, its instruction list. The program owns its networks; networks an
// operation takes out of the list belong to the caller from then on.
//
// Geometry: the program comment takes commentLines lines of height L from (originX, originY)
// down; the first network starts at (originX, originY + (commentLines + 1) * L) and each
// further one right below its predecessor. Positions are stored and updated eagerly by every
// operation; painting and hit tests only read them.
//
// Works without a canvas (null): nothing is painted and the limit message has no parent.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include "ladder/DetachedParts.h"
#include "ladder/OrderItem.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/SyntaxCheck.h"

class GraphIOElemBase;
class LadNetworkNode;
class LayoutPlan;
class LineHeadNode;
class LadderCanvas;

// Highest number of networks of a program.
constexpr int kMaxNetworks = 1000;

class ZelPLCLadder : public QObject
{
public:
    // A program of 16 networks of one empty row each, numbered, named and registered.
    // number PROGRAM_NUMBER_NEXT takes the kind's next number.
    ZelPLCLadder(LadderCanvas *canvas, PLCPRG_TYPE_E kind, quint16 number);
    // The same outside the registry, without a canvas and with the identity given: a program
    // read from a file before it takes the place of one of the open project.
    static ZelPLCLadder *makeUnregistered(PLCPRG_TYPE_E kind, quint16 number,
                                          const QString &name);
    // Deletes the networks and removes the program's entry from the registry (when it has one).
    ~ZelPLCLadder() override;

    ZelPLCLadder(const ZelPLCLadder &) = delete;
    ZelPLCLadder &operator=(const ZelPLCLadder &) = delete;

    // ---- identity ----
    // Registers an unregistered program under its number and name, as the constructor
    // registers one (the kind's next number moves past it); nothing for a registered one.
    void enterRegistry();
    // Hands the program, its networks, rows and cells to a canvas (null: none).
    void setCanvas(LadderCanvas *area);
    QList<LadNetworkNode *> networks() const { return m_networks; }
    // Index within the kind: number - 10, - 100, - 200; 0 for the main program.
    quint16 programIndex() const;
    // PROGRAM_RESULT_E. The registry entry follows the program.
    quint32 setProgramNumber(quint16 index, bool force);
    quint32 setProgramName(const QString &name, bool force);

    // ---- comments and layout ----
    // Stores and wraps the program comment; the networks move by the change in its height.
    void setComment(const QString &text);
    // Sets a network's comment; the networks after it move to stay stacked.
    void setNetworkComment(const QString &text, LadNetworkNode *network);
    // Measures, renumbers and restacks all networks below the program comment; returns the
    // point right below the last network ((0, 0) without networks).
    QPoint relayout();
    // Restacks all networks from the origin below the program comment (after a zoom change).
    void relayoutFromOrigin();
    // y of the first network's top: originY + (commentLines + 1) * L.
    int firstNetworkY() const;

    // ---- network list (position id = network index * 1000 + row) ----
    // Refused with the limit message at 1000 networks.
    bool appendNetwork();
    // A new network at index id / 1000; that network and the later ones move down.
    bool insertNetwork(int positionId);
    // Takes network id / 1000 out of the list (not deleted); never the only network.
    bool removeNetwork(int positionId);
    bool removeNetwork(LadNetworkNode *network);
    // Removes each listed network in order; false at the first refusal.
    bool removeNetworks(const QList<LadNetworkNode *> &networks);
    // Puts the networks at index (appends past the end) and relayouts; refused with the limit
    // message when the program would pass 1000 networks.
    void insertNetworks(int index, const QList<LadNetworkNode *> &networks);
    // The first network takes target's place (target leaves the list, not deleted), the others
    // follow it; relayouts. Refused with the limit message past 1000 networks.
    void pasteNetworks(LadNetworkNode *target, const QList<LadNetworkNode *> &networks);
    // newNet takes oldNet's place, index and position (oldNet leaves the list, not deleted).
    bool replaceNetwork(LadNetworkNode *newNet, LadNetworkNode *oldNet);
    // The network whose index is positionId / 1000; null when there is none (also for -1).
    LadNetworkNode *networkAt(int positionId) const;

    // ---- grid operations ----
    // First cell, networks and rows in order, whose rectangle (g_cellWidth x g_cellHeight)
    // holds the point; null when none (row heads, headers and the comment never match).
    GraphIOElemBase *elementAt(const QPoint &point) const;
    // A row after the last row of network id / 1000 (at most 1000 rows); later networks move.
    void appendRow(int positionId);
    // A row before row id % 1000 of network id / 1000; later rows and networks move.
    void insertRow(int positionId);
    // Takes row id % 1000 out of network id / 1000 (not deleted: returned, null when nothing
    // was removed); later rows and networks move up.
    LineHeadNode *removeRow(int positionId);
    // Column insert and removal in every row of network id / 1000; the cells leaving the rows
    // are appended to taken when given (they are not deleted).
    void insertColumn(int positionId, int column, QVector<GraphIOElemBase *> *taken = nullptr);
    void removeColumn(int positionId, int column, QVector<GraphIOElemBase *> *taken = nullptr);
    // Puts newElem into oldCell's place: row links, vertical links when takeVertical is set,
    // geometry and ids. Links newElem already holds to a cell of keepLinksOf stay (pasting a
    // block). Refused (false, nothing changed) for a null cell, a PID box as oldCell, a cell
    // kind that may not stand in that column, and in monitor mode. oldCell keeps its links
    // and is not deleted.
    static bool replaceCell(GraphIOElemBase *newElem, GraphIOElemBase *oldCell,
                            bool takeVertical,
                            const QVector<GraphIOElemBase *> &keepLinksOf = {});
    // Removes, from the last row up, the rows holding only empty cells (never the first row),
    // and deletes them; links from other rows into them are cleared.
    void removeTrailingEmptyRows(LadNetworkNode *network);
    // The same without moving the later networks; true when a row went.
    bool dropTrailingEmptyRows(LadNetworkNode *network);
    // Removes and deletes every row of only empty cells without vertical links; one row stays.
    void removeEmptyRows(LadNetworkNode *network);
    // Moves the networks after list position `from` to stand right below their predecessors.
    void restackAfter(int from);

    // ---- painting (on the canvas) ----
    // 0 in the program comment block (*program set), 1 in a network's header (*network set),
    // 3 elsewhere.
    int commentAt(const QPoint &point, ZelPLCLadder **program, LadNetworkNode **network) const;
    // Paints the program comment and the networks; networks wholly outside a non-null exposed
    // rectangle are skipped (they would paint no pixel of it).
    void paint(const QRect &exposed = QRect());

    // ---- rule check and conversion to the instruction list ----
    // Checks the wiring, pairing and reference rules; 0 (SYNTAX_OK) or the SYNTAX_ERRCODE_E of
    // the first rule that failed, the faulty cell in g_errorElem. Removes empty rows and a
    // vertical link on the left rail, and appends the cells using motion tables to g_tableElems.
    int checkRules();
    // Replaces the instruction list by the records of every network, each between a start
    // (144) and an end (145) marker; trailing rows of empty cells are removed, and each
    // network's graph and tree are freed once its records are emitted. False, with the
    // list kept and g_errorElem on the output cell concerned, when a network's graph could not
    // be reduced (only a program that failed the rule check can get there).
    bool convertToInstructionList();

    // ---- back from the instruction list ----
    // Lays every network out again from instructionList (one network per start marker, up to
    // 1000; networks without a marker are emptied); nothing for an empty list. A network
    // already drawn exactly as its records lay it out keeps its cells (they are given what new
    // ones would have); any other is drawn anew. The rows and cells it takes out are deleted,
    // g_errorElem and g_tableElems are emptied, and the canvas forgets a deleted current cell.
    // Each network's output trees are freed once it is drawn.
    void rebuildFromInstructionList();

    PRG_INFO info;
    LadderCanvas *canvas = nullptr;   // not owned; paint device of the networks, rows and cells
    qint32 originX = 20;
    qint32 originY = 5;
    QVector<stOrderItem> instructionList; // filled by the conversion
    QString comment;                 // as displayed, with the word wrap's line breaks
    qint32 commentLines = 1;         // at least 1
    qint32 networkCount = 0;         // always the number of networks in the list
    // Parts the edits took out and their undo steps hold; freed with the program at the latest.
    DetachedParts detached;
    // Frees the detached parts no network of the program holds; the canvas forgets them first.
    int releaseDetached();

private:
    // ---- steps and walks of the rule check (each returns a SYNTAX_ERRCODE_E) ----
    void markConnected(GraphIOElemBase *cell, int bound);
    bool checkCellParameters(GraphIOElemBase *cell);
    int checkNetworkConnection(LadNetworkNode *network);
    GraphIOElemBase *checkFirstRowShort(GraphIOElemBase *first);
    int checkShortCircuits();
    int checkLabelsAndSteps();
    int checkInvContacts();
    int checkModbusRefs();
    int checkMacroCallsAndModel();
    int checkProgramControl();
    int checkNestedBranches();
    static GraphIOElemBase *leftSegmentStart(GraphIOElemBase *cell);
    static int rightPathEnd(GraphIOElemBase *cell);
    static bool isRightLinked(GraphIOElemBase *cell);

    struct Unregistered
    {
    };
    // The 16 networks, without an identity.
    ZelPLCLadder(LadderCanvas *canvas, Unregistered);

    // ---- steps of the drawing from the instruction list ----
    // Draws the network's trees: keeps its cells when they already are the drawing (with a
    // plan; not in monitor mode), else lays it out again. True when it kept cells that already
    // stand at the network's position.
    bool drawTrees(LadNetworkNode *network, LayoutPlan *plan);
    // Network n stands right below network n - 1 (placed: it already stands where it would be
    // put there, when its position is the one it would get).
    void stackBelow(int n, bool placed);

    void registerProgram(PLCPRG_TYPE_E kind, quint16 number);
    // The network-limit message; false so callers can return it.
    bool refuseOverLimit() const;
    int listPositionOf(int networkIndex) const;

    QList<LadNetworkNode *> m_networks;
    bool m_registered = false;
};

// Whether rebuildFromInstructionList keeps the cells of networks already drawn as their records
// lay them out (the default); false draws every network anew, which gives the same drawing.
void setKeepDrawnNetworks(bool keep);

// A cell or row the model took out for good (no undo step holds it): vertical links into it
// are cleared, and neither the canvas (its current cell among them) nor the faulty cell of the
// check is left pointing at it; then it is deleted.
void forgetTakenCell(GraphIOElemBase *cell);
void deleteTakenCell(GraphIOElemBase *cell);
void deleteTakenRow(LineHeadNode *row);
