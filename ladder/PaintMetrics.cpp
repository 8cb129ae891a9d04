#include "ladder/PaintMetrics.h"

#include "common/CellMetrics.h"
#include "ladder/LadderGlobals.h"

#include <QObject>

namespace LadderPaint {

int roundHalfUp(double v)
{
    if (v >= 0.0)
        return int(v + 0.5);
    const int below = int(v - 1);
    return int(v - below + 0.5) + below;
}

CellMetrics currentMetrics()
{
    CellMetrics m;
    m.H = g_elemHeight;
    m.Hn = g_rowHeight;
    m.CH = g_cellHeight;
    m.W = g_cellWidth;
    m.Wn = g_cellWidth;
    m.Wbase = g_elemWidth;
    m.Wb = g_wideCellWidth;
    m.zoom = g_zoomScale;
    return m;
}

QColor monitorFillColor() { return QColor(90, 162, 225); }

QColor missingOperandColor() { return QColor(255, 0, 0); }

QFont markFont(float zoom)
{
    // Asked for by its Windows name so a system that has it draws it; elsewhere the
    // font database picks its fallback.
    return QFont(QObject::tr("楷体"), roundHalfUp(15 * double(zoom)), -1, false);
}

} // namespace LadderPaint
