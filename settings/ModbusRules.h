#pragma once
// The vocabulary of Modbus function codes and the rules a command and a table must meet when
// the user enters them. Commands read from a project file or an upload are not checked again.

#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "settings/ModbusTable.h"

// Lengths the entry fields allow.
inline constexpr int kModbusTableNameMaxLength = 24;
inline constexpr int kModbusTableCommentMaxLength = 256; // characters, checked on OK
inline constexpr int kModbusNumberFieldMaxLength = 6;    // slave address and data length
inline constexpr int kModbusMasterElementMaxLength = 10;

// One of the eight function codes the command dialog offers.
struct ModbusFunctionCode
{
    int comboIndex;
    quint8 code;
    QString comboText;         // item of the command dialog's combo box
    QString commandText;       // text in the row table of a table
    QVector<qint32> masterKinds; // operand kinds the PLC side may be (ePLCRegType)
    bool fixedLength;          // one bit or register: the length is always 1
};

// The eight codes in combo order.
const QVector<ModbusFunctionCode>& modbusFunctionCodes();
// Entry of a code; null for a code outside the eight.
const ModbusFunctionCode* modbusFunctionCode(int code);
// Code of a combo index, -1 outside 0..7.
int modbusFunctionCodeOfIndex(int index);
// Combo index of a code, 0 for a code outside the eight.
int modbusIndexOfFunctionCode(int code);
// Row-table text of a code, "ERROR" for a code outside the eight.
QString modbusCommandText(int code);
// "位" for the bit codes, "字" for the register codes, "字/位" for any other code.
QString modbusKindWord(int code);
// Empty when an operand of the kind may be the code's master element, else the kind word.
QString modbusKindMismatchText(int code, int kind);

// The command dialog's fields, as the user left them.
struct ModbusCommandEntry
{
    int station = 1;     // spin box 0..255
    int comboIndex = 0;
    QString slaveAddressText;
    QString lengthText;
    QString masterElementText;
};

enum class ModbusEntryField { None, SlaveAddress, Length, MasterElement };

struct ModbusCommandCheck
{
    ModbusEntryField field = ModbusEntryField::None; // the field refused, which takes the focus
    QString message;                                  // its warning
    QString kindWord;     // a master element of the wrong kind: the kind word of the message
    stGraphIOElemVar master; // the master element as parsed (the default record when it is not)
    ModbusCommand command;                            // the accepted command

    bool accepted() const { return field == ModbusEntryField::None; }
};

// Checks the fields in the dialog's order: slave address, data length, master element (parsed
// by the address library), its kind against the code. Numbers are decimal integers, an optional
// sign allowed, in 0..65535 (a value outside is refused, never cut to 16 bits); codes 5 and 6
// take length 1. The accepted master element is stored upper-cased.
ModbusCommandCheck checkModbusCommand(const ModbusCommandEntry& entry);

// Warning for an Append or Insert into a table that already holds the most commands its stored
// forms can count; empty while there is room.
QString modbusCommandRoomText(const ModbusTable& table);

// Warning for a table name and comment, empty when they are accepted: a name not empty, not the
// name of another table of tables (exact comparison; the edited table may keep its own
// currentName), a comment of at most 256 characters.
QString modbusTableEntryText(const QString& name, const QString& comment, const QString& currentName,
                             const QVector<ModbusTable>& tables);
