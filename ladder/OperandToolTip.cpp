#include "ladder/OperandToolTip.h"

#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "ladder/PaintFit.h"
#include "ladder/PaintLabels.h"
#include "tools/ElemCommentTable.h"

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

// The label of each operand: the operand dialog's, or else the one its line on the canvas
// starts with when the cell has a line per operand.
QStringList operandLabels(GraphIOElemBase *cell, const QVector<stGraphIOElemVar> &operands)
{
    QStringList labels;
    QString unusedTitle;
    paramLabels(labels, unusedTitle, cell->code(), LabelUse::Dialog);
    const QStringList lines = cell->paramTexts(operands);
    for (int i = 0; i < operands.size(); ++i) {
        if (i < labels.size() && !labels.at(i).isEmpty())
            continue;
        const QString fromLine = lines.size() == operands.size()
            ? LadderPaint::splitBoxLine(lines.at(i)).label.trimmed() : QString();
        if (i < labels.size())
            labels[i] = fromLine;
        else
            labels << fromLine;
    }
    return labels;
}

} // namespace

QString operandToolTip(GraphIOElemBase *cell)
{
    const QVector<stGraphIOElemVar> operands = cell ? cell->operands() : QVector<stGraphIOElemVar>();
    if (operands.isEmpty())
        return QString();
    const QStringList labels = operandLabels(cell, operands);
    QStringList out;
    for (int i = 0; i < operands.size(); ++i) {
        const QString text = operandText(operands.at(i));
        QString line = labels.at(i).isEmpty() ? QString() : labels.at(i) + QLatin1Char(' ');
        line += text.isEmpty() ? QStringLiteral("????") : text;
        const QString comment = operandComment(operands.at(i));
        if (!comment.isEmpty())
            line += QStringLiteral("  ") + comment;
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}
