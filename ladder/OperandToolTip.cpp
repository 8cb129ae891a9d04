#include "ladder/OperandToolTip.h"

#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/OperandText.h"
#include "ladder/PaintFit.h"
#include "ladder/PaintLabels.h"
#include "ladder/PaintServices.h"
#include "tools/ElemCommentTable.h"

#include <algorithm>
#include <utility>

QString operandComment(const stGraphIOElemVar &operand)
{
    if (operand.eRegType == REG_K || operand.eRegType == REG_H)
        return QString();
    for (const ElemCommentGroup &group : std::as_const(g_elemCommentTable)) {
        if (group.kind != operand.eRegType)
            continue;
        for (const ElemCommentEntry &row : group.rows)
            if (int(row.address) == operand.nAddr)
                return row.comment;
    }
    return QString();
}

namespace {

// One line of the tip: a line the canvas paints, split into its label and its text, and the
// operand it shows (-1: none).
struct TipLine
{
    QString label;
    QString text;
    int operand = -1;
};

// The lines the canvas paints for the cell as it paints them in edit mode: with their labels,
// which monitor mode leaves out, and without monitored values.
QStringList editModeLines(GraphIOElemBase *cell, const QVector<stGraphIOElemVar> &operands)
{
    const quint8 mode = g_editMode;
    g_editMode &= quint8(~EDITMODE_MONITOR);
    const QStringList lines = cell->paramTexts(operands);
    g_editMode = mode;
    return lines;
}

// "SV = " and " SV:" read "SV:" in a tip.
QString tipLabel(QString label)
{
    label = label.trimmed();
    if (label.endsWith(QLatin1Char('=')))
        label = label.chopped(1).trimmed() + QLatin1Char(':');
    return label;
}

// Whether text is the operand's text as a box line shows it: whole, or with the paired
// register of a 32-bit word after it; "????" for an operand without text.
bool showsOperand(const QString &text, const stGraphIOElemVar &operand)
{
    const QString own = operandText(operand);
    if (own.isEmpty())
        return text == QLatin1String("????");
    return text == own || text.startsWith(own + QLatin1Char('('));
}

QVector<TipLine> tipLines(GraphIOElemBase *cell, const QVector<stGraphIOElemVar> &operands)
{
    QVector<TipLine> lines;
    for (const QString &painted : editModeLines(cell, operands)) {
        const LadderPaint::BoxLine parts = LadderPaint::splitBoxLine(painted);
        TipLine line{tipLabel(parts.label), parts.data.trimmed()};
        if (line.label.isEmpty() && line.text.endsWith(QLatin1Char(':')))
            line.label = std::exchange(line.text, QString());   // a label with nothing after it
        if (!line.label.isEmpty() || !line.text.isEmpty())
            lines << line;
    }
    // Each line to the operand it shows, looked for from the one after the operand of the
    // line before.
    QVector<bool> shown(operands.size(), false);
    int next = 0;
    for (TipLine &line : lines) {
        for (int k = 0; k < operands.size() && line.operand < 0; ++k) {
            const int i = (next + k) % int(operands.size());
            if (!shown.at(i) && showsOperand(line.text, operands.at(i)))
                line.operand = i;
        }
        if (line.operand >= 0) {
            shown[line.operand] = true;
            next = line.operand + 1;
        }
    }
    // A line that shows a name in place of its operand (the called program or block, the
    // table, the interrupt program, the graphic) stands for the first operand no line shows.
    for (TipLine &line : lines) {
        if (line.operand >= 0)
            continue;
        const int i = int(shown.indexOf(false));
        if (i < 0)
            break;
        line.operand = i;
        shown[i] = true;
    }
    // Neither an operand nor a label: a note of the box (a timer's time base).
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const TipLine &l) { return l.operand < 0 && l.label.isEmpty(); }),
                lines.end());
    return lines;
}

} // namespace

QString operandToolTip(GraphIOElemBase *cell)
{
    const QVector<stGraphIOElemVar> operands = cell ? cell->operands() : QVector<stGraphIOElemVar>();
    if (operands.isEmpty())
        return QString();
    // An operand the canvas shows without a label is named by the label table, in the short
    // form the canvas takes, or else by the instruction's mnemonic (a coil's symbol names
    // nothing: a contact's or coil's one operand stays as the canvas shows it).
    QStringList tableLabels;
    QString unusedTitle;
    paramLabels(tableLabels, unusedTitle, cell->code(), LabelUse::Canvas);
    const QString mnemonic = cell->elemType() >= ELEM_COIL ? LadderPaint::instructionNameOf(cell->code())
                                                           : QString();
    QStringList out;
    for (const TipLine &line : tipLines(cell, operands)) {
        QString label = line.label;
        if (label.isEmpty())
            label = tipLabel(tableLabels.value(line.operand));
        if (label.isEmpty() && !mnemonic.isEmpty() && mnemonic.at(0).isLetter())
            label = mnemonic + QLatin1Char(':');
        QString text = label.isEmpty() ? line.text : label + QLatin1Char(' ') + line.text;
        const QString comment = line.operand >= 0 ? operandComment(operands.at(line.operand)) : QString();
        if (!comment.isEmpty())
            text += QStringLiteral("  ") + comment;
        out << text.trimmed();
    }
    return out.join(QLatin1Char('\n'));
}
