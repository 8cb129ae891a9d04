#pragma once
// Undo commands of the canvas edits, one small QUndoCommand per kind of edit (no text, no id,
// no merging). Every edit is made on the model before its command is pushed; the push runs
// redo() with the canvas's push guard set, and redo() then does nothing (it only notes the
// state the edit left where it needs it).
//
// Cell steps work by place (network index, row number, column): undo and redo take out the
// cell that stands at the place now and put the command's cell in, with the vertical links of
// the places set as they were. So a step still fits when rows or networks were re-created by
// the undo and redo of other steps in between. Cells, rows and networks taken out go to the
// program's detached parts (they are freed with the undo stack or the program, never here).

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

// One cell replaced by another (placement, wire filling).
class AddCommand : public QUndoCommand
{
public:
    AddCommand(QPaintrArea *canvas, GraphIOElemBase *oldCell, GraphIOElemBase *newCell,
               QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    CellChange m_change;
};

// Cells replaced by empty cells (deletion). The removed cells still hold their links.
class DelCommand : public QUndoCommand
{
public:
    DelCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells,
               QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    QVector<GraphIOElemBase *> m_cells;
    CellChange m_change;
};

// Cut cells: a deletion that also leaves the cut mode and the selection.
class CutCommand : public QUndoCommand
{
public:
    CutCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &cells,
               QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    QVector<GraphIOElemBase *> m_cells;
    CellChange m_change;
};

// Pasted cells over replaced ones (same index, same place), after the rows the paste added:
// one reference row (its position id at paste time) per added row with its insert-after flag
// (same index). Positions, not cells: a row re-made by the redo of its insertion holds other
// cells than the ones the paste saw.
class PasteCommand : public QUndoCommand
{
public:
    PasteCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &replaced,
                 const QVector<GraphIOElemBase *> &pasted,
                 const QVector<int> &rowIds,
                 const QVector<bool> &insertAfter = {}, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    QVector<GraphIOElemBase *> m_pasted;
    QVector<GraphIOElemBase *> m_replaced;
    QVector<int> m_rowIds;
    QVector<bool> m_insertAfter;
    CellChange m_change;
    int m_network = -1; // index of the network pasted into
};

// A row inserted before or after the reference cell's row (after on the last row: appended).
class insLineCommand : public QUndoCommand
{
public:
    insLineCommand(QPaintrArea *canvas, GraphIOElemBase *cell, bool after,
                   QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

    // The steps themselves, also used by the paste for the rows it added.
    static void insertRowAt(QPaintrArea *canvas, int positionId, bool after);
    static void removeRowAt(QPaintrArea *canvas, int positionId, bool after);

private:
    bool followsCell() const;

    QPointer<QPaintrArea> m_canvas;
    GraphIOElemBase *m_cell = nullptr;
    bool m_after = false;
    int m_positionId = 0; // the inserted row's at the edit, for a reference cell out of place
};

// A row removed (not the only row of its network).
class delLineCommand : public QUndoCommand
{
public:
    delLineCommand(QPaintrArea *canvas, GraphIOElemBase *cell, bool last,
                   const QVector<GraphIOElemBase *> &cells, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    GraphIOElemBase *m_cell = nullptr;
    bool m_last = false;
    QVector<GraphIOElemBase *> m_cells;
    int m_positionId = 0;
    QVector<bool> m_upLinks;   // per column: the row above linked down into the row
    QVector<bool> m_downLinks; // per column: the row linked down
};

// A vertical link drawn (remove false) or removed.
class DownLineCommand : public QUndoCommand
{
public:
    DownLineCommand(QPaintrArea *canvas, GraphIOElemBase *upper, GraphIOElemBase *lower,
                    bool remove, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void setLink(bool linked);

    QPointer<QPaintrArea> m_canvas;
    GraphIOElemBase *m_upper = nullptr;
    GraphIOElemBase *m_lower = nullptr;
    bool m_remove = false;
    CellPlace m_place;
};

// Column edits of one network. Made before the model changes: the snapshot is every cell of
// the network, row by row, left to right, and the down links of their places; undo puts
// exactly those cells back.
class ColumnCommand : public QUndoCommand
{
public:
    ColumnCommand(QPaintrArea *canvas, const QVector<GraphIOElemBase *> &snapshot,
                  int positionId, int column, bool insert, QUndoCommand *parent);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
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
class NetInsCommand : public QUndoCommand
{
public:
    NetInsCommand(QPaintrArea *canvas, int positionId, bool insert,
                  QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    QString m_unused1, m_unused2;
    int m_positionId = 0;
    bool m_insert = true;
};

// Networks removed, in list order: neighbours in the program, from the first one's index on.
class NetDelCommand : public QUndoCommand
{
public:
    NetDelCommand(QPaintrArea *canvas, const QList<LadNetworkNode *> &networks,
                  QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    QList<LadNetworkNode *> m_networks;
    int m_firstIndex = 0;
};

// Networks pasted in place of one (the displaced network).
class NetPasteCommand : public QUndoCommand
{
public:
    NetPasteCommand(QPaintrArea *canvas, const QList<LadNetworkNode *> &networks,
                    LadNetworkNode *displaced, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QPointer<QPaintrArea> m_canvas;
    QList<LadNetworkNode *> m_networks;
    LadNetworkNode *m_displaced = nullptr;
    int m_index = 0; // of the displaced network
};

// The program comment (network null) or a network's comment changed.
class CommentCommand : public QUndoCommand
{
public:
    CommentCommand(QPaintrArea *canvas, LadNetworkNode *network, const QString &newText,
                   const QString &oldText, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void setText(const QString &text);

    QPointer<QPaintrArea> m_canvas;
    QString m_new;
    QString m_old;
    LadNetworkNode *m_network = nullptr;
};

// Operands of a cell replaced by the find and replace tools.
class replaceCommand : public QUndoCommand
{
public:
    replaceCommand(MainWindow *main, QLadderMain *window, GraphIOElemBase *cell,
                   const QVector<stGraphIOElemVar> &oldOperands,
                   const QVector<stGraphIOElemVar> &newOperands, QUndoCommand *parent = nullptr);
    void undo() override;
    void redo() override;

private:
    MainWindow *m_main = nullptr;
    QPointer<QLadderMain> m_window;
    GraphIOElemBase *m_cell = nullptr;
    QVector<stGraphIOElemVar> m_new;
    QVector<stGraphIOElemVar> m_old;
};
