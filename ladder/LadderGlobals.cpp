/*
 * Holds the display and edit state shared by the ladder model, keeping it consistent: display
 * switches resync the row height and relayout programs only on a real change, and edit-mode bits
 * fall back to write mode.
 */
#include "ladder/LadderGlobals.h"

#include "common/CellMetrics.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/ZelPLCLadder.h"

quint8 g_displayMode = DISPLAY_NORMAL;
quint8 g_editMode = EDITMODE_WRITE;
quint16 g_cellHeight = 90;

void setDisplayMode(int mode, const QVector<ZelPLCLadder *> &programs)
{
    bool changed = false;
    if (mode == DISPLAY_COMMENT) {
        changed = !(g_displayMode & DISPLAY_COMMENT);
        g_displayMode = DISPLAY_COMMENT | (g_displayMode & ~DISPLAY_NORMAL);
    } else if (mode == DISPLAY_NORMAL) {
        changed = (g_displayMode & DISPLAY_COMMENT) != 0;
        g_displayMode = DISPLAY_NORMAL | (g_displayMode & ~DISPLAY_COMMENT);
    }
    // Resynced on every call, even when the display mode did not change.
    g_cellHeight = isCommentDisplay() ? g_commentRowHeight : g_rowHeight;
    if (!changed)
        return;
    for (ZelPLCLadder *program : programs) {
        if (program)
            program->relayout();
    }
}

void setEditMode(int bit, bool clear)
{
    if (clear) {
        g_editMode &= quint8(~bit);
    } else {
        g_editMode |= quint8(bit);
        // Example: mode 6 (comment and monitor) with bit 1 set becomes 7, then 1.
        if (bit == EDITMODE_WRITE)
            g_editMode &= quint8(~(EDITMODE_COMMENT | EDITMODE_MONITOR));
        else if (bit == EDITMODE_COMMENT || bit == EDITMODE_MONITOR)
            g_editMode &= quint8(~EDITMODE_WRITE);
    }
    // Example: mode 4 cleared of bit 4 gives 0, which becomes 1.
    if (!(g_editMode & (EDITMODE_COMMENT | EDITMODE_MONITOR)))
        g_editMode = EDITMODE_WRITE;
}

void resetLadderGlobals()
{
    g_displayMode = DISPLAY_NORMAL;
    g_editMode = EDITMODE_WRITE;
    g_cellHeight = g_rowHeight;
    g_nextSubroutineNumber = 10;
    g_nextInterruptNumber = 100;
    g_nextPidNumber = 200;
    g_programRegistry.clear();
}
