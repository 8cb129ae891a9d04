#pragma once
// Where the find and replace tools stand in their walk across the programs. Least form: the
// fields the ladder canvas resets on a press; the find tools bring the walk itself.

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
};

// Set by an instruction find that found its instruction; cleared when the walk restarts.
extern bool g_orderFound;
