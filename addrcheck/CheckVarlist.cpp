// The operand check of one instruction: every operand's kind against the instruction's rules,
// then, when every kind is admitted, the range of each constant.

#include "addrcheck/AddrCheckExports.h"
#include "addrcheck/OperandRules.h"
#include "addrcheck/RangeChecks.h"
#include "addrcheck/RegisterMap.h"

#include <QObject>

namespace {

constexpr quint32 kTestCode = 10207;  // TEST is not checked at all
constexpr quint32 kAtchCode = 10301;  // ATCH: operand 0 is never range-checked

QString specialTest(SpecialTest test, const stGraphIOElemVar &op)
{
    const bool counter = op.eRegType == REG_CV;
    const bool constant = op.eRegType == REG_K;
    switch (test) {
    case SpecialTest::Counter235Up:
        return counter && op.nAddr >= 235 ? QString() : QStringLiteral("CV235-CV255");
    case SpecialTest::Counter235To246:
        return counter && op.nAddr >= 235 && op.nAddr <= 246 ? QString()
                                                             : QStringLiteral("CV235-CV246");
    case SpecialTest::ConstantUpTo4:
        return constant && op.nAddr >= 0 && op.nAddr <= 4 ? QString()
                                                          : QObject::tr("K0-K%1").arg(4);
    case SpecialTest::ConstantUpTo3:
        return constant && op.nAddr >= 0 && op.nAddr <= 3 ? QString()
                                                          : QObject::tr("K0-K%1").arg(3);
    case SpecialTest::None:
        break;
    }
    return QString();
}

// Positions a rule names in a list of n operands. A position the list does not hold is left
// out: a short list is never read past its end.
QVector<int> rulePositions(const OperandRule &rule, int n)
{
    QVector<int> positions;
    switch (rule.positions) {
    case RulePositions::At:
        if (rule.position < n)
            positions << rule.position;
        break;
    case RulePositions::Every:
        for (int i = 0; i < n; ++i)
            positions << i;
        break;
    case RulePositions::AllButLast:
        for (int i = 0; i < n - 1; ++i)
            positions << i;
        break;
    case RulePositions::Last:
        positions << n - 1;
        break;
    }
    return positions;
}

} // namespace

qint32 CheckVarlist(QVector<stGraphIOElemVar> *operands, quint32 code, QString *message)
{
    initRegMap();
    if (!operands || operands->isEmpty())
        return 10;
    const quint32 low = code & 0xFFFF;
    if (!isCheckedFamily(low / 50) || low == kTestCode)
        return -1;

    QString scratch;
    QString &msg = message ? *message : scratch;
    const QVector<stGraphIOElemVar> &ops = *operands;
    const int n = ops.size();

    // Kind stage: the last refused position is reported.
    int refused = -1;
    for (const OperandRule &rule : operandRules(low)) {
        for (int pos : rulePositions(rule, n)) {
            const QString text = rule.special == SpecialTest::None
                                     ? checkReg(ops.at(pos), rule.list, rule.width)
                                     : specialTest(rule.special, ops.at(pos));
            if (!text.isEmpty()) {
                msg = text;
                refused = pos;
            }
        }
    }
    if (refused >= 0)
        return refused;

    // Constant stage.
    if (low >= 200 && low <= 249)
        return -1;
    for (int i = low == kAtchCode ? 1 : 0; i < n; ++i) {
        const stGraphIOElemVar &op = ops.at(i);
        if ((op.eRegType == REG_K || op.eRegType == REG_H) && !CheckHKRange(low, msg, op))
            refused = i;
    }
    return refused;
}
