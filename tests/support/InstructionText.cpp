#include "support/InstructionText.h"

#include <QStringList>

#include "common/OpcodeMap.h"
#include "ladder/OperandText.h"

namespace ladder_test {

QString instructionText(const stOrderItem &item)
{
    QString text = mnemonicFromOpcode(int(item.opcode));
    if (text.isEmpty())
        text = QStringLiteral("#%1").arg(item.opcode);
    QStringList ops;
    for (const stGraphIOElemVar &op : item.operands)
        ops << operandText(op);
    if (!ops.isEmpty())
        text += QLatin1Char(' ') + ops.join(QLatin1Char(','));
    return text;
}

QString instructionListText(const QVector<stOrderItem> &list)
{
    QString text;
    bool first = true; // next record opens a group or follows a separator
    for (const stOrderItem &item : list) {
        if (item.opcode == quint32(OPCODE_NETWORK_START)) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QLatin1Char('[');
            first = true;
        } else if (item.opcode == quint32(OPCODE_NETWORK_END)) {
            text += QLatin1Char(']');
            first = false;
        } else {
            if (!first)
                text += text.endsWith(QLatin1Char(']')) ? QStringLiteral(" ") : QStringLiteral(", ");
            text += instructionText(item);
            first = false;
        }
    }
    return text;
}

} // namespace ladder_test
