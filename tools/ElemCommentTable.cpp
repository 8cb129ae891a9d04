#include "tools/ElemCommentTable.h"

QVector<ElemCommentGroup> g_elemCommentTable;
