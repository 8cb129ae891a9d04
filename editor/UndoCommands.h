#pragma once
// Undo commands of the canvas edits. Least form: the one step the instruction entry pushes,
// until the canvas's full set of edit commands replaces this file.
//
// AddCommand: one cell replaced by another. The edit is made before the push: redo does
// nothing while the canvas's push guard is set. The cell out of the program belongs to the
// command.

#include <QPointer>
#include <QUndoCommand>

class GraphIOElemBase;
class QPaintrArea;

class AddCommand : public QUndoCommand
{
public:
    AddCommand(QPaintrArea *canvas, GraphIOElemBase *oldCell, GraphIOElemBase *newCell,
               QUndoCommand *parent = nullptr);
    ~AddCommand() override;

    void redo() override;
    void undo() override;

private:
    // Puts `in` where `out` stands, moves the use counts and the current cell along.
    bool swapCells(GraphIOElemBase *in, GraphIOElemBase *out);

    QPointer<QPaintrArea> m_canvas;
    GraphIOElemBase *m_old = nullptr;
    GraphIOElemBase *m_new = nullptr;
    bool m_newPlaced = true;
};
