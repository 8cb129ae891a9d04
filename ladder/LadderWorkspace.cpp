/*
 * Keeps the installed workspace in one file-local pointer; the shorthands forward to it, answering
 * an empty list or null while none is set.
 */
#include "ladder/LadderWorkspace.h"

namespace {
LadderWorkspace *g_workspace = nullptr;
}

LadderWorkspace *ladderWorkspace()
{
    return g_workspace;
}

void setLadderWorkspace(LadderWorkspace *workspace)
{
    g_workspace = workspace;
}

QVector<OpenProgram> openPrograms()
{
    return g_workspace ? g_workspace->openPrograms() : QVector<OpenProgram>();
}

LadderCanvas *currentLadderCanvas()
{
    return g_workspace ? g_workspace->currentCanvas() : nullptr;
}
