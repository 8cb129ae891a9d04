#include "ladder/LadderCompile.h"

#include "ladder/CodeImageBuilder.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"

LadderCompileResult compileLadders(const QVector<ZelPLCLadder *> &programs,
                                   const LadderRuleCheck &check)
{
    LadderCompileResult result;
    g_tableElems.clear();
    for (int i = 0; i < programs.size(); ++i) {
        ZelPLCLadder *p = programs.at(i);
        if (!p)
            continue;
        result.code = check ? check(p, i) : p->checkRules();
        if (result.code == SYNTAX_OK && !p->convertToInstructionList())
            result.code = SYNTAX_OPEN;
        if (result.code != SYNTAX_OK) {
            result.failedIndex = i;
            return result;
        }
        result.converted.append(p);
    }
    // The table ids are read before anything may replace the cells that named them.
    for (const GraphIOElemBase *cell : std::as_const(g_tableElems)) {
        if (!cell->elemVars.isEmpty())
            result.tableIds.insert(cell->elemVars.last().nAddr);
    }
    // The drawing after a compile is the canonical layout of the compiled list (monitoring
    // keeps the cells whose values it shows).
    if (!isMonitorMode()) {
        for (ZelPLCLadder *p : std::as_const(result.converted))
            p->rebuildFromInstructionList();
    }
    QVector<ZelPLCLadder *> sorted = result.converted;
    buildCodeImage(sorted, &g_codeImage);
    return result;
}
