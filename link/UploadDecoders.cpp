/*
 * Decodes each uploaded part block into the project's global state. decodeUploadedPart opens a
 * stream on the block, reads past its 4-byte length and passes the rest to the one decoder of the
 * upload code. Each decoder first checks partEmpty and returns false without changes for an empty
 * part; the dispatcher turns that into a translated warning. Counts read from a part are checked
 * with streamCanHold against the smallest record sizes below, so a damaged count stops reading
 * instead of allocating. Program decoding resets element initial values and PLC settings, so 0x77
 * and 0x78 parts take effect only when decoded after it.
 */
#include "link/UploadDecoders.h"

#include "common/CodeImageStream.h"
#include "common/PlcModels.h"
#include "common/PlcSettingsStream.h"
#include "common/StreamChecks.h"
#include "ladder/OperandText.h"
#include "ladder/PlcAddress.h"
#include "link/TransferProject.h"
#include "link/UpDownComm.h"
#include "motion/ImportedGraphics.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PulseTableReader.h"
#include "motion/ZelDlgOfPulsePlaneSYS.h"
#include "settings/ModbusTableList.h"
#include "settings/PlcSettings.h"
#include "tools/ElemCommentTable.h"

#include <QCoreApplication>

namespace {

// Looks the text up in the QUploadDlg context, so these warnings use the upload dialog's
// translations.
QString translated(const char *text) { return QCoreApplication::translate("QUploadDlg", text); }

// Nothing behind the length (or not even a whole length).
bool partEmpty(const QDataStream &s) { return s.status() != QDataStream::Ok || s.atEnd(); }

// Unlike partEmpty, this lets the stream be at its end; only a failed or short read counts as a
// failure.
bool uploadStreamOk(const QDataStream &s) { return s.status() == QDataStream::Ok; }

// Smallest stream sizes, for the bounds of the counts.
constexpr int kUploadStringMin = 4;                       // the byte count of a string
// Bytes one Modbus command takes, its 32-bit master address included.
constexpr int kModbusCommandBytes = 10;
constexpr int kModbusTableMin = 2 + 2 * kUploadStringMin; // index, count, name and comment
constexpr int kPulseRecordMin = 2;                        // a type code
// A comment row: 4 bytes before its string's byte count.
constexpr int kCommentRowMin = 4 + kUploadStringMin;
} // namespace

bool decodeProgramPart(QDataStream &s)
{
    if (partEmpty(s))
        return false;
    // The version comes from the header of the image just read, before the project rebuilds its
    // programs from that image.
    readCodeImage(s, &g_codeImage);
    g_readProjectVersion = qint32(g_codeImage.nVersion);
    TransferProject *project = TransferProject::current();
    project->rebuildFromUpload();
    // The program part carries no initial values or parameters, so both are reset; their own
    // parts, decoded afterwards, set them again.
    project->setElemInitData(ElemInitData());
    g_plcSettings.resetToDefaults();
    return true;
}

bool decodeModbusPart(QDataStream &s)
{
    if (partEmpty(s))
        return false;
    qint8 marker = 0;
    qint32 length = 0;
    quint8 tableCount = 0;
    // The marker and inner length are read only to move past them; the table count is at most 255.
    s >> marker >> length >> tableCount;
    // Cleared before any check, so a damaged part leaves no tables rather than the old ones.
    modbusTables.clear();
    // Example: 3 tables need at least 3 × 10 = 30 bytes left, else no table is read.
    if (uploadStreamOk(s) && streamCanHold(s, tableCount, kModbusTableMin)) {
        QVector<ModbusTable> tables;
        for (int t = 0; t < tableCount && uploadStreamOk(s); ++t) {
            quint8 index = 0;
            quint8 commandCount = 0;
            s >> index >> commandCount;
            // A command count the remaining bytes cannot hold ends the table loop; tables already
            // read are kept.
            if (!streamCanHold(s, commandCount, kModbusCommandBytes))
                break;
            ModbusTable table;
            table.commands.resize(commandCount);
            for (ModbusCommand &cmd : table.commands) {
                quint32 address = 0;
                s >> cmd.station >> cmd.functionCode >> cmd.slaveAddress >> cmd.length >> address;
                stGraphIOElemVar op;
                // The packed 32-bit PLC address becomes an operand and then its text, which is
                // what the command stores.
                plcAddressToOperand(address, &op);
                cmd.masterElement = operandText(op);
            }
            tables.append(table);
        }
        // Names and comments follow all the tables as a second list in the same order, so they can
        // be read only after every table.
        for (int t = 0; t < tables.size() && uploadStreamOk(s); ++t)
            s >> boundedText(tables[t].name) >> boundedText(tables[t].comment);
        modbusTables = tables;
    }
    // The tree items are added even when the table list stayed empty.
    TransferProject::current()->addModbusTableItems();
    return true;
}

void decodePulseTablePart(QDataStream &s)
{
    // Clearing comes before the empty check, so even an empty part removes the old motion tables.
    clearPulseTables();
    endPlaneSystems(); // the kept plane-system dialog goes with them, as on a close
    if (partEmpty(s))
        return;
    qint32 count = 0;
    s >> count;
    // A zero or negative count, or one the bytes left cannot hold at 2 bytes per record, reads
    // nothing.
    if (count < 1 || !streamCanHold(s, count, kPulseRecordMin))
        return;
    // Each table read gets the project's table parent widget before it is registered.
    QWidget *parent = TransferProject::current()->tableParentWidget();
    for (qint32 i = 0; i < count && uploadStreamOk(s); ++i) {
        ZelPulseTableData *table = nullptr;
        readPulseTable(s, table); // a type without a class gives none and still counts
        if (table) {
            table->setParentWidget(parent);
            registerPulseTable(table);
        }
    }
}

