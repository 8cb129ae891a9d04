// One input of fuzz_addrtext, read the same way by the target and by the suite that checks its
// seeds (tst_addrtextseeds). Text fields separated by '\n':
//   0 maker  1 model  2 register  3 number text  4 address text  5 kind (0: the panel's own
//   address, 1..3: the PLC of that connection)  6 step  7 counter  8 rows  9 format codes
// Fields 5 to 8 read as numbers (text that is none reads as 0); missing ones take 1, 1, 0 and 8.
// The rows are Settext1's row count (at most 1024) and the length of getAlarmAdd's list (0 to
// 16); the format codes are one digit per group of four rows.
#pragma once

#include "AddrRecords.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct AddrTextFuzzInput
{
    QStringList makers;     // maker and model, as the host passes them to Multicpy
    ADDR_RECORD record;
    int step = 1;
    int counter = 0;        // Multicpy's counter before the call
    int rows = 8;           // rows of Settext1's table
    int alarms = 8;         // addresses getAlarmAdd lists
    QMap<int, int> formats; // Settext1's data format per group (key: its first row + 1)
};

inline std::optional<AddrTextFuzzInput> readAddrTextFuzzInput(const QByteArray& bytes)
{
    const QStringList fields = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (fields.size() < 5)
        return std::nullopt;
    const auto number = [&fields](int i, int missing) {
        return i < fields.size() ? fields.at(i).toInt() : missing;
    };
    AddrTextFuzzInput in;
    in.makers = {fields.at(0), fields.at(1)};
    in.record.registerName = fields.at(2);
    in.record.numberText = fields.at(3);
    in.record.addressText = fields.at(4);
    in.record.kind = static_cast<quint8>(number(5, 1));
    in.step = number(6, 1);
    in.counter = number(7, 0);
    const int rows = number(8, 8);
    in.rows = qMin(rows, 1024);
    in.alarms = qBound(0, rows, 16);
    const QString codes = fields.value(9);
    for (int g = 0; g < codes.size() && g < 64; ++g)
        in.formats.insert(4 * g + 1, codes.at(g).digitValue());
    if (in.formats.isEmpty())
        in.formats.insert(1, 0); // Settext1 does nothing without a format
    return in;
}
