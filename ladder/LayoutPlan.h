#pragma once
// What the layout of a network's output trees draws, worked out on a grid of its own before
// any cell is made: per row and column an empty cell, a wire or the cell of a leaf, and which
// cells are joined to the cell below. The operations are the network's own, with the same
// refusals, applied to a network cleared to empty rows; a compile asks whether a network is
// already drawn exactly so, and keeps its cells when it is.
// GUI thread only, like the layout it mirrors.

#include <QVector>
#include <QtGlobal>

class BTreeNode;
class LadNetworkNode;

class LayoutPlan
{
public:
    enum Kind : quint8 { Empty, Wire, Leaf };

    struct Slot
    {
        Kind kind = Empty;
        bool down = false;             // joined to the cell of the same column one row down
        quint32 ladderCode = 0;        // of a leaf's cell (compare mode in bits 16..31)
        const BTreeNode *leaf = nullptr;
    };

    // rows (1..1000) rows of empty cells without links, as the clearing before a layout leaves
    // the network.
    void reset(int rows);
    int rowCount() const { return m_rows; }
    const Slot &at(int row, int column) const { return m_slots.at(row * kColumns + column); }

    // ---- what the layout asks of the grid, as LadNetworkNode and TreeLayout.h answer it ----
    void fillWires(int r, int c, quint16 count);
    void linkDownCount(int r, int c, quint16 count);
    void addVLink(int r, int c, quint16 lastRow);
    void placeLeaf(const BTreeNode *leaf, quint16 row, quint16 column);
    quint16 firstFreeRow(quint16 row, quint16 column) const;
    qint32 freeColumnAbove(quint16 row, quint16 column) const;
    // The trailing rows holding only empty cells go (never the first row), and with them the
    // links into them.
    void dropTrailingEmptyRows();

    // The network's rows hold exactly the plan: the same rows, in each place a cell of the
    // planned kind (a leaf's cell with the leaf's code and the operands a new cell would take
    // from it), the planned vertical links and nothing else. A cell still holding a node of
    // the conversion's graph never matches.
    bool isDrawnIn(const LadNetworkNode *network) const;
    // When isDrawnIn(network), gives its wires and leaf cells what a cell newly made by the
    // layout has besides its place (no name or title, the option and walk flags clear, the
    // current zoom; empty cells stay as they are, as the layout keeps them), sets *placed to
    // whether every row and cell already stands where setPosition(x, y) of the network puts
    // it, and returns true. Otherwise returns false, and the network is to be drawn anew:
    // its cells that are not empty may have lost their names and flags, which the drawing
    // replaces with the cells.
    bool settleIfDrawn(LadNetworkNode *network, bool *placed);

private:
    static constexpr int kColumns = 10;
    bool walkDrawn(const LadNetworkNode *network, bool settle, bool *placed) const;
    Slot &slot(int row, int column) { return m_slots[row * kColumns + column]; }
    bool inside(int row, int column) const
    {
        return row >= 0 && row < m_rows && column >= 0 && column < kColumns;
    }

    int m_rows = 0;
    QVector<Slot> m_slots;
};
