// Painting of function boxes: the paint of each box class, the box frames and the parameter
// texts of the boxes, and the operand comments below a cell.

#include "common/CellMetrics.h"
#include "ladder/LadderCanvas.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/LadderGlobals.h"
#include "ladder/OperandText.h"
#include "ladder/OperandToolTip.h"
#include "ladder/OperandUses.h"
#include "ladder/PaintBoxFrames.h"
#include "ladder/PaintFigures.h"
#include "ladder/PaintLabels.h"
#include "ladder/PaintServices.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

using namespace LadderPaint;

namespace {

// A text wrapped anywhere in room: as it is where it fits, else its longest start that fits
// with "…" after it.
QString commentInRoom(const QString &text, const QFont &font, const QRect &room)
{
    const QFontMetrics fm(font);
    const auto fits = [&](const QString &t) {
        return fm.boundingRect(room, Qt::TextWrapAnywhere, t).height() <= room.height();
    };
    if (fits(text))
        return text;
    const QChar ellipsis(0x2026);
    int low = 0, high = int(text.size());   // text.left(low) + "…" fits; left(high) does not
    // Binary search on the length: each step halves the gap between a length that fits and one
    // that does not. A 200-character text needs about 8 measurements, and if not even "…" alone
    // fits, low stays 0 and only "…" is returned.
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (fits(text.left(mid) + ellipsis) ? low : high) = mid;
    }
    return text.left(low) + ellipsis;
}

bool openBoxPainter(QPainter &p, LadderCanvas *canvas)
{
    return canvas && p.begin(canvas);
}

// Paint of a box: its lines through the class's parameter texts, its frame, its comments.
// Boxes that need operands draw nothing at all without them.
void paintBoxCell(GraphIOElemBase *cell, bool needsOperands)
{
    const QVector<stGraphIOElemVar> ops = cell->operands();
    if (needsOperands && ops.isEmpty())
        return;
    // The lines come from the class's own paramTexts, so each box kind supplies its labels.
    cell->paintBox(cell->title, cell->paramTexts(ops));
    cell->paintComments(cell->posX, cell->posY, ops);
}

void paintBoxFrame(GraphIOElemBase *cell, BoxFrame frame, const QStringList &lines)
{
    // The down link is painted first, with its own painter, which has ended before the frame's
    // painter begins.
    cell->paintDownLink();
    const QString name = instructionNameOf(cell->code());
    QPainter p;
    if (!openBoxPainter(p, cell->canvas))
        return;
    drawBoxFrame(p, frame, currentMetrics(), cell->posX, cell->posY, name, lines,
                 g_qfontVariableFont, g_qclrElemVarClr);
}

// Timer and counter value line: prefix and the operand text without its two-letter kind.
QString currentValueLine(const QString &prefix, const stGraphIOElemVar &op)
{
    const QString t = operandText(op);
    if (t.isEmpty())
        return QStringLiteral("????");
    if (t.size() > 2)
        return prefix + t.mid(2) + monitorValueText(op);
    return QString();
}

} // namespace

// ---- operand comments ----

void GraphIOElemBase::paintComments(int x, int y, const QVector<stGraphIOElemVar> &operands)
{
    // Nothing is painted when comment display is off or there are no operands.
    if (!isCommentDisplay() || operands.isEmpty())
        return;
    QPainter p;
    if (!openBoxPainter(p, canvas))
        return;
    // Example: with a cell width of 100 and a draw width of 300, comments start at x+2 and y+100
    // and are 294 wide. Each comment has two comment-font lines of height.
    const int left = x + roundHalfUp(0.02 * g_cellWidth);
    int top = y + g_cellWidth;
    const int lineHeight = 2 * fontHeight(g_qfontCommentFont);
    const int width = roundHalfUp(0.98 * drawWidth());
    p.setPen(g_qclrElemCommentClr);
    p.setFont(g_qfontCommentFont);
    for (const stGraphIOElemVar &op : operands) {
        const QString comment = operandComment(op);
        // An operand without a comment takes no room; the next comment moves up.
        if (comment.isEmpty())
            continue;
        // A comment longer than its two lines ends in "…"; hovering the cell shows it whole.
        const QRect room(left, top, width, lineHeight);
        p.drawText(room, Qt::TextWrapAnywhere,
                   commentInRoom(operandText(op) + QStringLiteral(": ") + comment,
                                 g_qfontCommentFont, room));
        // Each comment shown moves the next one down by its two-line height.
        top += lineHeight;
    }
}

// ---- frames ----

