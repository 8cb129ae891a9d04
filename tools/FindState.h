#pragma once
// Where the find and replace tools stand in their walk across the programs.

#include <QString>

class GraphIOElemBase;

struct FindState
{
    bool searchStarted = false;     // a find walk is under way
    bool searchFound = false;       // the walk found something since it started
    bool replaceAllRunning = false; // a replace-all rewrites every matching operand
    QString startProgramTitle;      // caption of the program where the walk started
    GraphIOElemBase *searchStartElement = nullptr; // cell the next walk starts from; not owned
    int programIndex = 0;           // index in MainWindow::programWindows of the walk's program
    // Rows a wrapping walk may still pass in this cycle: one full round from the cycle's first
    // step, so a walk whose start cell is gone or off its path ends too.
    qint64 roundLeft = 0;
    qint64 orderRoundLeft = 0;      // the same for the instruction find
};

// Set by an instruction find that found its instruction; cleared when the walk restarts.
extern bool g_orderFound;
