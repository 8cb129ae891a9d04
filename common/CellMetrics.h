#pragma once
// Zoom, cell metrics and the display colours and fonts of the ladder view.
// GUI thread only. The names are also the keys of the view settings file.

#include <QColor>
#include <QFont>

extern float g_zoomScale;          // current zoom factor, 1.0 at start
extern quint16 g_elemHeight;       // drawing box height of a cell: trunc(90 * zoom)
extern quint16 g_elemWidth;        // function-box painter width: trunc(102 * zoom)
extern quint16 g_cellWidth;        // cell width, also the ladder layout's current cell width
extern quint16 g_wideCellWidth;    // output-side cells: round(1.22 * g_cellWidth)
extern quint16 g_rowHeight;        // row height in normal display: trunc(90 * zoom)
extern quint16 g_commentRowHeight; // row height in comment display: trunc(2.1 * g_rowHeight)

extern QColor g_qclrElemVarClr;
extern QColor g_qclrElemCommentClr;
extern QColor g_qclrMonitorDataClr;
extern QColor g_qclrBackgroundClr;
extern QFont g_qfontCommentFont;
extern QFont g_qfontVariableFont;

// Stores the zoom and recomputes the six metrics. Does not relayout or repaint.
void setZoomScale(float zoom);

// Gives the four colours and two fonts their default values.
void initDisplayDefaults();
