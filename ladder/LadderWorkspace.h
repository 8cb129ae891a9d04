#pragma once
// What the program model asks of the IDE around it: the instruction names, the program windows
// that are open and the canvas being edited. The main window installs the one workspace; with
// none (tools, suites without a window) every answer is empty.

#include <QString>
#include <QVector>

#include "common/InstructionCodes.h"

class LadderCanvas;

// A program window: its canvas (never null) and its caption.
struct OpenProgram
{
    LadderCanvas *canvas = nullptr;
    QString caption;
};

class LadderWorkspace
{
public:
    virtual ~LadderWorkspace() = default;
    // Instruction name or palette symbol -> ladder code; null when there is no window.
    virtual const OrderMap *instructionNames() const = 0;
    // The program windows with a canvas, main program first.
    virtual QVector<OpenProgram> openPrograms() const = 0;
    // The canvas of the program window being edited; null when none.
    virtual LadderCanvas *currentCanvas() const = 0;
};

// The installed workspace; null when none.
LadderWorkspace *ladderWorkspace();
void setLadderWorkspace(LadderWorkspace *workspace);

// Shorthands that answer empty without a workspace.
QVector<OpenProgram> openPrograms();
LadderCanvas *currentLadderCanvas();
