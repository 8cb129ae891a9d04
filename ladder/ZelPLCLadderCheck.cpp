// Rule check of a program before its conversion: the wiring of every network (connection to
// the rail, short circuits, INV/MEP/MEF placement, nested branches) and the program-wide
// pairing, reference and limit rules.

#include <QSet>

#include "common/InitialConfigurationFile.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/BoxCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderCanvas.h"
#include "ladder/LadderWorkspace.h"
#include "ladder/OperandSetup.h"
#include "ladder/LineHeadNode.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableData.h"
#include "settings/ModbusTableList.h"

// Set by whichever check step fails to the cell it reports; checkRules clears it first, and a run
// that passes can still leave the last cell checkShortCircuits compared.
GraphIOElemBase *g_errorElem = nullptr;
// checkProgramControl appends every motion-table cell it accepts, in program order; nothing in
// this file empties the list.
QList<GraphIOElemBase *> g_tableElems;

namespace {

// Instruction codes the rules name.
enum : int {
    // checkProgramControl treats each code from CODE_TON to CODE_TOF and from CHECK_CTU to
    // CHECK_CTUD as a range, so codes between those bounds count as timers or counters too.
    CODE_MEP = 57,
    CODE_MEF = 58,
    CODE_INV = 59,
    CODE_TON = 10051,
    CODE_TOF = 10053,
    CHECK_CTU = 10101,
    CHECK_CTUD = 10103,
    CODE_FOR = 10201,
    CODE_NEXT = 10202,
    CODE_JMP = 10203,
    CODE_LBL = 10204,
    CODE_CALL = 10205,
    CODE_CALLM = 10206,
    CODE_STL = 10208,
    CODE_STLE = 10209,
    CODE_ATCH = 10301,
    CODE_MBUS = 10400,
    CODE_BLOCK = 10532,
    CODE_HCNT = 10551,
    CODE_EHCNT = 10552
};

// Nesting of open FOR cells; the ninth FOR open at once fails with SYNTAX_LOOP_DEPTH.
constexpr int kMaxLoopDepth = 8;
// Counted over the whole program: the seventeenth LBL fails with SYNTAX_LABEL_COUNT.
constexpr int kMaxLabels = 16;
// A CALLM whose macro name is this never matches a function block, even one with that name.
const QString kUnknownMacro = QStringLiteral("????");

bool isEmptyCell(const GraphIOElemBase *c) { return c->elemType() == ELEM_NULL; }
bool isWire(const GraphIOElemBase *c) { return c->elemType() == ELEM_HLINE; }
bool isRowHead(const GraphIOElemBase *c) { return c->elemType() == ELEM_LINEHEAD; }
// Used by checkFirstRowShort and checkInvContacts.
bool isEdgeOrInv(int code) { return code == CODE_MEP || code == CODE_MEF || code == CODE_INV; }

// Row head of the row a cell stands in.
const LineHeadNode *rowOf(const GraphIOElemBase *cell)
{
    // Follows leftElem until a row head; yields null when the chain ends without one.
    while (cell && !isRowHead(cell))
        cell = cell->leftElem;
    return static_cast<const LineHeadNode *>(cell);
}

// CALL and ATCH operands must name a program open in a window, matched by canvas program number.
bool isProgramNumber(qint32 number)
{
    for (const OpenProgram &window : openPrograms()) {
        if (window.canvas->programNumber() == number)
            return true;
    }
    return false;
}

// Operand identity of timers and counters: kind and number.
struct OperandKey
{
    // Taken from the first operand: kind is its eRegType, number its nAddr; QList::contains
    // compares keys through operator==.
    qint32 kind;
    qint32 number;
    bool operator==(const OperandKey &o) const { return kind == o.kind && number == o.number; }
};

// Every row's last cell, networks and rows in order; fn returns a code, 0 to go on. A row
// without a last cell gives a parameter error; g_errorElem is then cleared when asked.
template <typename Fn>
int forEachLastCell(const QList<LadNetworkNode *> &networks, Fn fn, bool clearErrorOnMissing = false)
{
    for (LadNetworkNode *net : networks) {
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            // Returns at once, so the networks after this row are not visited; g_errorElem keeps
            // its value unless clearErrorOnMissing is set.
            if (!row->lastCell) {
                if (clearErrorOnMissing)
                    g_errorElem = nullptr;
                return SYNTAX_PARAMETER;
            }
            // The first non-zero code from fn ends the walk and is returned unchanged.
            if (const int code = fn(net, row->lastCell))
                return code;
        }
    }
    return SYNTAX_OK;
}

} // namespace

