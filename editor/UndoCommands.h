#pragma once
// Undo commands of the canvas edits, one small QUndoCommand per kind of edit (no text, no id,
// no merging). Every edit is made on the model before its command is pushed; the push runs
// redo() with the canvas's push guard set, and redo() then does nothing (it only notes the
// state the edit left where it needs it).
//
// Every step finds what it changes by position (program, network index, row number, column),
// never by a pointer to a cell or network that another step's redo may have replaced: cell
// steps take out the cell that stands at the place now and put the command's cell in, with
// the vertical links of the places set as they were; row, network, comment and operand steps
// look their row, network or cell up by index. So a step still fits when rows or networks
// were re-created by the undo and redo of other steps in between. Cells, rows and networks
// taken out go to the program's detached parts (freed with the undo stack or the program,
// never here). Each step that changes the program marks the project modified.

#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QVector>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;
class LadNetworkNode;
class MainWindow;
class QLadderMain;
class QPaintrArea;

// Tells the main window, when there is one, that the open project is no longer saved (the
// edits of the canvas and their undo steps).
void markProjectUnsaved();

// A cell's place in its program.
struct CellPlace
{
    int network = 0;
    int row = 0;
    int column = 0;
};

// Cells exchanged at places, and the down links of places around them, before and after an
// edit. apply(true) brings the after state, apply(false) the before state; the use counts of
// the cells that come and go are moved along.
class CellChange
{
public:
    void addCell(GraphIOElemBase *before, GraphIOElemBase *after, const CellPlace &place);
    // The down link of the place (to the cell below) before and after the edit.
    void addLink(const CellPlace &place, bool before, bool after);
    void apply(QPaintrArea *canvas, bool toAfter);
    bool isEmpty() const { return m_places.isEmpty(); }
    int size() const { return int(m_places.size()); }
    GraphIOElemBase *beforeCell(int i) const { return m_before.at(i); }
    GraphIOElemBase *afterCell(int i) const { return m_after.at(i); }

private:
    QVector<CellPlace> m_places;
    QVector<GraphIOElemBase *> m_before, m_after;
    QVector<CellPlace> m_linkPlaces;
    QVector<bool> m_linksBefore, m_linksAfter;
};

// What every command shares: the canvas whose program it changes. The main window asks it
// before a step (a protected program refuses undo and redo); each step that changes the
// program marks the project modified.
class EditCommand : public QUndoCommand
{
public:
    explicit EditCommand(QPaintrArea *canvas, QUndoCommand *parent = nullptr)
        : QUndoCommand(parent), m_canvas(canvas)
    {
    }
    QPaintrArea *canvas() const { return m_canvas; }

protected:
    QPointer<QPaintrArea> m_canvas;
};

