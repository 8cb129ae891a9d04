// libFuzzer entry for the record stream readers. The first input byte picks the reader (and,
// for the PLC parameter record and the motion tables, the next one the gates); the rest is the
// stream. Besides surviving any input
// without a sanitizer report, a stream that reads back without error must write and read
// back to the same record.
#include "common/CodeImageStream.h"
#include "common/PlcModels.h"
#include "common/PlcSettingsStream.h"
#include "common/ProjectTableStreams.h"
#include "link/LinkGlobals.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PulseTableReader.h"
#include "project/ProjectGlobals.h"
#include "../tst_streamfixture.h"

#include <QBuffer>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A record that was read without error writes and reads back to itself, taking every byte.
template <typename Record, typename Writer, typename Reader>
void checkRoundTrip(const Record& r, Writer write, Reader read)
{
    const QByteArray again = writeRecord(&r, write);
    Record back;
    Record* record = &back;
    bool atEnd = false;
    check(readRecord(again, record, read, &atEnd) == QDataStream::Ok && atEnd && back == r);
}

// gates: bits 0-2 project version, bit 3 Open dialog, bit 4 transfer, bits 5-7 firmware.
void fuzzPlcSettings(QByteArray bytes)
{
    static const qint32 versions[] = {0, 1, 2, 3, 4, 5, 8, 20};
    static const quint32 firmware[] = {0, 0x570, 0x571, 0x900, 0x901, 0x991, 0x1100, 0x1101};
    if (bytes.isEmpty())
        return;
    const quint8 gates = quint8(bytes.at(0));
    bytes.remove(0, 1);
    g_readProjectVersion = versions[gates & 7];
    g_fileDialogRunning = gates & 0x08;
    g_transferMode = gates & 0x10;
    g_plcFirmwareVersion = firmware[gates >> 5];

    QDataStream s(bytes);
    prepareStream(s);
    PlcSettings r;
    r.resetToDefaults();
    readPlcSettings(s, &r);
    for (const ExpansionModuleSetting& m : r.expansionModules)
        check(m.inputs.size() == 4 && m.outputs.size() == 4);

    if (s.status() != QDataStream::Ok || g_readProjectVersion != 20 || g_transferMode)
        return;
    // In the current form what was read writes and reads back unchanged.
    checkRoundTrip(r, writePlcSettings, readPlcSettings);
}

void fuzzCodeImage(const QByteArray& bytes)
{
    QDataStream s(bytes);
    prepareStream(s);
    stCodeImage image;
    readCodeImage(s, &image);
    // Damaged or not, every count of the record equals the length of its list.
    auto instrsMatch = [](quint32 count, const QVector<stCodeInstr>& list) {
        check(count == quint32(list.size()));
        for (const stCodeInstr& in : list)
            check(in.nOperandCount == in.vecOperands.size());
    };
    instrsMatch(image.nMainCount, image.vecMainCode);
    check(image.nSubCount == quint32(image.vecSubTable.size())
          && image.nSubCount == quint32(image.vecSubCode.size()));
    for (const stSubprogramCode& code : image.vecSubCode)
        instrsMatch(code.nCount, code.vecCode);
    if (s.status() == QDataStream::Ok)
        checkRoundTrip(image, writeCodeImage, readCodeImage);
}

void fuzzTables(const QByteArray& bytes)
{
    QDataStream s(bytes);
    prepareStream(s);
    VarTableEntry row;
    readVarTableEntry(s, row);
    ElemInitData init;
    readElemInitData(s, init);
    check(ElemInitData::isValidWindow(init.startAddress, init.wordCount));
    QVector<ModbusTable> tables;
    readModbusTableList(s, tables);
    FunctionBlockRecord block;
    readFunctionBlock(s, block);
    if (s.status() != QDataStream::Ok)
        return;
    QByteArray again;
    QDataStream w(&again, QIODevice::WriteOnly);
    prepareStream(w);
    writeVarTableEntry(w, row);
    writeElemInitData(w, init);
    writeModbusTableList(w, tables);
    writeFunctionBlock(w, block);
    check(w.status() == QDataStream::Ok);
    QDataStream r(again);
    prepareStream(r);
    QVector<ModbusTable> tablesBack;
    FunctionBlockRecord blockBack;
    readVarTableEntry(r, row);
    readElemInitData(r, init);
    readModbusTableList(r, tablesBack);
    readFunctionBlock(r, blockBack);
    check(r.status() == QDataStream::Ok && tablesBack == tables && blockBack == block);
}

// gates: bits 0-2 project version, bit 3 transfer, bits 4-6 firmware. Records are read one after
// the other as the project and the upload read them, until the stream ends or is damaged.
void fuzzMotionTables(QByteArray bytes)
{
    static const qint32 versions[] = {9, 10, 17, 18, 19, 20, 20, 20};
    static const quint32 firmware[] = {0x971, 0x972, 0x1025, 0x1026, 0x1027, 0x1028, 0x1105, 0};
    if (bytes.isEmpty())
        return;
    const quint8 gates = quint8(bytes.at(0));
    bytes.remove(0, 1);
    g_readProjectVersion = versions[gates & 7];
    g_transferMode = gates & 0x08;
    g_plcFirmwareVersion = firmware[(gates >> 4) & 7];
    // Writers write the current form outside a transfer: only then do both sides agree.
    const bool writerAgrees = g_transferMode || g_readProjectVersion >= 19;

    QDataStream s(bytes);
    prepareStream(s);
    while (!s.atEnd() && s.status() == QDataStream::Ok) {
        ZelPulseTableData* table = nullptr;
        readPulseTable(s, table);
        if (!table)
            continue;
        check(s.status() == QDataStream::Ok);
        // A table read belongs to its reader (a plane system joins its map only when registered).
        const QByteArray once = writeRecord(table, writePulseTable);
        delete table;
        if (!writerAgrees)
            continue;
        // What was read writes, reads back under the same gates and writes the same bytes.
        QDataStream r(once);
        prepareStream(r);
        ZelPulseTableData* back = nullptr;
        readPulseTable(r, back);
        check(back && r.status() == QDataStream::Ok && r.atEnd());
        check(writeRecord(back, writePulseTable) == once);
        delete back;
    }
    clearPlaneSystems();
    g_readProjectVersion = 20;
    g_transferMode = false;
    g_plcFirmwareVersion = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const quint8 selector = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (selector % 4) {
    case 0:
        fuzzPlcSettings(bytes);
        break;
    case 1:
        fuzzCodeImage(bytes);
        break;
    case 2:
        fuzzTables(bytes);
        break;
    default:
        fuzzMotionTables(bytes);
        break;
    }
    return 0;
}