// ---- walks ----

GraphIOElemBase *ZelPLCLadder::leftSegmentStart(GraphIOElemBase *x)
{
    // Starts at x's left neighbour, never at x: the segment feeding x is sought to its left, up to
    // the row head (null).
    for (GraphIOElemBase *c = x ? x->leftElem : nullptr; c && !isRowHead(c); c = c->leftElem) {
        // An empty cell breaks the path, so x has no fed segment start in this row.
        if (isEmptyCell(c))
            return nullptr;
        // A cell a vertical line enters from above, or one in column 0, begins the segment; e.g. x
        // in column 3 with filled columns 2, 1, 0 and no vertical links gives the column 0 cell.
        if (c->upElem || c->column == 0)
            return c;
    }
    return nullptr;
}

int ZelPLCLadder::rightPathEnd(GraphIOElemBase *x)
{
    // 3 means open, 0 joins a vertical line coming down, 1 runs to the row end; x's own upElem is
    // not looked at.
    if (isEmptyCell(x))
        return 3;
    for (GraphIOElemBase *c = x->rightElem; c; c = c->rightElem) {
        if (c->upElem)
            return 0; // joins a vertical line
        if (isEmptyCell(c))
            return 3; // open
    }
    return 1; // runs out to the row end
}

bool ZelPLCLadder::isRightLinked(GraphIOElemBase *x)
{
    const GraphIOElemBase *r = x->rightElem;
    // False only when x holds something, its right neighbour is empty and no vertical line enters
    // that neighbour from above.
    return isEmptyCell(x) || !r || !isEmptyCell(r) || r->upElem;
}

// ---- connection to the rail ----

void ZelPLCLadder::markConnected(GraphIOElemBase *x, int bound)
{
    // Marks cells from x rightwards as reached from the rail, following each vertical line going
    // down; recursion depth grows with the branches of the network.
    for (GraphIOElemBase *c = x; c; c = c->rightElem) {
        // A cell a line enters from above belongs to the branch above, which marks it; an empty
        // cell ends the path.
        if (isEmptyCell(c) || c->upElem)
            return;
        // Walks down the vertical line leaving c, one lower cell d per pass.
        if (c->downElem) {
            for (GraphIOElemBase *d = c->downElem; d;) {
                if (GraphIOElemBase *s = leftSegmentStart(d)) {
                    const GraphIOElemBase *t = leftSegmentStart(c);
                    // A lower segment starting left of c's own segment start ends this whole call:
                    // c and the cells after it stay unmarked here.
                    if (t && s->column < t->column)
                        return;
                    s->checkMark = true;
                    // bound is d's column, so the lower segment's walk does not turn down again at
                    // or left of the line it came from.
                    markConnected(s->rightElem, d->column);
                }
                if (rightPathEnd(d) == 1) {
                    // The first call passes the first cell's column, so a lower row that runs to
                    // its end is only followed where d stands right of bound.
                    if (bound >= d->column)
                        break;
                    d->checkMark = true;
                    markConnected(d->rightElem, d->column);
                }
                // An open right side of d ends the walk down the line.
                if (!isRightLinked(d))
                    break;
                d = d->downElem;
                if (!d)
                    break;
                // The cell the line leaves from (the new d's upElem) is marked as part of the
                // line.
                d->upElem->checkMark = true;
            }
        }
        // c is marked only after its branches; an empty cell never gets here.
        c->checkMark = true;
    }
}