// One cell replaced by another (placement, wire filling).
class AddCommand : public EditCommand
{
public:
    AddCommand(QPaintrArea *canvas, GraphIOElemBase *oldCell, GraphIOElemBase *newCell,
               QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    CellChange m_change;
};

// Cells replaced by empty cells (deletion). The removed cells still hold their links.
class DelCommand : public EditCommand
{
public:
    DelCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells,
               QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    CellChange m_change;
    int m_network = -1; // of the first removed cell
};

// Cut cells: a deletion that also leaves the cut mode and the selection.
class CutCommand : public EditCommand
{
public:
    CutCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells,
               QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    CellChange m_change;
    int m_network = -1; // of the first cut cell
};

// Pasted cells over replaced ones (same index, same place), after the rows the paste added:
// one reference row (its position id at paste time) per added row with its insert-after flag
// (same index). Positions, not cells: a row re-made by the redo of its insertion holds other
// cells than the ones the paste saw.
class PasteCommand : public EditCommand
{
public:
    PasteCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &replaced,
                 const QVector<GraphIOElemBase *> &pasted,
                 const QVector<int> &rowIds,
                 const QVector<bool> &insertAfter = {}, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QVector<int> m_rowIds;
    QVector<bool> m_insertAfter;
    CellChange m_change;
    int m_network = -1; // index of the network pasted into
};

// A row inserted before or after the reference cell's row (after on the last row: appended),
// made after the model changed. The step keeps the inserted row's position id: undo removes
// the row there, redo inserts an empty one there again.
class insLineCommand : public EditCommand
{
public:
    insLineCommand(QPaintrArea *canvas, GraphIOElemBase *cell, bool after,
                   QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

    // The steps themselves, also used by the paste for the rows it added: a row inserted
    // before or after the row of the position id, or that row's neighbour removed again.
    static void insertRowAt(QPaintrArea *canvas, int positionId, bool after);
    static void removeRowAt(QPaintrArea *canvas, int positionId, bool after);

private:
    int m_positionId = 0; // of the inserted row
};

// A row removed (not the only row of its network).
class delLineCommand : public EditCommand
{
public:
    delLineCommand(QPaintrArea *canvas, GraphIOElemBase *cell, bool last,
                   const QVector<GraphIOElemBase *> &cells, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    bool m_last = false;
    QVector<GraphIOElemBase *> m_cells;
    int m_positionId = 0;
    QVector<bool> m_upLinks;   // per column: the row above linked down into the row
    QVector<bool> m_downLinks; // per column: the row linked down
};

// A vertical link drawn (remove false) or removed.
class DownLineCommand : public EditCommand
{
public:
    DownLineCommand(QPaintrArea *canvas, GraphIOElemBase *upper, GraphIOElemBase *lower,
                    bool remove, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void setLink(bool linked);

    bool m_remove = false;
    bool m_valid = false; // there was an upper cell
    CellPlace m_place;    // of the upper cell
};

// Column edits of one network. Made before the model changes: the snapshot is every cell of
// the network, row by row, left to right, and the down links of their places; undo puts
// exactly those cells back.
class ColumnCommand : public EditCommand
{
public:
    ColumnCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &snapshot,
                  int positionId, int column, bool insert, QUndoCommand *parent);
    void undo() override;
    void redo() override;

private:
    int m_positionId = 0;
    int m_column = 0;
    QVector<GraphIOElemBase *> m_snapshot;
    QVector<bool> m_downLinks;
    bool m_insert = true;
};

class insColumnCommand : public ColumnCommand
{
public:
    insColumnCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &snapshot,
                     int positionId, int column, QUndoCommand *parent = nullptr)
        : ColumnCommand(canvas, snapshot, positionId, column, true, parent)
    {
    }
};

class rmColumnCommand : public ColumnCommand
{
public:
    rmColumnCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &snapshot,
                    int positionId, int column, QUndoCommand *parent = nullptr)
        : ColumnCommand(canvas, snapshot, positionId, column, false, parent)
    {
    }
};

// An empty network inserted at position id / 1000, or appended (insert false).
class NetInsCommand : public EditCommand
{
public:
    NetInsCommand(QPaintrArea *canvas, int positionId, bool insert,
                  QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QString m_unused1, m_unused2;
    int m_positionId = 0;
    bool m_insert = true;
};

// Networks removed, in list order: neighbours in the program, from the first one's index on.
class NetDelCommand : public EditCommand
{
public:
    NetDelCommand(QPaintrArea *canvas, const QList<LadNetworkNode *> &networks,
                  QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QList<LadNetworkNode *> m_networks;
    int m_firstIndex = 0;
};

// Networks pasted in place of one (the displaced network). The steps find the networks they
// take out by index: the pasted ones from the displaced one's index on, the displaced one at
// that index; what they take out is what they put back the next time.
class NetPasteCommand : public EditCommand
{
public:
    NetPasteCommand(QPaintrArea *canvas, const QList<LadNetworkNode *> &networks,
                    LadNetworkNode *displaced, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QList<LadNetworkNode *> m_networks;
    LadNetworkNode *m_displaced = nullptr;
    int m_index = 0; // of the displaced network
};

// The program comment (network null) or a network's comment changed. The network is found by
// its index at each step (its redo may have made another network object of that place).
class CommentCommand : public EditCommand
{
public:
    CommentCommand(QPaintrArea *canvas, LadNetworkNode *network, const QString &newText,
                   const QString &oldText, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void setText(const QString &text);

    QString m_new;
    QString m_old;
    int m_network = -1; // index; -1: the program comment
};

// Operands of a cell replaced by the find and replace tools. The cell is found by its place
// in the window's program at each step; the steps move the use counts with the operands.
class replaceCommand : public EditCommand
{
public:
    replaceCommand(MainWindow *main, QLadderMain *window, GraphIOElemBase *cell,
                   const QVector<stGraphIOElemVar> &oldOperands,
                   const QVector<stGraphIOElemVar> &newOperands, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    GraphIOElemBase *cellNow() const;

    MainWindow *m_main = nullptr;
    QPointer<QLadderMain> m_window;
    CellPlace m_place;
    bool m_valid = false; // there was a cell
    QVector<stGraphIOElemVar> m_new;
    QVector<stGraphIOElemVar> m_old;
};
