#include "analogtext.h"

#include "AnalogRules.h"
#include "DeviceList.h"

using namespace addrtext;

AnalogText::AnalogText() = default;

namespace {

// The maker of the connection that a PLC address (kind 1..3) names, confirmed by "device.bin";
// a null string when there is no such connection or the list does not name its maker.
QString connectionMaker(const QVector<CONNECTION_RECORD>* connections, int kind)
{
    if (!connections)
        return QString();
    const qsizetype count = connections->size();
    const bool present = (kind == 1 && count >= 1) || (kind == 2 && count >= 2) || (kind == 3 && count == 3);
    if (!present)
        return QString();
    QString vendor;
    return readDeviceField(&connections->at(kind - 1), &vendor);
}

std::optional<AnalogRule> ruleFor(const QVector<CONNECTION_RECORD>* connections, const ADDR_RECORD& record)
{
    if (record.kind == 0)
        return panelRule();
    return findAnalogRule(connectionMaker(connections, record.kind), record.registerName);
}

} // namespace

void Settext1(QAbstractItemModel* model, QVector<CONNECTION_RECORD>* connections, ADDR_RECORD* record,
              QMap<int, int>* rowFormats, int rowCount)
{
    if (!model || !record || !rowFormats || rowFormats->isEmpty())
        return;
    const std::optional<AnalogRule> rule = ruleFor(connections, *record);
    if (!rule)
        return;

    const QString& registerName = record->registerName;
    const AnalogStart start = readStart(*rule, record->numberText);
    int value = start.value;
    const QVariant empty(QStringLiteral(""));
    // Sections are ints; a group whose last section would not fit ends the walk.
    for (qint64 k = 0; k <= qint64(rowCount) - rule->lastStartOffset && k + 3 <= INT_MAX; k += 4) {
        const int row = static_cast<int>(k);
        const QString text = analogAddressText(*rule, registerName, start.prefix, value, row);
        model->setHeaderData(row, Qt::Vertical, QVariant(text), Qt::EditRole);
        for (int j = 1; j <= 3; ++j)
            model->setHeaderData(row + j, Qt::Vertical, empty, Qt::EditRole);
        const int step = rule->looksUpFormat ? analogStep(*rule, (*rowFormats)[row + 1]) : rule->narrowStep;
        value = static_cast<int>(static_cast<quint32>(value) + static_cast<quint32>(step));
    }
}