bool ZelPLCLadder::checkCellParameters(GraphIOElemBase *x)
{
    bool ok = true;
    // Every operand needs a register type; a cell with no operands passes this rule.
    for (const stGraphIOElemVar &op : std::as_const(x->elemVars)) {
        if (op.eRegType == REG_NONE)
            ok = false;
    }
    const int code = x->code();
    // The first operand must be the number of an open program, checked through isProgramNumber.
    if (ok && (code == CODE_CALL || code == CODE_ATCH))
        ok = !x->elemVars.isEmpty() && isProgramNumber(x->elemVars.first().nAddr);
    // The first operand must index importedGraphics: 0 up to its size minus one.
    if (ok && code == CODE_BLOCK)
        ok = !x->elemVars.isEmpty() && x->elemVars.first().nAddr >= 0
            && x->elemVars.first().nAddr < importedGraphics.size();
    if (!ok)
        g_errorElem = x;
    return ok;
}

int ZelPLCLadder::checkNetworkConnection(LadNetworkNode *network)
{
    // The first row must be filled from the rail to the output column; empty cells are never
    // marked.
    for (GraphIOElemBase *c = network->firstRow->firstCell; c; c = c->rightElem) {
        // Parameters are checked before the mark, so a cell failing both reports SYNTAX_PARAMETER.
        if (!checkCellParameters(c))
            return SYNTAX_PARAMETER;
        if (!c->checkMark) {
            g_errorElem = c;
            return SYNTAX_OPEN;
        }
    }
    for (LineHeadNode *row = network->firstRow->nextRow; row; row = row->nextRow) {
        for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
            if (!checkCellParameters(c))
                return SYNTAX_PARAMETER;
            // A line coming down into an empty cell that goes no further and has an empty left
            // neighbour leads nowhere.
            const bool danglingLine = isEmptyCell(c) && c->upElem && !c->downElem
                && c->leftElem && isEmptyCell(c->leftElem);
            if (danglingLine || (!isEmptyCell(c) && !c->checkMark)) {
                g_errorElem = c;
                return SYNTAX_OPEN;
            }
        }
    }
    // A pass clears any cell checkCellParameters or an earlier network left.
    g_errorElem = nullptr;
    return SYNTAX_OK;
}

// ---- short circuits ----

GraphIOElemBase *ZelPLCLadder::checkFirstRowShort(GraphIOElemBase *first)
{
    // A vertical line on the left rail joins nothing: it goes.
    if (GraphIOElemBase *lower = first->downElem) {
        // This changes the model: the link is dropped on both ends, and the lower end only when it
        // points back at first.
        first->downElem = nullptr;
        if (lower->upElem == first)
            lower->upElem = nullptr;
    }
    const LineHeadNode *row = rowOf(first);
    // Rows ending in NEXT, LBL, STL or STLE are never reported by this rule.
    const auto endsInControl = [row] {
        const int code = row && row->lastCell ? row->lastCell->code() : 0;
        return code == CODE_NEXT || code == CODE_LBL || code == CODE_STL || code == CODE_STLE;
    };
    GraphIOElemBase *c = first;
    for (;;) {
        // Wires reaching column 9 from the rail, with no branch, make the short reported at that
        // cell.
        if (c->column == 9)
            return endsInControl() ? nullptr : c;
        if (!isWire(c))
            break;
        // A branch leaving a wire reports the cell left of it; first lost its downward link above,
        // so this is never the first cell.
        if (c->downElem)
            return c->leftElem;
        c = c->rightElem;
        if (!c)
            return nullptr;
    }
    if (endsInControl())
        return nullptr;
    if (c->downElem)
        return c->leftElem;
    // An MEP, MEF or INV as the first non-wire cell off the rail is reported; any other cell
    // passes.
    return isEdgeOrInv(c->code()) ? c : nullptr;
}

