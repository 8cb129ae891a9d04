/*
 * Writes a PLC settings record to a QDataStream in its current form, and reads it back from that
 * form or from the older forms that earlier project versions and firmware produced. The writer
 * emits every item unconditionally. The reader snapshots the version, dialog, transfer and
 * firmware globals into ReadGates, and for each gated item either reads it or gives it the values
 * it had before the item existed. Variable-length parts are counted blocks: each count is checked
 * against the bytes left, and entries beyond a fixed capacity are read and dropped. Such surplus
 * marks the stream corrupt once the whole record has been read.
 */
#include "common/PlcSettingsStream.h"

#include "common/PlcModels.h"
#include "common/StreamChecks.h"
#include "common/ReadSource.h"

namespace {

constexpr quint16 kInputRegisterDefault = 1000;  // CPU inputs and every module channel
constexpr quint16 kOutputRegisterDefault = 2000; // CPU outputs
constexpr quint16 kOldPortTimeout = 30;          // port time-out of forms without one

// 9 = 1+1+2+2+1+2 bytes (enabled, mode, max, min, sampling, D register), as writeChannel emits
// them. It is the reader's minimum per entry.
constexpr qint64 kChannelBytes = 9;       // current channel form
// 6 = 1+2+2+1 bytes, as writeOutputChannel emits them. Read forms from version 1 and earlier carry
// one more byte.
constexpr qint64 kOutputChannelBytes = 6; // CPU output channel, without its D register
// Two i32 counts: the least a slot takes when both its lists are empty.
constexpr qint64 kSlotListsMinBytes = 8;  // a slot's two list counts

// ---- writing ---------------------------------------------------------------------------

void writeChannel(QDataStream& s, const AnalogChannelSetting& c)
{
    s << qint8(c.enabled) << qint8(c.mode) << qint16(c.digitalMax) << qint16(c.digitalMin)
      << qint8(c.sampling) << qint16(c.dRegister);
}

// The output form has no sampling or D register, and its mode comes last. The outputs' D registers
// go out in a later block of their own.
void writeOutputChannel(QDataStream& s, const AnalogChannelSetting& c)
{
    s << qint8(c.enabled) << qint16(c.digitalMax) << qint16(c.digitalMin) << qint8(c.mode);
}

void writeChannelList(QDataStream& s, const QVector<AnalogChannelSetting>& list)
{
    // The count is the list's own size, so a reader holding fewer entries still knows how many
    // follow.
    s << qint32(list.size());
    for (const AnalogChannelSetting& c : list)
        writeChannel(s, c);
}

// ---- reading ---------------------------------------------------------------------------

// The gates of the older forms, taken once per record.
struct ReadGates
{
    qint32 version = 0;      // project version of the data
    bool fileDialog = false; // read through the Open dialog
    bool transfer = false;   // read from the PLC during an upload or download
    quint32 firmware = 0;    // PLC firmware version, compared unsigned

