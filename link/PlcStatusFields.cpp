/*
 * Turns the three head entries of a monitor read into status-bar texts, and builds the write that
 * zeroes the error register. Before any bytes are read, each entry is checked for register kind,
 * address and byte count. A list that starts with other operands therefore leaves the previous
 * texts in place.
 */
#include "link/PlcStatusFields.h"

#include <QCoreApplication>

namespace {

bool isOperand(const stGraphIOElemVar &v, ePLCRegType kind, int number, int bytes)
{
    return v.eRegType == kind && v.nAddr == number && v.vecValue.size() >= bytes;
}

quint16 wordOf(const stGraphIOElemVar &v)
{
    // High byte first: the bytes {0x01, 0x2C} give 0x012C = 300. isOperand has already guaranteed
    // that two bytes exist.
    return quint16((v.vecValue.at(0) << 8) | v.vecValue.at(1));
}

} // namespace

QString scanTimeText(quint16 tenthsOfMs)
{
    if (tenthsOfMs == 0)
        return QStringLiteral("<0.1ms");
    // 300 tenths gives 30.0, shown as "30ms". 5 tenths gives "0.5ms". The 'g' format drops
    // trailing zeros.
    return QString::number(tenthsOfMs / 10.0, 'g', 6) + QStringLiteral("ms");
}

PlcStatusTexts plcStatusTexts(const QVector<stGraphIOElemVar> &values, const PlcStatusTexts &last,
                              const QMap<quint16, QString> &errorMessages)
{
    PlcStatusTexts texts = last;
    if (values.size() < 3)
        return texts;
    if (isOperand(values.at(0), REG_D, 8175, 2))
        texts.scanTime = scanTimeText(wordOf(values.at(0)));
    if (isOperand(values.at(1), REG_M, 8175, 1)) {
        const quint8 state = values.at(1).vecValue.at(0);
        if (state == 0)
            texts.runState = QStringLiteral("STOP");
        else if (state == 1)
            texts.runState = QStringLiteral("RUN");
    }
    if (isOperand(values.at(2), REG_D, 8176, 2)) {
        const quint16 code = wordOf(values.at(2));
        // A code missing from the map gets the translated fallback text rather than an empty
        // string.
        texts.error = errorMessages.value(code, QCoreApplication::translate("MainWindow", "未知错误"));
    }
    return texts;
}

stGraphIOElemVar plcErrorClearWrite()
{
    stGraphIOElemVar op;
    op.eRegType = REG_D;
    op.nAddr = 8176;
    op.nWidth = 2;
    op.vecValue = {0, 0};
    return op;
}
