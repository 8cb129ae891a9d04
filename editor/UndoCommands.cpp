#include "editor/UndoCommands.h"

#include "app/MainWindow.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/ZelPLCLadder.h"

AddCommand::AddCommand(QPaintrArea *canvas, GraphIOElemBase *oldCell, GraphIOElemBase *newCell,
                       QUndoCommand *parent)
    : QUndoCommand(parent), m_canvas(canvas), m_old(oldCell), m_new(newCell)
{
}

AddCommand::~AddCommand()
{
    delete (m_newPlaced ? m_old : m_new);
}

void AddCommand::redo()
{
    if (!m_canvas || m_canvas->pushGuard)
        return;
    if (swapCells(m_new, m_old))
        m_newPlaced = true;
}

void AddCommand::undo()
{
    if (m_canvas && m_old && m_new && swapCells(m_old, m_new))
        m_newPlaced = false;
}

bool AddCommand::swapCells(GraphIOElemBase *in, GraphIOElemBase *out)
{
    // The vertical links go along, so a linked cell comes back linked.
    if (!ZelPLCLadder::replaceCell(in, out, true))
        return false;
    m_canvas->addElementUses(in->operands());
    m_canvas->removeElementUses(out->operands());
    if (m_canvas->currentElement() == out)
        m_canvas->setCurrentElement(in);
    if (g_mainWindow)
        g_mainWindow->setProjectSaved(false);
    m_canvas->update();
    return true;
}
