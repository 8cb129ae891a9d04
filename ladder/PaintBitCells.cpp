// Painting of wires, empty cells, contacts, compare contacts and coils, the down link, the
// operand lines and comments every cell shares, and the row painter.

#include "common/CellMetrics.h"
#include "ladder/LadderCanvas.h"
#include "ladder/BitCells.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandText.h"
#include "ladder/PaintFigures.h"
#include "ladder/PaintServices.h"

#include <QPainter>

using namespace LadderPaint;

namespace {

// Opens a painter on the cell's canvas with the black pen of the cell figures.
bool openCellPainter(QPainter &p, LadderCanvas *canvas, bool antialias)
{
    // Fails without a canvas or when the painter cannot begin; callers then paint nothing.
    if (!canvas || !p.begin(canvas))
        return false;
    setupCellPainter(p, antialias);
    return true;
}

QString operandOrMissing(const stGraphIOElemVar &op)
{
    const QString t = operandText(op);
    return t.isEmpty() ? QStringLiteral("????") : t;
}

// Display lines of contacts and coils: the first operand when there are exactly two, then
// the last one.
QStringList bitCellLines(const QVector<stGraphIOElemVar> &operands)
{
    QStringList lines;
    if (operands.isEmpty())
        return lines;
    // Example: two operands give two lines, first then last; one or three operands give only the
    // last.
    if (operands.size() == 2)
        lines << operandOrMissing(operands.first());
    lines << operandOrMissing(operands.last());
    return lines;
}

// BitLogical::paint never fills the figure for these codes.
bool isEdgeOrInversion(int code) { return code == 57 || code == 58 || code == 59; }

} // namespace

void GraphIOElemBase::paintDownLink()
{
    // Only a cell with a cell below it draws the link down.
    if (!downElem)
        return;
    QPainter p;
    if (!openCellPainter(p, canvas, false))
        return;
    drawDownLink(p, currentMetrics(), posX, posY);
}

QString GraphIOElemBase::paramLine(const QString &label, const stGraphIOElemVar &operand) const
{
    // In monitor mode the label is left out; the operand and its value still show.
    const QString shownLabel = isMonitorMode() ? QString() : label;
    const QString t = operandText(operand);
    if (t.isEmpty())
        return shownLabel + QStringLiteral(" ????");
    // valueText adds the paired register of a 32-bit word and, in monitor mode, "=" and the value.
    return shownLabel + t + valueText(operand);
}

QString GraphIOElemBase::valueText(const stGraphIOElemVar &operand) const
{
    const qint32 kind = operand.eRegType;
    const bool wordArea = kind == REG_AI || kind == REG_AO || kind == REG_D || kind == REG_TV
                          || kind == REG_CV || kind == REG_V || kind == REG_Z;
    // CV200 and up are 32-bit counters by themselves and have no paired register.
    const bool pairedRegister = wordArea && operand.nWidth == 4
                                && !(kind == REG_CV && operand.nAddr > 199);
    if (!pairedRegister)
        return monitorValueText(operand);
    // The paired register has the same kind and index and the next number: D100 at width 4 shows
    // D100(D101).
    stGraphIOElemVar next = operand;
    next.nAddr = operand.nAddr + 1;
    return QStringLiteral("(%1)").arg(operandText(next)) + monitorValueText(operand);
}

void LineHeadNode::paint()
{
    // Cells paint left to right along the rightElem chain, starting at firstCell.
    for (GraphIOElemBase *cell = firstCell; cell; cell = cell->rightElem)
        cell->paint();
}

void HLineElem::paint()
{
    QPainter p;
    if (!openCellPainter(p, canvas, true))
        return;
    const CellMetrics m = currentMetrics();
    drawWire(p, m, posX, posY);
    // A wire draws its down link with the same painter.
    if (downElem)
        drawDownLink(p, m, posX, posY);
}

void NullElem::paint()
{
    // An empty cell draws only its down link, and nothing when it has none.
    if (!downElem)
        return;
    QPainter p;
    if (!openCellPainter(p, canvas, true))
        return;
    drawDownLink(p, currentMetrics(), posX, posY);
}

