#pragma once
// One network (rung block) of a ladder program: a comment header and a list of rows of ten
// cells. Rows are numbered 0..n-1 from firstRow through nextRow; every cell carries the
// position id index * 1000 + row number of its row. The network owns its rows.
//
// Geometry (L: comment line height, CH: current row height g_cellHeight):
//   header: commentLines lines of height L from y down (the title, then the wrapped comment);
//   row k: rowX = x, rowY = y + (commentLines + 1) * L + k * CH;
//   height = (commentLines + 2) * L + rows * CH.

#include <QObject>
#include <QString>
#include <QVector>

#include "ladder/OrderItem.h"

class BTreeNode;
class ExpGraph;
class ExpTree;
class GraphIOElemBase;
class LineHeadNode;
class LadderCanvas;

class LadNetworkNode : public QObject
{
public:
    // A network at (x, y) with an empty comment and one row of empty cells.
    LadNetworkNode(int x, int y, LadderCanvas *canvas, int index);
    // Deletes every row and, with them, every cell.
    ~LadNetworkNode() override;

    LadNetworkNode(const LadNetworkNode &) = delete;
    LadNetworkNode &operator=(const LadNetworkNode &) = delete;

    // Sets index, every row's network index and every cell's position id.
    void setIndex(int index);

    // ---- rows (addressed by row number) ----
    // A new row after the last one, numbered n + 1; nothing without rows or at 1000 rows.
    void appendRowAfter(int n);
    // A new row in place of row n, which moves down with the rows below it; vertical links
    // that crossed the gap above row n run through the new row. Nothing at 1000 rows.
    void insertRowBefore(int n);
    // Takes row n out of the network (not deleted; the caller owns it); the rows below move
    // up. A vertical line that ran through the row joins the rows above and below it; links
    // that ended in the row leave with it (the row's cells keep their own pointers). Null when
    // nothing was removed (no row n, or it is the only row).
    LineHeadNode *removeRowAt(int n);
    LineHeadNode *rowAt(int n) const;
    int rowCount() const;

    // ---- columns ----
    // Shifts columns c..7 of every row one column right and puts a filler into column c; the
    // column-8 cells leave their rows (not deleted; appended to taken when given) and column 9
    // takes over their vertical links beside its own (the edge they stood on is column 9's
    // left edge now). Nothing for c >= 8 or when a row holds anything but an empty cell or a
    // wire in column 8.
    void insertColumnAt(int c, QVector<GraphIOElemBase *> *taken = nullptr);
    // Takes column c (0..7) out of every row; the cells right of it up to column 8 move left
    // and a filler goes into column 8. The cell moving into column c keeps its own vertical
    // links and takes over those of the taken cell (not deleted; appended to taken when
    // given): the two edges of the column are one now. So a column inserted and removed again
    // gives back the network it was.
    void removeColumnAt(int c, QVector<GraphIOElemBase *> *taken = nullptr);

    // ---- vertical links ----
    // Joins column c of row r to the next row; with lastRow not 0 also further down while the
    // lower row's number is at most lastRow.
    void addVLink(int r, int c, quint16 lastRow);
    // Joins column c from row r downwards across count rows (fewer at the network's end).
    void linkDownCount(int r, int c, quint16 count);
    // Joins every cell whose downLinked flag is set to the cell of the next row at the same x.
    void restoreDownLinks();
    // Clears the visited flag of every cell.
    void clearVisited();

    // Replaces the empty cells among count cells from column c of row r by new wires; the
    // replaced empty cells are deleted.
    void fillWires(int r, int c, quint16 count);

    // ---- layout ----
    // height from commentLines and the number of rows.
    void measure();
    // Moves the network to (x, y) and places every row and cell.
    void setPosition(int x, int y);
    // Stores the comment, wraps it for display, and updates commentLines, height and the rows.
    void setComment(const QString &text);
    // The header and the rows, on the canvas.
    void paint();
    // What the header shows: "Network  " (translated), the index as "%03d  ", a line break and
    // the wrapped comment.
    QString headerText() const;

    // ---- conversion to the instruction list ----
    // Builds the expression graph of the cells, reduces it and builds the tree from it, each
    // replacing the previous one. False when the graph could not be reduced: the network then
    // has no tree, and graph->unreducedOutput names the output the reduction stopped at.
    bool buildExpression();
    // Makes a fresh node for every cell and queues the output cells (first step of the build).
    void collectGraphNodes();
    // Adds to the predecessor list the contacts whose paths of wires and vertical lines reach
    // the left side of cell; queues contacts not yet queued (second step of the build).
    void collectPredecessors(GraphIOElemBase *cell);
    // Appends the instructions of every root of the tree, in root order.
    void emitInstructions(QVector<stOrderItem> *list);
    // Frees the graph and the nodes it gave the cells, keeping the tree (which no longer needs
    // them). Only while every cell the graph was built from still exists.
    void releaseGraph();
    // Frees the tree, the graph and the cells' graph nodes once the records are emitted.
    void releaseExpression();
    // Deletes every node of the output trees of the back-conversion and empties trees.
    void clearReverseTrees();

    // ---- back from the instruction list ----
    // Reads list from start (the record after a start marker) up to the end marker and appends
    // one tree per output to trees; *end becomes the end marker's index, or stays start when
    // the list ends without one.
    void buildTrees(const QVector<stOrderItem> &list, int start, int *end);
    // Draws trees into the rows, in order, from a fresh layout state.
    void layoutTrees();

    LineHeadNode *firstRow = nullptr;
    LineHeadNode *lastRow = nullptr;
    QString comment;          // as entered
    QString displayComment;   // with the line breaks of the word wrap: what is painted
    qint32 x = 0;
    qint32 y = 0;
    LadderCanvas *canvas = nullptr; // not owned
    qint32 index = 0;         // position in the program, 0-based
    qint32 commentLines = 1;  // lines of the header box, at least 1
    qint32 height = 0;        // pixels; 32-bit, since 1000 rows pass 16 bits
    // Conversion state, built and owned by the conversions; never walked by this class.
    QVector<BTreeNode *> trees; // output trees of the reverse conversion, while it draws them
    ExpGraph *graph = nullptr;  // expression graph, null until built; freed once converted
    ExpTree *tree = nullptr;    // expression tree, null until built; freed once converted

private:
    // Renumbers row and the rows after it from number n and places them from y.
    void renumberFrom(LineHeadNode *row, int n, int rowY);
};

// Clones the non-null cells of source into copies (emptied first), in order; links between
// two cells of source are made again between their clones, links to other cells are not.
void copyElements(const QVector<GraphIOElemBase *> &source, QVector<GraphIOElemBase *> &copies);

// Use counts of the operands of every cell of the networks in the comment table.
void addCommentRefs(LadNetworkNode *network);
void addCommentRefsAll(const QList<LadNetworkNode *> &networks);
void removeCommentRefs(LadNetworkNode *network);
void removeCommentRefsAll(const QList<LadNetworkNode *> &networks);
