/*
 * Turns instruction lists into the bracketed text form and back. instructionText names a record by
 * the opcode map's mnemonic, or by '#' and the number when there is none, and appends its operands
 * joined by bare commas. instructionListText joins records with ", " and writes network markers as
 * brackets. parseInstructionList splits such text at brackets and at ", ", and parseRecord reads
 * each record with g_mapOpcode and the bound g_pStrToAddr.
 */
#include "support/InstructionText.h"

#include <QStringList>

#include "common/AddrCheckBinder.h"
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
            // A space parts one network's ']' from the next '[', giving "] [".
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QLatin1Char('[');
            first = true;
        } else if (item.opcode == quint32(OPCODE_NETWORK_END)) {
            text += QLatin1Char(']');
            first = false;
        } else {
            // A record right after a ']' follows a single space; elsewhere it follows ", ".
            if (!first)
                text += text.endsWith(QLatin1Char(']')) ? QStringLiteral(" ") : QStringLiteral(", ");
            text += instructionText(item);
            first = false;
        }
    }
    return text;
}

namespace {

bool parseRecord(const QString &text, stOrderItem *item, QString *error)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString name = blank < 0 ? text : text.left(blank);
    bool numbered = false;
    // "#244" gives its number directly; a '#' not followed by a number falls through to the
    // mnemonic lookup and fails there.
    if (name.startsWith(QLatin1Char('#')))
        item->opcode = name.mid(1).toUInt(&numbered);
    if (!numbered) {
        const int op = g_mapOpcode.value(name, -1);
        if (op < 0) {
            if (error)
                *error = QStringLiteral("unknown mnemonic \"%1\"").arg(name);
            return false;
        }
        item->opcode = quint32(op);
    }
    if (blank < 0)
        return true;
    // Operands are split on bare commas, as instructionText joins them.
    for (QString operand : text.mid(blank + 1).split(QLatin1Char(','))) {
        stGraphIOElemVar op;
        // An unbound address function counts as a refusal.
        if (!g_pStrToAddr || !g_pStrToAddr(&op, &operand, false)) {
            if (error)
                *error = QStringLiteral("operand \"%1\" of \"%2\"").arg(operand, text);
            return false;
        }
        item->operands.append(op);
    }
    return true;
}

} // namespace

bool parseInstructionList(const QString &text, QVector<stOrderItem> *list, QString *error)
{
    list->clear();
    QString record;
    bool ok = true;
    const auto flush = [&] {
        record = record.trimmed();
        // Once a record fails, later records are no longer parsed, though markers are still
        // appended.
        if (!record.isEmpty() && ok) {
            stOrderItem item;
            ok = parseRecord(record, &item, error);
            list->append(item);
        }
        record.clear();
    };
    const auto marker = [&](int code) {
        flush();
        stOrderItem item;
        item.opcode = quint32(code);
        list->append(item);
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('['))
            marker(OPCODE_NETWORK_START);
        else if (c == QLatin1Char(']'))
            marker(OPCODE_NETWORK_END);
        else if (c == QLatin1Char(',') && text.mid(i + 1, 1) == QLatin1String(" "))
            flush(), ++i;
        else
            record += c;
    }
    flush();
    return ok;
}

} // namespace ladder_test
