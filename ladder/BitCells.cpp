/*
 * Builds each bit cell's operand layout from its ladder code in the constructor, and copies cells
 * by clone. Every clone goes through the constructor, which rebuilds the layout for the code;
 * setOperands(elemVars) then replaces it with the source's operands, and the flag argument is
 * always false in a clone. Contacts and compare contacts pass the position on to pick their
 * instruction-list opcode, while coils ignore it.
 */
#include "ladder/BitCells.h"

#include "ladder/OpcodeTable.h"
#include "ladder/OperandLayout.h"

// ---- contact ----

BitLogical::BitLogical(const QString &name, int x, int y, LadderCanvas *canvas, int code, bool flag)
    : GraphIOElemBase(name, x, y, canvas, code, flag)
{
    // MEP, MEF and INV act on the result so far and take no operand.
    if (code == 57 || code == 58 || code == 59)
        setOperands({});
    else
        setOperands(makeOperands({{1}}));
    title = name;
}

BitLogical::~BitLogical() = default;

int BitLogical::ilCode(int position) const { return contactOpcodeOf(code(), position); }

GraphIOElemBase *BitLogical::clone() const
{
    auto *c = new BitLogical(name, posX, posY, canvas, code(), false);
    c->setOperands(elemVars);
    return c;
}

// ---- wire and empty cell ----

HLineElem::HLineElem(const QString &name, int x, int y, LadderCanvas *canvas)
    : GraphIOElemBase(name, x, y, canvas, 0, false)
{
}

HLineElem::~HLineElem() = default;

// Wires and empty cells set no operands in their constructors, so a clone holds only what the
// source's elemVars carry.
GraphIOElemBase *HLineElem::clone() const
{
    auto *c = new HLineElem(name, posX, posY, canvas);
    c->setOperands(elemVars);
    return c;
}

NullElem::NullElem(const QString &name, int x, int y, LadderCanvas *canvas)
    : GraphIOElemBase(name, x, y, canvas, 0, false)
{
}

NullElem::~NullElem() = default;

GraphIOElemBase *NullElem::clone() const
{
    auto *c = new NullElem(name, posX, posY, canvas);
    c->setOperands(elemVars);
    return c;
}

// ---- compare contact ----

CompareElem::CompareElem(const QString &name, int x, int y, LadderCanvas *canvas, int code,
                         int compareMode, bool flag)
    : GraphIOElemBase(name, x, y, canvas, code, flag), compareMode(compareMode)
{
    // Codes 202 and 203 get 4 in both operands, while 201 and any other code get 2, matching the
    // double word and float kinds named on the class.
    const quint32 w = (code == 202 || code == 203) ? 4 : 2;
    setOperands(makeOperands({{w}, {w}}));
    title = name;
}

CompareElem::~CompareElem() = default;

int CompareElem::ilCode(int position) const
{
    // compareMode is passed along with the code, so the opcode can depend on the operator, not
    // only on the code.
    return compareOpcodeOf(code(), compareMode, position);
}

GraphIOElemBase *CompareElem::clone() const
{
    auto *c = new CompareElem(name, posX, posY, canvas, code(), compareMode, false);
    c->setOperands(elemVars);
    c->compareMode = compareMode;
    return c;
}

// ---- coil ----

BitLogicalCoilOutput::BitLogicalCoilOutput(const QString &name, int x, int y, LadderCanvas *canvas,
                                           int code, bool flag)
    : GraphIOElemBase(name, x, y, canvas, code, flag)
{
    // OUT, OUTIM, ALT, ALTP take the bit; the set and reset coils also a word count N.
    if (code == 9651 || code == 9652 || code == 9657 || code == 9658)
        setOperands(makeOperands({{1}}));
    else
        setOperands(makeOperands({{1}, {2}}));
    title = name;
}

BitLogicalCoilOutput::~BitLogicalCoilOutput() = default;

// Position is ignored, so a coil's opcode depends only on its code.
int BitLogicalCoilOutput::ilCode(int) const { return outputOpcodeOf(ELEM_COIL, code()); }

GraphIOElemBase *BitLogicalCoilOutput::clone() const
{
    auto *c = new BitLogicalCoilOutput(name, posX, posY, canvas, code(), false);
    c->setOperands(elemVars);
    return c;
}
