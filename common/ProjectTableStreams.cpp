/*
 * Writes and reads four project tables field by field, and each reader takes the fields in the
 * order its writer puts them. Readers take strings through boundedText. Before they resize for a
 * stored count, they check it with streamCanHold against a minimum record size. Modbus writers
 * test counts against the ModbusTable limits first, and on a refusal they write nothing of that
 * part.
 */
#include "common/ProjectTableStreams.h"

#include "common/CompactOperand.h"
#include "common/StreamChecks.h"

namespace {

// These minimums are used only to bound stored counts, and an empty string still takes this many
// bytes.
constexpr qint64 kMinStringBytes = 4;  // a string's length word
// Station and function code take one byte each, length and slave address two each, then the master
// element string: 1+1+2+2+4 = 10.
constexpr qint64 kMinModbusCommandBytes = 6 + kMinStringBytes;
// Name and comment length words plus the one-byte command count: 4+4+1 = 9.
constexpr qint64 kMinModbusTableBytes = 2 * kMinStringBytes + 1;
// The 32-bit type code plus the name and text strings: 4+4+4 = 12.
constexpr qint64 kMinMacroVariableBytes = 4 + 2 * kMinStringBytes;

void refuseWrite(QDataStream& s)
{
    s.setStatus(QDataStream::WriteFailed);
}

} // namespace

// ---- variable-table rows --------------------------------------------------------------

QDataStream& writeVarTableEntry(QDataStream& s, const VarTableEntry& row)
{
    s << row.name << row.address << row.dataType;
    writeCompactOperand(s, row.operand);
    s << row.comment;
    return s;
}

QDataStream& readVarTableEntry(QDataStream& s, VarTableEntry& row)
{
    s >> boundedText(row.name) >> boundedText(row.address) >> boundedText(row.dataType);
    readCompactOperand(s, row.operand);
    s >> boundedText(row.comment);
    return s;
}

// ---- element initial values -----------------------------------------------------------

QDataStream& writeElemInitData(QDataStream& s, const ElemInitData& data)
{
    // Start and word count go as 16-bit values and the image length as 32-bit, then the raw bytes
    // follow with no framing of their own.
    s << qint16(data.startAddress) << qint16(data.wordCount) << qint32(data.values.size());
    s.writeRawData(data.values.constData(), int(data.values.size()));
    return s;
}

QDataStream& readElemInitData(QDataStream& s, ElemInitData& data)
{
    s >> data.startAddress >> data.wordCount;
    // Only the window is reset; the read goes on, so the stream stays aligned on the image that
    // follows.
    if (!ElemInitData::isValidWindow(data.startAddress, data.wordCount)) {
        data.startAddress = 0;
        data.wordCount = 0;
    }
    qint32 size = 0;
    s >> size;
    data.values.clear();
    // The image takes one byte per entry, so a stored size of 100 with 40 bytes left marks the
    // stream corrupt and leaves values empty.
    if (!streamCanHold(s, size, 1))
        return s;
    data.values.resize(size);
    const int got = s.readRawData(data.values.data(), size);
    // readRawData gives fewer bytes on a short stream and -1 on failure, so truncating to max(got,
    // 0) keeps only what was really read.
    data.values.truncate(qMax(got, 0));
    return s;
}

// ---- Modbus master tables -------------------------------------------------------------

QDataStream& writeModbusCommand(QDataStream& s, const ModbusCommand& command)
{
    // The project stores the length before the slave address.
    s << qint8(command.station) << qint8(command.functionCode) << qint16(command.length)
      << qint16(command.slaveAddress) << command.masterElement;
    return s;
}

QDataStream& readModbusCommand(QDataStream& s, ModbusCommand& command)
{
    s >> command.station >> command.functionCode >> command.length >> command.slaveAddress
        >> command.masterElement;
    return s;
}

QDataStream& writeModbusTable(QDataStream& s, const ModbusTable& table)
{
    // The count is one byte: a longer table would wrap it and break every later record.
    if (table.commands.size() > ModbusTable::kMaxCommands) {
        refuseWrite(s);
        return s;
    }
    // The count byte is written signed but read back as quint8, and the two agree bit for bit.
    s << table.name << table.comment << qint8(table.commands.size());
    for (const ModbusCommand& c : table.commands)
        writeModbusCommand(s, c);
    return s;
}

QDataStream& readModbusTable(QDataStream& s, ModbusTable& table)
{
    quint8 count = 0;
    s >> boundedText(table.name) >> boundedText(table.comment) >> count;
    table.commands.clear();
    // With 9 commands stored and 80 bytes left, 80 / 10 = 8 < 9, so nothing is resized and the
    // stream is marked corrupt.
    if (!streamCanHold(s, count, kMinModbusCommandBytes))
        return s;
    table.commands.resize(count);
    for (ModbusCommand& c : table.commands)
        readModbusCommand(s, c);
    return s;
}

QDataStream& writeModbusTableList(QDataStream& s, const QVector<ModbusTable>& tables)
{
    // Refused whole, before anything is written, so no table is lost half-way.
    if (tables.size() > ModbusTable::kMaxTables) {
        refuseWrite(s);
        return s;
    }
    for (const ModbusTable& t : tables) {
        if (t.commands.size() > ModbusTable::kMaxCommands) {
            refuseWrite(s);
            return s;
        }
    }
    s << qint8(tables.size());
    for (const ModbusTable& t : tables)
        writeModbusTable(s, t);
    return s;
}

QDataStream& readModbusTableList(QDataStream& s, QVector<ModbusTable>& tables)
{
    quint8 count = 0;
    s >> count;
    tables.clear();
    if (!streamCanHold(s, count, kMinModbusTableBytes))
        return s;
    // The status is checked before each table, so the loop ends after the first table whose read
    // failed, and that table is still appended.
    for (int i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        ModbusTable t;
        readModbusTable(s, t);
        tables.append(t);
    }
    return s;
}

// ---- C function blocks ----------------------------------------------------------------

QDataStream& writeMacroVariable(QDataStream& s, const MacroVariable& variable)
{
    s << qint32(variable.typeCode) << variable.name << variable.text;
    return s;
}

QDataStream& readMacroVariable(QDataStream& s, MacroVariable& variable)
{
    s >> variable.typeCode >> boundedText(variable.name) >> boundedText(variable.text);
    return s;
}

QDataStream& writeFunctionBlock(QDataStream& s, const FunctionBlockRecord& block)
{
    s << qint32(block.reserved) << qint32(block.isLibrary) << block.name << block.source
      << qint32(block.variables.size());
    for (const MacroVariable& v : block.variables)
        writeMacroVariable(s, v);
    return s;
}

QDataStream& readFunctionBlock(QDataStream& s, FunctionBlockRecord& block)
{
    qint32 count = 0;
    s >> block.reserved >> block.isLibrary >> boundedText(block.name) >> boundedText(block.source) >> count;
    block.variables.clear();
    // Each variable takes at least 12 bytes, so a count of 5 needs 60 bytes left.
    if (!streamCanHold(s, count, kMinMacroVariableBytes))
        return s;
    block.variables.resize(count);
    for (MacroVariable& v : block.variables)
        readMacroVariable(s, v);
    return s;
}
