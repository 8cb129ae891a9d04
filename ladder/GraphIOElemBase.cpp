/*
 * Gives every ladder cell its shared behaviour: pooled allocation by object size, the default
 * answers of the virtual interface, placement and hit geometry, and the making of the cell's
 * expression-graph node. expNode picks the node kind from elemType and code, and keeps the node in
 * graphNode after deleting any earlier one, so a cell holds at most one node. Free helpers wrap
 * font metrics and order cells by network row and column.
 */
#include "ladder/GraphIOElemBase.h"

#include <QFont>
#include <QFontMetrics>

#include "common/CellMetrics.h"
#include "ladder/ExpGraph.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NodePool.h"

namespace {

// The sizes of the cell classes: most add no field of their own, the compare contact one, the
// row head its links, the timer box its texts. A larger class takes the general heap.
using CellPool = NodePool<sizeof(GraphIOElemBase) + 16>;
using RowHeadPool = NodePool<sizeof(GraphIOElemBase) + 48>;
using WideCellPool = NodePool<sizeof(GraphIOElemBase) + 112>;

} // namespace

void *GraphIOElemBase::operator new(std::size_t size)
{
    // Three size classes, by the bytes a subclass adds: up to 16, up to 48, and the rest. operator
    // delete tests the same limits with the size it is given, so each block goes back to the pool
    // it came from; a class of base size plus 40 bytes, for one, uses RowHeadPool both ways.
    if (size <= sizeof(GraphIOElemBase) + 16)
        return CellPool::allocate(size);
    if (size <= sizeof(GraphIOElemBase) + 48)
        return RowHeadPool::allocate(size);
    return WideCellPool::allocate(size);
}

void GraphIOElemBase::operator delete(void *p, std::size_t size)
{
    if (size <= sizeof(GraphIOElemBase) + 16)
        CellPool::release(p, size);
    else if (size <= sizeof(GraphIOElemBase) + 48)
        RowHeadPool::release(p, size);
    else
        WideCellPool::release(p, size);
}

GraphIOElemBase::GraphIOElemBase(const QString &name, int x, int y, LadderCanvas *canvas,
                                 int instrCode, bool flag)
    : name(name), instrCode(instrCode), optFlag(flag), zoom(g_zoomScale), canvas(canvas),
      posX(x), posY(y)
{
}

// The cell's graph node belongs to the cell: it goes with it.
GraphIOElemBase::~GraphIOElemBase()
{
    delete graphNode;
}

int GraphIOElemBase::elemType() const { return ELEM_BASE; }

bool GraphIOElemBase::optionFlag() const { return optFlag; }

void GraphIOElemBase::clearValues()
{
    // Each operand's value becomes a single zero byte, whatever its length was.
    for (stGraphIOElemVar &v : elemVars)
        v.vecValue = QVector<quint8>(1, 0);
}

void GraphIOElemBase::updateValues(const QVector<stGraphIOElemVar> &values)
{
    // An empty list, or one of another length, is ignored whole. Operand i takes the new value
    // only when that value is non-empty and its register type and address match; with two operands
    // where only the second matches, the first keeps its value. The merged copy goes over in one
    // setOperands call.
    if (values.isEmpty() || values.size() != elemVars.size())
        return;
    QVector<stGraphIOElemVar> ops = elemVars;
    for (int i = 0; i < ops.size(); ++i) {
        const stGraphIOElemVar &v = values.at(i);
        if (!v.vecValue.isEmpty() && v.eRegType == ops[i].eRegType && v.nAddr == ops[i].nAddr)
            ops[i].vecValue = v.vecValue;
    }
    setOperands(ops);
}

int GraphIOElemBase::nodeKind() const { return NODE_PASSIVE; }

int GraphIOElemBase::ilCode(int) const { return IL_NONE; }

int GraphIOElemBase::code() const { return instrCode; }

void GraphIOElemBase::placeNext()
{
    if (!rightElem)
        return;
    // The right neighbour starts one cell width further along the same row, with the current zoom.
    rightElem->posX = posX + g_cellWidth;
    rightElem->posY = posY;
    rightElem->zoom = g_zoomScale;
}

quint16 GraphIOElemBase::drawWidth() const
{
    // Only a non-output cell with a right neighbour is drawn narrow; output types and the last
    // cell of a row take the wide width.
    if (elemType() < ELEM_OUTPUT_FIRST && rightElem)
        return g_cellWidth;
    return g_wideCellWidth;
}

bool GraphIOElemBase::intersects(const QRect &r) const
{
    // The hit test uses the narrow cell size, even for a cell drawn wide.
    return QRect(posX, posY, g_cellWidth, g_cellHeight).intersects(r);
}

ExpGraphNode *GraphIOElemBase::expNode()
{
    // While inGraph is set the existing node is reused, even when it is null; otherwise a fresh
    // node replaces the old one.
    if (inGraph)
        return graphNode;
    delete graphNode;
    graphNode = nullptr;
    const int type = elemType();
    // Types from ELEM_OUTPUT_FIRST on become output nodes. Bit-logic and compare cells become
    // special nodes for codes 57, 58 and 59, and normal nodes otherwise. Other types, such as
    // wires, empty cells and row heads, get no node, and the call returns null.
    if (type >= ELEM_OUTPUT_FIRST) {
        graphNode = new ExpOutNode(this);
    } else if (type == ELEM_BITLOGICAL || type == ELEM_COMPARE) {
        const int c = code();
        if (c == 57 || c == 58 || c == 59)
            graphNode = new ExpSpecialNode(this);
        else
            graphNode = new ExpNormalNode(this);
    }
    return graphNode;
}

int fontHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

int textWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int charWidth(QChar c, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(c);
}

bool elemPositionLess(const GraphIOElemBase *a, const GraphIOElemBase *b)
{
    // For example, positionId 2003 (network 2, row 3) sorts before 2004, and cells of one row sort
    // by column; a negative value, read as unsigned, sorts after every non-negative one.
    const quint32 pa = quint32(a->positionId), pb = quint32(b->positionId);
    if (pa != pb)
        return pa < pb;
    return quint32(a->column) < quint32(b->column);
}