void decodeGraphicsPart(QDataStream &s)
{
    // The old graphics are released even when the part is empty.
    releaseImportedGraphics();
    if (!partEmpty(s))
        readGraphicList(s, importedGraphics);
}

bool decodeCommentPart(QDataStream &s)
{
    if (partEmpty(s))
        return false;
    TransferProject *project = TransferProject::current();
    // A copy of the current window comments, used only for how many windows there are and how many
    // networks each has.
    const QVector<ProgramComments> windows = project->programComments();
    quint16 programCount = 0;
    s >> programCount;
    // Every entry is read, so the table below is found; only those of existing windows apply.
    for (int i = 0; i < programCount && streamCanHold(s, 1, kUploadStringMin + 2); ++i) {
        ProgramComments comments;
        quint16 networkCount = 0;
        s >> boundedText(comments.comment) >> networkCount;
        if (!streamCanHold(s, networkCount, kUploadStringMin))
            break;
        // Example: window 1 has 4 networks but the part lists 6; all 6 texts are read to keep the
        // stream aligned, and only the first 4 are kept.
        const int networks = i < windows.size() ? int(windows[i].networkComments.size()) : 0;
        for (int j = 0; j < networkCount; ++j) {
            QString text;
            s >> boundedText(text);
            if (j < networks)
                comments.networkComments.append(text);
        }
        // A string that failed to read ends the loop before the half-read entry is applied.
        if (!uploadStreamOk(s))
            break;
        if (i < windows.size())
            project->setProgramComments(i, comments);
    }

    // The operand comment table is cleared even when the program list ended early.
    g_elemCommentTable.clear();
    quint16 kindCount = 0;
    s >> kindCount;
    // Each kind takes at least 4 bytes, its kind and row count.
    if (uploadStreamOk(s) && streamCanHold(s, kindCount, 4)) {
        for (int k = 0; k < kindCount; ++k) {
            quint16 kind = 0;
            quint16 rowCount = 0;
            s >> kind >> rowCount;
            if (!streamCanHold(s, rowCount, kCommentRowMin))
                break;
            ElemCommentGroup group;
            group.kind = kind;
            group.rows.resize(rowCount);
            for (ElemCommentEntry &row : group.rows)
                s >> row.address >> row.useCount >> boundedText(row.comment);
            if (!uploadStreamOk(s))
                break;
            g_elemCommentTable.append(group);
        }
    }
    // Comment tables are rebuilt from the new data in every case once the part was not empty.
    project->rebuildCommentTables();
    return true;
}

bool decodeElemInitPart(QDataStream &s)
{
    if (partEmpty(s))
        return false;
    ElemInitData data;
    s >> data.wordCount >> data.startAddress;
    // Word counts become byte offsets; example: start 100 and count 10 give a 220-byte image with
    // the values placed from byte 200.
    const int first = 2 * int(data.startAddress);
    const int wanted = 2 * int(data.wordCount);
    // Bytes before the start, and any the stream lacks, stay zero.
    data.values = QByteArray(first + wanted, '\0');
    if (uploadStreamOk(s)) {
        // Only what the stream still holds is copied, so a short part fills just a prefix of the
        // range.
        const qint64 available = qMin(qint64(wanted), streamBytesLeft(s));
        if (available > 0)
            s.readRawData(data.values.data() + first, int(available));
    }
    TransferProject::current()->setElemInitData(data);
    return true;
}

bool decodeConfigPart(QDataStream &s)
{
    if (partEmpty(s))
        return false;
    quint16 length = 0;
    // The record's 16-bit length is read past; readPlcSettings reads the record itself.
    s >> length;
    readPlcSettings(s, &g_plcSettings);
    return true;
}

QString decodeUploadedPart(quint8 uploadCode, const QByteArray &block)
{
    QDataStream s(block);
    // The byte order set here applies to the length and to every field the decoders read.
    UpDownComm::prepareStream(s);
    qint32 length = 0;
    // The block's own length is read past, so decoders see only what follows it.
    s >> length;
    switch (uploadCode) {
    case 0x76:
        return decodeProgramPart(s) ? QString() : translated(QT_TRANSLATE_NOOP("QUploadDlg", "程序内容为空！"));
    case 0x80:
        // Modbus, pulse and graphics parts never produce a warning, even when empty.
        decodeModbusPart(s);
        return QString();
    case 0x73:
        decodePulseTablePart(s);
        return QString();
    case 0x74:
        decodeGraphicsPart(s);
        return QString();
    case 0x79:
        return decodeCommentPart(s) ? QString() : translated(QT_TRANSLATE_NOOP("QUploadDlg", "注释为空！"));
    case 0x77:
        return decodeElemInitPart(s) ? QString() : translated(QT_TRANSLATE_NOOP("QUploadDlg", "软元件表为空！"));
    case 0x78:
        return decodeConfigPart(s) ? QString() : translated(QT_TRANSLATE_NOOP("QUploadDlg", "配置信息为空！"));
    default:
        return QString();
    }
}