// Every frame draws the cell's down link first and shows the instruction name of the cell's
// code in place of the title handed in.
void GraphIOElemBase::paintBox(QString, QStringList lines)
{
    paintBoxFrame(this, BoxFrame::Generic, lines);
}

void PIDElem::paintBox(QString, QStringList lines) { paintBoxFrame(this, BoxFrame::Pid, lines); }

void FREEDOMElem::paintBox(QString, QStringList lines)
{
    paintBoxFrame(this, BoxFrame::FreePort, lines);
}

void RTCElem::paintBox(QString, QStringList lines) { paintBoxFrame(this, BoxFrame::Clock, lines); }

void InterruptElem::paintBox(QString, QStringList lines)
{
    paintBoxFrame(this, BoxFrame::Interrupt, lines);
}

// ---- parameter texts ----

QStringList GraphIOElemBase::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    QStringList lines;
    if (operands.isEmpty())
        return lines;
    QStringList labels;
    QString unusedTitle;
    paramLabels(labels, unusedTitle, code(), LabelUse::Canvas);
    // Lines stop at the shorter of operands and labels, so operands beyond the labels are not
    // shown.
    for (int i = 0; i < operands.size() && i < labels.size(); ++i)
        lines << paramLine(labels.at(i), operands.at(i));
    return lines;
}

QStringList HCOUNT::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    const int n = int(operands.size());
    // Each code needs a minimum operand count; with fewer operands, or any other code, the box
    // shows no lines.
    switch (code()) {
    case 10551:
        if (n >= 2)
            return {paramLine(QString(), operands[0]), paramLine(QStringLiteral("SV:"), operands[1])};
        break;
    case 10552:
        if (n >= 4)
            return {paramLine(QString(), operands[0]), paramLine(QStringLiteral("S1:"), operands[1]),
                    paramLine(QStringLiteral("S2:"), operands[2]),
                    paramLine(QStringLiteral("SV:"), operands[3])};
        break;
    case 10553:
        if (n >= 2)
            return {paramLine(QString(), operands[0]),
                    paramLine(QStringLiteral("Nodes:"), operands[1])};
        break;
    default:
        break;
    }
    return {};
}

QStringList PIDElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // PID needs five operands; a sixth adds an SV line.
    if (operands.size() < 5)
        return {};
    QStringList lines{paramLine(QStringLiteral("LOOP:"), operands[0]),
                      paramLine(QStringLiteral("AUTO:"), operands[1]),
                      paramLine(QStringLiteral("TEMP:"), operands[2]),
                      paramLine(QStringLiteral("IN:"), operands[3]),
                      paramLine(QStringLiteral("OUT:"), operands[4])};
    if (operands.size() >= 6)
        lines << paramLine(QStringLiteral("SV:"), operands[5]);
    return lines;
}

QStringList FREEDOMElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    if (operands.size() < 3)
        return {};
    return {paramLine(QStringLiteral("COM_ID:"), operands[0]),
            paramLine(QStringLiteral("Addr:"), operands[1]),
            paramLine(QStringLiteral("Len:"), operands[2])};
}

QStringList MBUSElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // WR always reads the last operand; the operands between COM_ID and WR show only through the
    // table name.
    if (operands.size() < 3)
        return {};
    // The table label stays in monitor mode; the name comes from the box's own operands.
    return {paramLine(QStringLiteral("COM_ID:"), operands[0]),
            QStringLiteral("Table:") + modbusTableNameOf(this),
            paramLine(QStringLiteral("WR:"), operands.last())};
}

QStringList RTCElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // Only the last operand is shown.
    if (operands.isEmpty())
        return {};
    return {paramLine(QStringLiteral("T:"), operands.last())};
}

QStringList InterruptElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    QStringList lines;
    if (operands.isEmpty())
        return lines;
    // The program line needs at least two operands; the first operand's number is looked up as an
    // interrupt program.
    if (operands.size() >= 2) {
        bool found = false;
        const QString name = programNameOf(operands[0].nAddr, true, &found);
        lines << (found ? QStringLiteral("INT:") + name : QStringLiteral("INT:????"));
    }
    // EVNT reads the last operand, so with a single operand that operand is the event.
    lines << paramLine(QStringLiteral("EVNT:"), operands.last());
    return lines;
}

QStringList PULOUT::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // Codes other than 10532 use the common labelled lines.
    if (code() != 10532)
        return GraphIOElemBase::paramTexts(operands);
    QStringList lines;
    if (operands.isEmpty())
        return lines;
    // The first operand's number picks the imported graphic whose name is shown.
    lines << QCoreApplication::translate("QElemEditDlg", "图形名称:", "canvas") + graphicNameOf(operands[0].nAddr);
    if (operands.size() >= 2)
        lines << paramLine(QStringLiteral("S:"), operands[1]);
    return lines;
}

