#pragma once
// Stream forms of four project tables, written record by record into the project stream:
// variable-table rows, the element initial-value block, Modbus master tables with their
// commands, and C function blocks with their variables. Byte order and stream version are
// the caller's (the project stream is little-endian, version 12); strings use the stream's
// standard form.
//
// Readers never allocate from a count the bytes left cannot hold: a negative or impossible
// count marks the stream corrupt (QDataStream::ReadCorruptData) and the read stops there.
// Writers refuse what the form cannot carry (a Modbus table of more than 255 commands, more
// than 255 tables): nothing of it is written and the stream is marked QDataStream::WriteFailed.

#include "funcblocks/FunctionBlockRecord.h"
#include "funcblocks/VarTableEntry.h"
#include "settings/ModbusTable.h"
#include "tools/ElemInitData.h"

#include <QDataStream>

QDataStream& writeVarTableEntry(QDataStream& s, const VarTableEntry& row);
// The operand's kind and number come from the stream; its other fields keep their values.
QDataStream& readVarTableEntry(QDataStream& s, VarTableEntry& row);

QDataStream& writeElemInitData(QDataStream& s, const ElemInitData& data);
// A window outside the register limits reads as start 0, count 0; the image is read anyway.
QDataStream& readElemInitData(QDataStream& s, ElemInitData& data);

QDataStream& writeModbusCommand(QDataStream& s, const ModbusCommand& command);
QDataStream& readModbusCommand(QDataStream& s, ModbusCommand& command);
QDataStream& writeModbusTable(QDataStream& s, const ModbusTable& table);
QDataStream& readModbusTable(QDataStream& s, ModbusTable& table);

// The whole list as the project stores it: a one-byte table count, then every table.
QDataStream& writeModbusTableList(QDataStream& s, const QVector<ModbusTable>& tables);
QDataStream& readModbusTableList(QDataStream& s, QVector<ModbusTable>& tables);

QDataStream& writeMacroVariable(QDataStream& s, const MacroVariable& variable);
QDataStream& readMacroVariable(QDataStream& s, MacroVariable& variable);
QDataStream& writeFunctionBlock(QDataStream& s, const FunctionBlockRecord& block);
QDataStream& readFunctionBlock(QDataStream& s, FunctionBlockRecord& block);