int ZelPLCLadder::checkShortCircuits()
{
    // Each network is checked on its own; its first row's rule comes first and may clear a link at
    // the rail.
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        if (GraphIOElemBase *r = checkFirstRowShort(net->firstRow->firstCell)) {
            g_errorElem = r;
            return SYNTAX_SHORT;
        }
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            GraphIOElemBase *s = row->firstCell;
            while (s) {
                if (isEmptyCell(s)) {
                    s = s->rightElem;
                    continue;
                }
                // j is the next cell to the right that a vertical line enters from above; the
                // stretch s..j before it is one path.
                GraphIOElemBase *j = s->rightElem;
                while (j && !j->upElem)
                    j = j->rightElem;
                // Without such a line the rest of the row joins nothing above and is skipped.
                if (!j)
                    break; // next row
                // A path of only wires between s and the line shorts the two ends.
                bool onlyWires = true;
                for (GraphIOElemBase *c = s; c != j; c = c->rightElem)
                    onlyWires = onlyWires && isWire(c);
                if (onlyWires) {
                    g_errorElem = s;
                    return SYNTAX_SHORT;
                }
                GraphIOElemBase *upperStart;
                // A path from the rail is compared with the row above from its first cell; the
                // first row has nothing above.
                if (s->column == 0) {
                    if (!row->prevRow)
                        break; // next row
                    upperStart = row->prevRow->firstCell;
                } else {
                    // Otherwise the comparison starts where the line entering s comes from; none
                    // gives SYNTAX_SHORT.
                    upperStart = s->upElem;
                    if (!upperStart)
                        return SYNTAX_SHORT;
                }
                GraphIOElemBase *upperEnd = j->upElem;
                // The paths between the two vertical lines, going upwards: all of them only
                // wires is a short.
                bool allWires = true;
                // Climbs both lines one row at a time until either ends; allWires turns false at
                // the first non-wire cell on any upper path.
                while (upperStart && upperEnd) {
                    for (GraphIOElemBase *c = upperStart; c && c != upperEnd; c = c->rightElem) {
                        // An empty cell ends that upper path without clearing allWires.
                        if (isEmptyCell(c))
                            break;
                        if (!isWire(c)) {
                            allWires = false;
                            break;
                        }
                    }
                    // Left on the topmost compared start when the loop ends, which is the cell
                    // reported for a short.
                    g_errorElem = upperStart;
                    upperEnd = upperEnd->upElem;
                    // Column 0 starts climb to the first cell of the row above, as at the rail.
                    if (upperStart->column == 0) {
                        const LineHeadNode *r = rowOf(upperStart);
                        upperStart = r && r->prevRow ? r->prevRow->firstCell : nullptr;
                    } else {
                        upperStart = upperStart->upElem;
                    }
                }
                if (allWires)
                    return SYNTAX_SHORT;
                // The next path starts at the line j, so every stretch between two lines in the
                // row is checked.
                s = j;
            }
        }
    }
    return SYNTAX_OK;
}