    // Example: a file opened through the dialog with version 5 has module slots (needs 2) and
    // keepOnDownload (needs 5), but no slot parameters (needs 8). moduleSlots ignores the transfer
    // flag, and so does keepOnDownload outside the dialog.
    bool moduleSlots() const { return fileDialog ? version >= 2 : version >= 8; }
    bool keepOnDownload() const
    {
        if (!fileDialog)
            return version >= 8;
        return transfer ? firmware > 0x570 : version >= 5;
    }
    // During a transfer the firmware decides instead of the version. With firmware 0x950, slot
    // parameters are read (above 0x900) but slot lists are not (not above 0x990), so the lists
    // take their defaults.
    bool slotParameters() const { return transfer ? firmware > 0x900 : version >= 8; }
    bool slotLists() const { return transfer ? firmware > 0x990 : version >= 10; }
    bool com1Station() const { return transfer ? firmware > 0x1100 : version >= 20; }
};

ReadGates currentGates()
{
    // Copied once, so every gate of one record sees the same values throughout the read.
    ReadGates g;
    g.version = g_readProjectVersion;
    g.fileDialog = g_fileDialogRunning;
    g.transfer = g_transferMode;
    g.firmware = g_plcFirmwareVersion;
    return g;
}

// Reads an i32 count and then that many entries through readEntry(i), which stores entries at
// i >= capacity in a scratch record of its own and returns false to stop the read. A count
// that cannot be right marks the stream corrupt and gives false; entries beyond the capacity
// set surplus.
template <typename ReadEntry>
bool readCountedBlock(QDataStream& s, int capacity, qint64 minEntryBytes, bool& surplus,
                      ReadEntry readEntry)
{
    qint32 count = 0;
    s >> count;
    if (!streamCanHold(s, count, minEntryBytes))
        return false;
    // Only flags the surplus: the loop still reads all count entries, which keeps the stream
    // aligned with the items after the block.
    if (count > capacity)
        surplus = true;
    for (qint32 i = 0; i < count; ++i) {
        // A false from an entry, such as a nested list whose count failed, stops the whole block
        // at once.
        if (!readEntry(i))
            return false;
    }
    return true;
}

void readChannel(QDataStream& s, AnalogChannelSetting& c)
{
    // Current form, in the same order as writeChannel.
    s >> c.enabled >> c.mode >> c.digitalMax >> c.digitalMin >> c.sampling >> c.dRegister;
}

// First block of CPU inputs: mode after the range before version 3, no D register before 1.
void readFirstInputChannel(QDataStream& s, AnalogChannelSetting& c, qint32 version)
{
    if (version >= 3)
        s >> c.enabled >> c.mode >> c.digitalMax >> c.digitalMin >> c.sampling;
    else
        s >> c.enabled >> c.digitalMax >> c.digitalMin >> c.mode >> c.sampling;
    // Before version 1 there is no D register, so an entry is 7 bytes and each such channel gets
    // 1000.
    if (version >= 1)
        s >> c.dRegister;
    else
        c.dRegister = kInputRegisterDefault;
}

// CPU outputs: before version 2 one more byte follows, kept as the sampling index.
void readOutputChannel(QDataStream& s, AnalogChannelSetting& c, qint32 version)
{
    s >> c.enabled >> c.digitalMax >> c.digitalMin >> c.mode;
    if (version <= 1)
        s >> c.sampling;
}

// Download and monitor passwords: the password form from version 2, a plain string before.
void readGatedPassword(QDataStream& s, QString& password, qint32 version)
{
    if (version >= 2)
        readPlcPassword(s, password);
    else
        s >> boundedText(password);
}

template <typename T, typename Array>
T& entryOrScratch(Array& entries, int i, T& scratch)
{
    // The scratch is a local of the caller's lambda, so a surplus entry is consumed from the
    // stream and then dropped. Works with any container that has size() and operator[].
    return i < int(entries.size()) ? entries[i] : scratch;
}

bool readChannelList(QDataStream& s, QVector<AnalogChannelSetting>& list, bool& surplus)
{
    // The lists keep their size; entries are overwritten in place.
    return readCountedBlock(s, list.size(), kChannelBytes, surplus, [&](int i) {
        AnalogChannelSetting scratch;
        readChannel(s, entryOrScratch(list, i, scratch));
        return true;
    });
}

void setSlotParameterDefaults(PlcSettings& r)
{
    // Defaults for data from before slot parameters existed: 30 for both port time-outs, zeroed
    // module parameters, late inputs reset and output D registers set to 2000.
    r.com0.timeout = kOldPortTimeout;
    r.com1.timeout = kOldPortTimeout;
    for (ExpansionModuleSetting& m : r.expansionModules) {
        m.inputType = 0;
        m.inputRange = 0;
        m.filterCoefficient = 0;
        m.compensation = 0.0f;
        m.filterTime = 0;
    }
    // Only inputs from index 4 on; the first four come from the first input block.
    for (int i = 4; i < PlcSettings::kAnalogInputCount; ++i)
        r.analogInputs[i].resetToDefaults(kInputRegisterDefault);
    for (AnalogChannelSetting& c : r.analogOutputs)
        c.dRegister = kOutputRegisterDefault;
}

void setSlotListDefaults(PlcSettings& r)
{
    for (ExpansionModuleSetting& m : r.expansionModules) {
        for (AnalogChannelSetting& c : m.inputs)
            c.resetToDefaults(kInputRegisterDefault);
        for (AnalogChannelSetting& c : m.outputs)
            c.resetToDefaults(kInputRegisterDefault);
    }
}

// Items 27-32: port time-outs, slot parameters, AI4-AI7 and the CPU outputs' D registers.
bool readSlotParameters(QDataStream& s, PlcSettings& r, bool& surplus)
{
    // Same order as the writer: time-outs, per-slot parameters, late inputs, then output D
    // registers.
    s >> r.com0.timeout >> r.com1.timeout;
    for (ExpansionModuleSetting& m : r.expansionModules)
        s >> m.inputType >> m.inputRange >> m.filterCoefficient >> m.compensation >> m.filterTime;

    constexpr int firstLateInput = 4;
    const bool inputsOk = readCountedBlock(
        s, PlcSettings::kAnalogInputCount - firstLateInput, kChannelBytes, surplus, [&](int i) {
            AnalogChannelSetting scratch;
            // Entry i of this block is analogInputs[4 + i], so the first entry lands at index 4.
            const int at = firstLateInput + i;
            readChannel(s, at < PlcSettings::kAnalogInputCount ? r.analogInputs[at] : scratch);
            return true;
        });
    if (!inputsOk)
        return false;
    // Each entry is only a D register, hence a minimum of 2 bytes per entry.
    return readCountedBlock(s, PlcSettings::kAnalogOutputCount, 2, surplus, [&](int i) {
        AnalogChannelSetting scratch;
        s >> entryOrScratch(r.analogOutputs, i, scratch).dRegister;
        return true;
    });
}

// Items 33-34: the channel lists of every slot.
bool readSlotLists(QDataStream& s, PlcSettings& r, bool& surplus)
{
    return readCountedBlock(s, PlcSettings::kModuleSlotCount, kSlotListsMinBytes, surplus,
                            [&](int i) {
                                // A slot beyond the capacity reads both its lists into this
                                // scratch, and they are dropped. Surplus inside any list is
                                // reported through the same flag.
                                ExpansionModuleSetting scratch;
                                ExpansionModuleSetting& m =
                                    entryOrScratch(r.expansionModules, i, scratch);
                                // The output list is read only when the input list's count passed.
                                return readChannelList(s, m.inputs, surplus)
                                    && readChannelList(s, m.outputs, surplus);
                            });
}

// The walk of the reader's gates; false when a count stopped the read.
bool readSettingsBody(QDataStream& s, PlcSettings& r, const ReadGates& g, bool& surplus)
{
    // Cleared first because readPlcPassword appends to the string it is given.
    r.uploadPassword.clear();
    r.downloadPassword.clear();
    r.monitorPassword.clear();

    readPortIndexes(s, &r.com0);
    readPortIndexes(s, &r.com1);
    s >> r.com0.station >> r.usbTimeout >> r.uploadPasswordEnabled;
    readPlcPassword(s, r.uploadPassword);
    s >> r.com0.protocol >> r.com1.protocol >> r.downloadPasswordEnabled;
    readGatedPassword(s, r.downloadPassword, g.version);
    s >> r.monitorPasswordEnabled;
    readGatedPassword(s, r.monitorPassword, g.version);

    s >> r.filterEnabled >> r.filterTime >> r.keepMStart >> r.keepMLength;
    // From version 3 the S range comes before the D range; older data has D first.
    if (g.version >= 3)
        s >> r.keepSStart >> r.keepSLength >> r.keepDStart >> r.keepDLength;
    else
        s >> r.keepDStart >> r.keepDLength >> r.keepSStart >> r.keepSLength;
    s >> r.keepCStart >> r.keepCLength;

    // Before version 1 a channel lacks its 2-byte D register: 7 bytes instead of 9.
    const qint64 inputBytes = g.version >= 1 ? 9 : 7;
    const bool inputsOk = readCountedBlock(
        s, PlcSettings::kAnalogInputCount, inputBytes, surplus, [&](int i) {
            AnalogChannelSetting scratch;
            readFirstInputChannel(s, entryOrScratch(r.analogInputs, i, scratch), g.version);
            return true;
        });
    if (!inputsOk)
        return false;
    // Versions 0 and 1 carry the extra sampling byte: 7 bytes per entry, otherwise 6.
    const qint64 outputBytes = kOutputChannelBytes + (g.version <= 1 ? 1 : 0);
    const bool outputsOk = readCountedBlock(
        s, PlcSettings::kAnalogOutputCount, outputBytes, surplus, [&](int i) {
            AnalogChannelSetting scratch;
            readOutputChannel(s, entryOrScratch(r.analogOutputs, i, scratch), g.version);
            return true;
        });
    if (!outputsOk)
        return false;

    // Without module slots, the expansion switch and every slot read as off.
    if (g.moduleSlots()) {
        s >> r.expansionEnabled;
        for (ExpansionModuleSetting& m : r.expansionModules)
            s >> m.enabled >> m.moduleKind;
    } else {
        r.expansionEnabled = 0;
        for (ExpansionModuleSetting& m : r.expansionModules) {
            m.enabled = 0;
            m.moduleKind = 0;
        }
    }
    // Before version 4 the buffer indexes are not in the data, and the record keeps the values it
    // had.
    if (g.version >= 4)
        s >> r.com0.bufferIndex >> r.com1.bufferIndex;
    if (g.keepOnDownload())
        s >> r.keepOnDownload;
    else
        r.keepOnDownload = 0;

    // The compensation values among the slot parameters are 32-bit floats. This precision stays
    // set on the stream after return.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);

    if (g.slotParameters()) {
        if (!readSlotParameters(s, r, surplus))
            return false;
    } else {
        setSlotParameterDefaults(r);
    }
    if (g.slotLists()) {
        if (!readSlotLists(s, r, surplus))
            return false;
    } else {
        setSlotListDefaults(r);
    }
    // Without a station of its own, COM1 takes the COM0 station read earlier.
    if (g.com1Station())
        s >> r.com1.station;
    else
        r.com1.station = r.com0.station;
    return true;
}

} // namespace

