#pragma once
// Modbus master tables: named, ordered lists of the commands the PLC works through as a
// Modbus master on one of its serial ports.

#include <QString>
#include <QVector>

struct ModbusCommand
{
    quint8 station = 1;       // slave station number
    quint8 functionCode = 1;  // 1, 2, 3, 4, 5, 6, 15 or 16
    quint16 length = 1;       // bits or registers to transfer; always 1 for codes 5 and 6
    quint16 slaveAddress = 0; // first bit or register in the slave
    QString masterElement;    // PLC operand text, upper case (source of a write, target of a read)

    bool operator==(const ModbusCommand& o) const
    {
        return station == o.station && functionCode == o.functionCode && length == o.length
            && slaveAddress == o.slaveAddress && masterElement == o.masterElement;
    }
    bool operator!=(const ModbusCommand& o) const { return !(*this == o); }
};

struct ModbusTable
{
    // The stored forms count tables and the commands of a table in one byte each.
    static constexpr int kMaxTables = 255;
    static constexpr int kMaxCommands = 255;

    QString name;    // not empty, unique (case-sensitive)
    QString comment;
    QVector<ModbusCommand> commands;

    bool operator==(const ModbusTable& o) const
    {
        return name == o.name && comment == o.comment && commands == o.commands;
    }
    bool operator!=(const ModbusTable& o) const { return !(*this == o); }
};