QStringList TimerElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // A timer shows lines only with exactly two operands: the timer and its set value.
    if (operands.size() != 2)
        return {};
    const stGraphIOElemVar &timer = operands[0];
    const stGraphIOElemVar &setValue = operands[1];
    QStringList lines{currentValueLine(QStringLiteral("TV"), timer)};
    const QString s = operandText(setValue);
    // The "SV = " form is the one tipLabel turns into "SV:" for the tool tip.
    lines << (s.isEmpty() ? QStringLiteral("SV = ????")
                          : QStringLiteral("SV = ") + s + monitorValueText(setValue));
    if (timer.eRegType != REG_TV) {
        lines << QStringLiteral("????");
    } else {
        const QString base = timerTimeBase(timer.nAddr);
        if (!base.isEmpty())
            lines << base;
    }
    return lines;
}

QStringList CounterElem::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    if (operands.size() != 2)
        return {};
    // Unlike the timer, the counter's set value goes through valueText, so a 32-bit word set value
    // shows its paired register.
    const QString s = operandText(operands[1]);
    return {currentValueLine(QStringLiteral("CV"), operands[0]),
            s.isEmpty() ? QStringLiteral("SV:????")
                        : QStringLiteral("SV:") + s + valueText(operands[1])};
}

QStringList ASSIST::paramTexts(const QVector<stGraphIOElemVar> &operands)
{
    // Label i reads operand i with at(), so the label list must be no longer than the operand
    // list.
    const QStringList labels = assistBoxLabels(code(), int(operands.size()));
    QStringList lines;
    for (int i = 0; i < labels.size(); ++i)
        lines << paramLine(labels.at(i), operands.at(i));
    return lines;
}

// ---- box paints ----

void TransformElem::paint() { paintBoxCell(this, true); }
void LogicOperationInput::paint() { paintBoxCell(this, true); }
void MoveInput::paint() { paintBoxCell(this, true); }
void FloatingPointInput::paint() { paintBoxCell(this, true); }
void IntegerArithmeticInput::paint() { paintBoxCell(this, true); }
void TimerElem::paint() { paintBoxCell(this, true); }
void CounterElem::paint() { paintBoxCell(this, true); }
// The boxes from here on paint their frame even without operands; the ones above draw nothing
// without them.
void ShiftElem::paint() { paintBoxCell(this, false); }
void InterruptElem::paint() { paintBoxCell(this, false); }
void RTCElem::paint() { paintBoxCell(this, false); }
void MBUSElem::paint() { paintBoxCell(this, false); }
void PIDElem::paint() { paintBoxCell(this, false); }
void PULOUT::paint() { paintBoxCell(this, false); }
void HCOUNT::paint() { paintBoxCell(this, false); }
void ASSIST::paint() { paintBoxCell(this, false); }
void FREEDOMElem::paint() { paintBoxCell(this, false); }

// Program-control boxes build their lines by code; the common parameter texts are not used.
QStringList PrgCtrlElem::paramTexts(const QVector<stGraphIOElemVar> &ops)
{
    const int n = int(ops.size());
    QStringList lines;
    // labelled adds a line only when operand i exists; a missing operand drops its line.
    const auto labelled = [&](const char *label, int i) {
        if (i < n)
            lines << paramLine(QString::fromLatin1(label), ops[i]);
    };
    switch (code()) {
    case 10201: labelled("CNT:", 0); break;
    case 10203: labelled("LBL:", 0); break;
    case 10204: labelled("L:", 0); break;
    case 10205: {
        bool found = false;
        const QString name = n > 0 ? programNameOf(ops[0].nAddr, false, &found) : QString();
        lines << (found ? name : QStringLiteral("????"));
        break;
    }
    case 10206:
        // The macro name comes from the box itself; the inputs come from operands 1 and 2.
        lines << QStringLiteral("CALL:") + macroNameOf(this);
        labelled("IN1:", 1);
        labelled("IN2:", 2);
        break;
    case 10207:
        labelled("ID:", 0);
        labelled("N:", 1);
        labelled("TIME:", 2);
        break;
    case 10208: labelled("L:", 0); break;
    case 10210: labelled("S:", 0); break;
    default: break;   // NEXT, STLE: frame only
    }
    return lines;
}

void PrgCtrlElem::paint()
{
    // Program-control boxes paint even without operands: codes with no lines get the frame alone.
    const QVector<stGraphIOElemVar> ops = operands();
    paintBox(title, paramTexts(ops));
    paintComments(posX, posY, ops);
}