// Passwords taken at entry always fit the count byte; the writer's cut only guards records
// filled some other way.
static_assert(PlcSettings::kPasswordMaxLength <= kPlcPasswordFormMax);

QDataStream& writePlcPassword(QDataStream& s, const QString& password)
{
    // Cut to the form's maximum before conversion; toLatin1 turns any character outside Latin-1
    // into '?'.
    const QByteArray bytes = password.left(kPlcPasswordFormMax).toLatin1();
    s << qint8(bytes.size());
    s.writeRawData(bytes.constData(), bytes.size());
    return s;
}

QDataStream& readPlcPassword(QDataStream& s, QString& password)
{
    // Read unsigned, so a count byte written as a negative qint8 reads as 128 to 255.
    quint8 count = 0;
    s >> count;
    QByteArray bytes(count, '\0');
    const int got = s.readRawData(bytes.data(), count);
    // readRawData returns fewer bytes at the end of the data and -1 on error. Only the bytes that
    // arrived are kept.
    bytes.truncate(qMax(got, 0));
    password.append(QString::fromLatin1(bytes));
    return s;
}

QDataStream& writePortIndexes(QDataStream& s, const SerialPortSettings* port)
{
    if (port) {
        s << qint8(port->baudIndex) << qint8(port->dataBitsIndex) << qint8(port->stopBitsIndex)
          << qint8(port->parityIndex);
    }
    return s;
}

