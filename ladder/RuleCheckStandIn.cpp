// Stand-in for the rule check until the conversion to instruction lists brings the real one,
// which replaces this file. It knows two rules the real check also has, with the same results:
// the first row of a network that is not empty is filled from column 0 to the output column
// (else 4, at the first empty cell), and a timer box has operands (else 9, without a cell).

#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

GraphIOElemBase *g_errorElem = nullptr;

namespace {

bool networkIsEmpty(const LadNetworkNode *net)
{
    for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        for (const GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
            if (c->elemType() != ELEM_NULL || c->downElem)
                return false;
        }
    }
    return true;
}

} // namespace

int ZelPLCLadder::checkRules()
{
    for (const LadNetworkNode *net : std::as_const(m_networks)) {
        if (networkIsEmpty(net))
            continue;
        for (GraphIOElemBase *c = net->firstRow->firstCell; c; c = c->rightElem) {
            if (c->elemType() == ELEM_NULL) {
                g_errorElem = c;
                return 4;
            }
        }
        g_errorElem = nullptr;
    }
    for (const LadNetworkNode *net : std::as_const(m_networks)) {
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            const GraphIOElemBase *last = row->lastCell;
            if (last && last->instrCode >= 10051 && last->instrCode <= 10053 && last->elemVars.isEmpty())
                return 9;
        }
    }
    return 0;
}
