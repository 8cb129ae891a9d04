#pragma once
// Display and edit state shared by the program model, the cells and the canvas.

#include <QVector>
#include <QtGlobal>

class ZelPLCLadder;

// 1 normal display, 2 comment display (the row height then holds the operand comments).
extern quint8 g_displayMode;
// Bit set: 1 edit (write) mode, 2 comment editing, 4 monitor mode.
extern quint8 g_editMode;

enum : quint8 {
    DISPLAY_NORMAL = 1,
    DISPLAY_COMMENT = 2,
    EDITMODE_WRITE = 1,
    EDITMODE_COMMENT = 2,
    EDITMODE_MONITOR = 4
};

// Current row height used by the layout, the hit tests and the painters: g_rowHeight in normal
// display, g_commentRowHeight in comment display. The current cell width is g_cellWidth
// (common/CellMetrics.h).
extern quint16 g_cellHeight;

inline bool isMonitorMode() { return (g_editMode & EDITMODE_MONITOR) != 0; }
inline bool isCommentDisplay() { return (g_displayMode & DISPLAY_COMMENT) != 0; }

// Switches to normal (1) or comment (2) display and sets g_cellHeight to match; when the mode
// changed, relayouts every given program.
void setDisplayMode(int mode, const QVector<ZelPLCLadder *> &programs);
// Sets or clears one bit of g_editMode: write mode excludes comment editing and monitoring;
// with neither of those left the mode is exactly write mode.
void setEditMode(int bit, bool clear);
// Start of a project, before its programs are made: normal display, write mode, the normal
// row height, the program counters at 10 / 100 / 200 and an empty program registry.
void resetLadderGlobals();