int ZelPLCLadder::checkInvContacts()
{
    // Scans x and its left neighbours up to and including the first cell with a link that
    // ends the scan (or the row head); true when one of them is an ordinary cell that counts.
    const auto scanLeft = [](GraphIOElemBase *x, bool upEnds, bool emptyCounts) {
        // Includes x itself, but x is an edge or INV cell and never counts.
        for (GraphIOElemBase *c = x; c; c = c->leftElem) {
            if (isRowHead(c))
                return true; // the rail counts as a contact
            // Wires and other edge or INV cells never count; empty cells count only when
            // emptyCounts is set.
            const bool counts = !isEdgeOrInv(c->code()) && !isWire(c)
                && (emptyCounts || !isEmptyCell(c));
            if (counts)
                return true;
            // A line leaving downwards, or with upEnds one entering from above, ends the scan
            // without a contact.
            if (c->downElem || (upEnds && c->upElem))
                return false;
        }
        return false;
    };
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *x = row->firstCell; x; x = x->rightElem) {
                if (!isEdgeOrInv(x->code()))
                    continue;
                bool fault = false;
                // Output joins a line coming down: x needs a counting cell on its own segment,
                // empty cells not counting.
                if (rightPathEnd(x) == 0) {
                    fault = !scanLeft(x, true, false);
                } else {
                    // Otherwise the first cell to x's right with a line going down is sought.
                    GraphIOElemBase *v = x->rightElem;
                    while (v && !v->downElem)
                        v = v->rightElem;
                    bool fedBelow = false;
                    // The branch below is fed when any cell on that line has a non-empty left
                    // neighbour.
                    for (GraphIOElemBase *w = v ? v->downElem : nullptr; w && !fedBelow; w = w->downElem)
                        fedBelow = w->leftElem && !isEmptyCell(w->leftElem);
                    // Only then must x stand after a counting cell, empty ones and the rail
                    // included, stopping at lines going down.
                    fault = fedBelow && !scanLeft(x, false, true);
                }
                if (fault) {
                    g_errorElem = x;
                    return SYNTAX_SHORT;
                }
            }
        }
    }
    return SYNTAX_OK;
}

// ---- pairing and references ----

int ZelPLCLadder::checkLabelsAndSteps()
{
    // Only row output cells (lastCell) are looked at, over all networks in order.
    QSet<qint32> labels;
    QList<GraphIOElemBase *> jumps;
    GraphIOElemBase *openStep = nullptr;
    const int code = forEachLastCell(m_networks, [&](LadNetworkNode *, GraphIOElemBase *l) {
        switch (l->code()) {
        case CODE_LBL:
            // A label needs exactly one operand and a number no earlier LBL used.
            if (l->elemVars.size() != 1 || labels.contains(l->elemVars.first().nAddr)) {
                g_errorElem = l;
                return int(SYNTAX_PARAMETER);
            }
            labels.insert(l->elemVars.first().nAddr);
            break;
        // Jumps are checked after the walk, so a JMP may name an LBL that comes later.
        case CODE_JMP:
            jumps.append(l);
            break;
        // STL and STLE must alternate: a second STL before STLE, or STLE without an open STL,
        // fails at that cell.
        case CODE_STL:
            if (openStep) {
                g_errorElem = l;
                return int(SYNTAX_STEP_PAIRING);
            }
            openStep = l;
            break;
        case CODE_STLE:
            if (!openStep) {
                g_errorElem = l;
                return int(SYNTAX_STEP_PAIRING);
            }
            openStep = nullptr;
            break;
        default:
            break;
        }
        return int(SYNTAX_OK);
    });
    if (code)
        return code;
    // An STL still open after the last network is reported at that STL.
    if (openStep) {
        g_errorElem = openStep;
        return SYNTAX_STEP_PAIRING;
    }
    // A JMP fails without exactly one operand or when no LBL in the program has its number.
    for (GraphIOElemBase *j : std::as_const(jumps)) {
        if (j->elemVars.size() != 1 || !labels.contains(j->elemVars.first().nAddr)) {
            g_errorElem = j;
            return SYNTAX_PARAMETER;
        }
    }
    return SYNTAX_OK;
}

int ZelPLCLadder::checkModbusRefs()
{
    return forEachLastCell(m_networks, [](LadNetworkNode *, GraphIOElemBase *l) {
        if (l->code() != CODE_MBUS)
            return int(SYNTAX_OK);
        // The table name must be non-empty and match an entry of modbusTables, and the cell needs
        // at least three operands.
        const QString name = modbusTableNameOf(l);
        bool found = false;
        for (const ModbusTable &t : std::as_const(modbusTables))
            found = found || t.name == name;
        if (name.isEmpty() || modbusTables.isEmpty() || l->elemVars.size() < 3 || !found) {
            g_errorElem = l;
            return int(SYNTAX_PARAMETER);
        }
        return int(SYNTAX_OK);
    });
}

