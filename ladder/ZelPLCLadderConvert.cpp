// Conversion of a program into its instruction list, one network at a time.

#include <algorithm>

#include "common/OpcodeMap.h"
#include "ladder/ExpGraph.h"
#include "ladder/ExpTree.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

bool ZelPLCLadder::convertToInstructionList()
{
    for (LadNetworkNode *net : std::as_const(m_networks))
        net->clearReverseTrees();
    qsizetype treeNodes = 0;
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        if (!net->buildExpression()) {
            const ExpGraphNode *out = net->graph->unreducedOutput;
            g_errorElem = out ? out->cell : nullptr;
            return false;
        }
        // The tree is all the emission needs: the graph goes now, while its cells are still
        // in the cache, rather than in a second walk over every cell.
        net->releaseGraph();
        treeNodes += net->tree ? net->tree->nodes.size() : 0;
    }
    // The records go straight into the program's list (no failure can come any more), which
    // keeps its room from the last compile. A first compile has no room yet: a record per tree
    // node and some for the stack and block instructions, so that the list does not grow
    // record by record (room it does not fill costs no memory).
    QVector<stOrderItem> &list = instructionList;
    const qsizetype expected =
        std::max(list.size(), treeNodes + treeNodes / 2) + 2 * m_networks.size();
    list.clear();
    list.reserve(expected);
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        list.append(stOrderItem{quint32(OPCODE_NETWORK_START), {}});
        net->emitInstructions(&list);
        net->releaseExpression();
        removeTrailingEmptyRows(net);
        list.append(stOrderItem{quint32(OPCODE_NETWORK_END), {}});
    }
    // Networks without instructions at the end of the program leave no markers.
    while (list.size() >= 2 && list.at(list.size() - 2).opcode == quint32(OPCODE_NETWORK_START)
           && list.last().opcode == quint32(OPCODE_NETWORK_END))
        list.resize(list.size() - 2);
    return true;
}