QStringList BitLogical::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    return bitCellLines(operands);
}

void BitLogical::paint()
{
    QPainter p;
    if (!openCellPainter(p, canvas, true))
        return;
    const CellMetrics m = currentMetrics();
    const QVector<stGraphIOElemVar> ops = operands();
    const int c = code();
    bool fill = false;
    // In monitor mode the fill shows the first operand's bit.
    if (!isEdgeOrInversion(c) && isMonitorMode() && !ops.isEmpty()) {
        fill = operandBitValue(ops.first());
        if (c == 53 || c == 54)
            fill = !fill;   // normally closed contacts conduct while the bit is off
    }
    drawContactFigure(p, m, posX, posY, c, fill);
    if (downElem)
        drawDownLink(p, m, posX, posY);
    drawOperandLines(p, m, posX, posY, paramTexts(ops), contactLineLayout(m), g_qfontVariableFont,
                     g_qclrElemVarClr);
    // The painter ends before paintComments opens its own on the same canvas, since a paint device
    // can have only one active painter.
    p.end();
    paintComments(posX, posY, ops);
}

QStringList BitLogicalCoilOutput::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    return bitCellLines(operands);
}

void BitLogicalCoilOutput::paint()
{
    const QVector<stGraphIOElemVar> ops = operands();
    const int c = code();
    // These codes take the box path and draw no coil figure.
    if (c == 9657 || c == 9658) {
        // ALT and ALTP are drawn as a function box.
        if (ops.isEmpty())
            return;
        paintBox(title, paramTexts(ops));
        paintComments(posX, posY, ops);
        return;
    }

    QPainter p;
    if (!openCellPainter(p, canvas, true))
        return;
    const CellMetrics m = currentMetrics();
    // In monitor mode the fill follows the first operand's bit.
    const bool fill = isMonitorMode() && !ops.isEmpty() && operandBitValue(ops.first());
    drawCoilFigure(p, m, posX, posY, c, fill);
    drawOperandLines(p, m, posX, posY, paramTexts(ops), coilLineLayout(m), g_qfontVariableFont,
                     g_qclrElemVarClr);
    // The cell pen and antialiasing are set again after the operand lines are drawn, before the
    // down link.
    setupCellPainter(p, true);
    if (downElem)
        drawDownLink(p, m, posX, posY);
    p.end();
    paintComments(posX, posY, ops);
}

QStringList CompareElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // A compare shows lines only with exactly two operands.
    if (operands.size() != 2)
        return {};
    return {paramLine(QString(), operands.at(0)), paramLine(QString(), operands.at(1))};
}

void CompareElem::paint()
{
    // The title keeps the mnemonic of the current code and operator ("W=", "D<=", ...).
    const int key = int(quint32(code() & 0xFFFF) | (quint32(compareMode) << 16));
    title = instructionNameOf(key);

    QPainter p;
    if (!openCellPainter(p, canvas, true))
        return;
    const QVector<stGraphIOElemVar> ops = operands();
    // With fewer than two operands only the title is updated; the painter closes on return with
    // nothing drawn.
    if (ops.size() < 2)
        return;
    const CellMetrics m = currentMetrics();
    // The fill is the result of comparing the two value texts: constants give their own value,
    // other operands their monitored bytes.
    const bool fill = isMonitorMode()
                      && compareHolds(code(), compareMode, operandValueText(ops.at(0)),
                                      operandValueText(ops.at(1)));
    drawCompareFigure(p, m, posX, posY, title, fill);
    p.setFont(g_qfontVariableFont);
    if (downElem)
        drawDownLink(p, m, posX, posY);
    const QStringList lines = paramTexts(ops);
    // Lines are drawn only when paramTexts returned both of them.
    if (lines.size() == 2)
        drawOperandLines(p, m, posX, posY, lines, compareLineLayout(m), g_qfontVariableFont,
                         g_qclrElemVarClr);
    p.end();
    paintComments(posX, posY, ops);
}