int ZelPLCLadder::checkMacroCallsAndModel()
{
    // Fills g_motionTypeList before the walk reads it.
    InitialConfigurationFile::initMotionTypeList();
    return forEachLastCell(m_networks, [](LadNetworkNode *, GraphIOElemBase *l) {
        if (l->code() == CODE_CALLM) {
            const QString name = macroNameOf(l);
            bool found = false;
            for (const FunctionBlockRecord &b : std::as_const(g_functionBlocks))
                found = found || (name != kUnknownMacro && b.name == name);
            if (name.isEmpty() || g_functionBlocks.isEmpty() || l->elemVars.size() < 3 || !found) {
                g_errorElem = l;
                return int(SYNTAX_PARAMETER);
            }
        }
        // Any output whose IL_OUTPUT code is in g_motionTypeList is refused, CALLM cells included.
        if (g_motionTypeList.contains(l->ilCode(IL_OUTPUT))) {
            g_errorElem = l;
            return int(SYNTAX_UNSUPPORTED);
        }
        return int(SYNTAX_OK);
    });
}

int ZelPLCLadder::checkProgramControl()
{
    // depth counts open FOR cells and labelCount every LBL; both are program-wide, while the two
    // flags below are per network.
    int depth = 0;
    int labelCount = 0;
    QList<OperandKey> timers, counters;
    GraphIOElemBase *lastForNext = nullptr;
    LadNetworkNode *network = nullptr;
    bool controlSeen = false, outputSeen = false;

    // A timer or counter number may be used once in the program.
    const auto useOnce = [](QList<OperandKey> &used, GraphIOElemBase *l, int fault) {
        // A cell with no operands fails without setting g_errorElem.
        if (l->elemVars.isEmpty())
            return fault;
        const OperandKey key{l->elemVars.first().eRegType, l->elemVars.first().nAddr};
        if (used.contains(key)) {
            g_errorElem = l;
            return fault;
        }
        used.append(key);
        return int(SYNTAX_OK);
    };
    const auto fail = [](GraphIOElemBase *l, int code) {
        g_errorElem = l;
        return code;
    };

    const int code = forEachLastCell(m_networks, [&](LadNetworkNode *net, GraphIOElemBase *l) {
        // forEachLastCell visits networks in order, so the flags reset exactly once per network.
        if (net != network) {
            network = net;
            controlSeen = outputSeen = false;
        }
        // After a FOR, STL or STLE, a later output from ELEM_OUTPUT_FIRST on in the same network
        // is refused.
        if (l->elemType() >= ELEM_OUTPUT_FIRST && controlSeen)
            return fail(l, SYNTAX_CONTROL_MIXED);
        const int c = l->code();
        // The control cell itself sets outputSeen below, so a second FOR, STL or STLE in one
        // network always gets SYNTAX_CONTROL_MIXED.
        if (c == CODE_FOR) {
            if (outputSeen)
                return fail(l, SYNTAX_CONTROL_MIXED);
            // E.g. eight FORs open and a ninth fails; lastForNext tracks the newest FOR or NEXT
            // for the final report.
            if (++depth > kMaxLoopDepth)
                return fail(l, SYNTAX_LOOP_DEPTH);
            controlSeen = true;
            lastForNext = l;
        } else if (c == CODE_NEXT) {
            if (depth == 0)
                return fail(l, SYNTAX_FOR_NEXT);
            --depth;
            lastForNext = l;
        } else if (c == CODE_LBL) {
            if (++labelCount > kMaxLabels)
                return fail(l, SYNTAX_LABEL_COUNT);
        } else if (c == CODE_STL || c == CODE_STLE) {
            if (outputSeen)
                return fail(l, SYNTAX_CONTROL_MIXED);
            controlSeen = true;
        } else if (c >= CODE_TON && c <= CODE_TOF) {
            // E.g. two TON cells whose first operand is the same register kind and number: the
            // second fails with SYNTAX_TIMER_REUSED.
            if (const int r = useOnce(timers, l, SYNTAX_TIMER_REUSED))
                return r;
        } else if ((c >= CHECK_CTU && c <= CHECK_CTUD) || c == CODE_HCNT || c == CODE_EHCNT) {
            if (const int r = useOnce(counters, l, SYNTAX_COUNTER_REUSED))
                return r;
        } else if (isMotionTableCode(c)) {
            // The table is named by the last operand and must be a key of pulseTableIdMap.
            if (l->elemVars.isEmpty() || !pulseTableIdMap.contains(l->elemVars.last().nAddr))
                return fail(l, SYNTAX_TABLE_MISSING);
            // Appended each time the check runs and reaches this cell.
            g_tableElems.append(l);
        }
        // Any non-empty output, control cells included, turns a later FOR, STL or STLE in this
        // network into a fault.
        if (!isEmptyCell(l))
            outputSeen = true;
        return int(SYNTAX_OK);
    }, true);
    if (code)
        return code;
    // Each FOR left without a NEXT: reported at the newest FOR or NEXT seen.
    if (depth != 0)
        return fail(lastForNext, SYNTAX_FOR_NEXT);
    return SYNTAX_OK;
}

