#pragma once
// Operand comment table: one group per operand kind in use, rows in ascending address number.
// Rows are never removed by the program code; GUI thread only.

#include <QVector>

#include "ladder/ElemCommentEntry.h"

extern QVector<ElemCommentGroup> g_elemCommentTable;
