#pragma once
// Cell metrics as the program starts, before any zoom is applied: zoom 1.0 with the widths
// taken from a base of 100 (100 and 122, not 102 and 124). Call from a test function; on a
// mismatch the test fails and this returns early.

#include "common/CellMetrics.h"

#include <QtTest>

inline void verifyStartMetrics()
{
    QCOMPARE(g_zoomScale, 1.0f);
    QCOMPARE(g_elemHeight, quint16(90));
    QCOMPARE(g_rowHeight, quint16(90));
    QCOMPARE(g_elemWidth, quint16(100));
    QCOMPARE(g_cellWidth, quint16(100));
    QCOMPARE(g_wideCellWidth, quint16(122));
    QCOMPARE(g_commentRowHeight, quint16(189));
}