QDataStream& readPortIndexes(QDataStream& s, SerialPortSettings* port)
{
    // A null port reads nothing; readSettingsBody always passes one.
    if (port)
        s >> port->baudIndex >> port->dataBitsIndex >> port->stopBitsIndex >> port->parityIndex;
    return s;
}

QDataStream& writePlcSettings(QDataStream& s, const PlcSettings* settings)
{
    if (!settings)
        return s;
    const PlcSettings& r = *settings;

    writePortIndexes(s, &r.com0);
    writePortIndexes(s, &r.com1);
    // Each field goes out at a fixed width given by its cast.
    s << qint8(r.com0.station) << qint16(r.usbTimeout) << qint8(r.uploadPasswordEnabled);
    writePlcPassword(s, r.uploadPassword);
    s << qint8(r.com0.protocol) << qint8(r.com1.protocol) << qint8(r.downloadPasswordEnabled);
    writePlcPassword(s, r.downloadPassword);
    s << qint8(r.monitorPasswordEnabled);
    writePlcPassword(s, r.monitorPassword);

    s << qint8(r.filterEnabled) << qint16(r.filterTime);
    s << qint16(r.keepMStart) << qint16(r.keepMLength) << qint16(r.keepSStart)
      << qint16(r.keepSLength) << qint16(r.keepDStart) << qint16(r.keepDLength)
      << qint16(r.keepCStart) << qint16(r.keepCLength);

    // The first input block holds only channels 0-3. The rest go in the late block after the slot
    // parameters, where readers with slot parameters expect them.
    s << qint32(4);
    for (int i = 0; i < 4; ++i)
        writeChannel(s, r.analogInputs[i]);
    s << qint32(PlcSettings::kAnalogOutputCount);
    for (const AnalogChannelSetting& c : r.analogOutputs)
        writeOutputChannel(s, c);

    s << qint8(r.expansionEnabled);
    for (const ExpansionModuleSetting& m : r.expansionModules)
        s << qint8(m.enabled) << qint8(m.moduleKind);
    s << qint8(r.com0.bufferIndex) << qint8(r.com1.bufferIndex);
    // Two bytes, in the place the reader's keepOnDownload gate reads them.
    s << qint16(r.keepOnDownload);
    s << qint16(r.com0.timeout) << qint16(r.com1.timeout);

    // Set before the first float (compensation) so that it is written as 4 bytes, matching the
    // reader.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (const ExpansionModuleSetting& m : r.expansionModules) {
        s << qint8(m.inputType) << qint8(m.inputRange) << qint8(m.filterCoefficient)
          << m.compensation << qint16(m.filterTime);
    }

    s << qint32(PlcSettings::kAnalogInputCount - 4);
    for (int i = 4; i < PlcSettings::kAnalogInputCount; ++i)
        writeChannel(s, r.analogInputs[i]);
    s << qint32(PlcSettings::kAnalogOutputCount);
    for (const AnalogChannelSetting& c : r.analogOutputs)
        s << qint16(c.dRegister);

    // Each slot writes its inputs and then its outputs, each list prefixed by its own count.
    s << qint32(PlcSettings::kModuleSlotCount);
    for (const ExpansionModuleSetting& m : r.expansionModules) {
        writeChannelList(s, m.inputs);
        writeChannelList(s, m.outputs);
    }
    // Last item. Readers whose com1Station gate is closed stop before it and copy COM0's station.
    s << qint8(r.com1.station);
    return s;
}

QDataStream& readPlcSettings(QDataStream& s, PlcSettings* settings)
{
    if (!settings)
        return s;
    bool surplus = false;
    // Surplus is marked only when the walk finished. A walk stopped by a count returns without
    // this mark, and the items after that count keep the values the record already had.
    if (readSettingsBody(s, *settings, currentGates(), surplus) && surplus)
        markStreamCorrupt(s);
    return s;
}
