#include "common/CellMetrics.h"

#include <QObject>

void setZoomScale(float zoom)
{
    g_zoomScale = zoom;
    // The products are taken in double precision: 0.9f * 90 must give 80, as the stored
    // zoom lies just below 0.9 (single precision would round the product up to 81).
    const quint16 h = quint16(double(zoom) * 90.0);
    const quint16 w = quint16(double(zoom) * 102.0);
    g_elemHeight = g_rowHeight = h;
    g_elemWidth = g_cellWidth = w;
    g_wideCellWidth = quint16(w * 1.22 + 0.5);
    g_commentRowHeight = quint16(h * 2.1);
}

void initDisplayDefaults()
{
    g_qfontCommentFont = QFont(QObject::tr("Consolas"), 10);
    g_qfontVariableFont = QFont(QObject::tr("宋体"), 10);
    g_qclrElemVarClr = QColor(0, 85, 225);
    g_qclrElemCommentClr = QColor(0, 128, 0);
    g_qclrMonitorDataClr = QColor(0, 255, 0);
    g_qclrBackgroundClr = QColor(Qt::white);
}
