// Conversion of a program into its instruction list, one network at a time.

#include "common/OpcodeMap.h"
#include "ladder/ExpGraph.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

bool ZelPLCLadder::convertToInstructionList()
{
    for (LadNetworkNode *net : std::as_const(m_networks))
        net->clearReverseTrees();
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        if (!net->buildExpression()) {
            const ExpGraphNode *out = net->graph->unreducedOutput;
            g_errorElem = out ? out->cell : nullptr;
            return false;
        }
        // The tree is all the emission needs: the graph goes now, while its cells are still
        // in the cache, rather than in a second walk over every cell.
        net->releaseGraph();
    }
    // The records go straight into the program's list (no failure can come any more), which
    // keeps its room from the last compile.
    QVector<stOrderItem> &list = instructionList;
    const qsizetype expected = list.size() + 2 * m_networks.size();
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