int ZelPLCLadder::checkNestedBranches()
{
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
                // Only the lowest cell of a vertical line (no line below it) is examined.
                GraphIOElemBase *d = c->downElem;
                if (!d || d->downElem)
                    continue;
                // Walks left from that cell over filled cells to the first one with its own line
                // going down.
                for (GraphIOElemBase *p = d->leftElem; p && !isRowHead(p) && !isEmptyCell(p);
                     p = p->leftElem) {
                    if (!p->downElem)
                        continue;
                    // That line starts in this row, inside the branch above; every cell below it
                    // must be empty, else the first filled one is reported.
                    if (!p->upElem) {
                        // A branch that starts inside another one must not reach below it.
                        for (GraphIOElemBase *w = p->downElem; w; w = w->downElem) {
                            if (!isEmptyCell(w)) {
                                g_errorElem = w;
                                return SYNTAX_OPEN;
                            }
                        }
                    }
                    // Only the nearest such line to the left is considered.
                    break;
                }
            }
        }
    }
    return SYNTAX_OK;
}

// ---- the check ----

int ZelPLCLadder::checkRules()
{
    // A pointer left from an earlier check may name a cell deleted since.
    g_errorElem = nullptr;
    // Runs before any step, so every step sees networks without empty rows.
    for (LadNetworkNode *net : std::as_const(m_networks)) {
        // Changes the model: rows of empty cells without vertical links are deleted.
        removeEmptyRows(net);
        // Marks of every cell are reset here, so an earlier check's marks cannot pass an open
        // cell.
        bool empty = true;
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
                c->checkMark = false;
                empty = empty && isEmptyCell(c) && !c->downElem;
            }
        }
        // A network of only empty cells without lines going down skips the rail rules, but the
        // steps below still walk it.
        if (empty)
            continue;
        GraphIOElemBase *first = net->firstRow->firstCell;
        // The bound is the first cell's column, the starting point of the rail.
        markConnected(first, first->column);
        if (const int code = checkNetworkConnection(net))
            return code;
    }
    using Step = int (ZelPLCLadder::*)();
    // Fixed order; each step runs only when the connection rules and every earlier step passed.
    static const Step steps[] = {
        &ZelPLCLadder::checkShortCircuits,  &ZelPLCLadder::checkLabelsAndSteps,
        &ZelPLCLadder::checkInvContacts,    &ZelPLCLadder::checkModbusRefs,
        &ZelPLCLadder::checkMacroCallsAndModel, &ZelPLCLadder::checkProgramControl,
        &ZelPLCLadder::checkNestedBranches,
    };
    // The first non-zero code ends the check, with g_errorElem set by that step.
    for (Step step : steps) {
        if (const int code = (this->*step)())
            return code;
    }
    return SYNTAX_OK;
}
