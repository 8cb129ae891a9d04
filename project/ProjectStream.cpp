#include "project/ProjectStream.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QRegularExpression>

#include "common/CellMetrics.h"
#include "common/PlcModels.h"
#include "common/PlcSettingsStream.h"
#include "common/ProjectTableStreams.h"
#include "common/StreamChecks.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/CellStream.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderStream.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/ImportedGraphics.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PulseTableForms.h"
#include "motion/PulseTableReader.h"
#include "online/MonitorTableSection.h"
#include "project/CommentTable.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectPulseTables.h"
#include "settings/ModbusTableList.h"
#include "tools/ElemCommentTable.h"

bool resizeProgramNetworks(ZelPLCLadder *program, int networks);

namespace {

constexpr qint64 kStringMin = 4;                         // a QString's byte count
constexpr qint64 kVarRowMin = 3 * kStringMin + 2 + 4 + kStringMin;
constexpr qint64 kWindowRecordMin = 4 + 4 + kStringMin + 4;
constexpr qint64 kFunctionBlockMin = 4 + 4 + 2 * kStringMin + 4;
constexpr qint64 kMotionRecordMin = 4 + 2;

bool ok(const QDataStream &s)
{
    return s.status() == QDataStream::Ok;
}

void setupStream(QDataStream &s)
{
    s.setVersion(12);
    s.setByteOrder(QDataStream::LittleEndian);
}

// Restores g_readProjectVersion when the staging ends.
struct VersionGuard
{
    qint32 saved = g_readProjectVersion;
    ~VersionGuard() { g_readProjectVersion = saved; }
};

bool readHead(QDataStream &s, ProjectStreamData &out)
{
    qint32 magic = 0;
    s >> magic;
    if (!ok(s) || magic != kProjectMagic)
        return false;
    out.sectionTable.clear();
    for (int i = 0; i < 6; ++i) {
        qint32 index = 0, value = 0;
        s >> index >> value;
        out.sectionTable.append({index, value});
    }
    s >> out.version;
    return ok(s);
}

bool readPrograms(QDataStream &s, ProjectStreamData &out)
{
    qint32 n = 0;
    s >> boundedText(out.caption) >> n;
    if (!ok(s) || n < 1 || n > kMaxProjectPrograms || !streamCanHold(s, n, kStringMin))
        return false;
    out.programs.resize(n);
    for (ProjectProgramEntry &p : out.programs) {
        quint32 captionKind = 0;
        s >> boundedText(p.caption);
        if (!ok(s) || !parseProgramCaption(p.caption, &captionKind, &p.number, &p.name))
            return false;
    }
    if (!streamCanHold(s, n, kWindowRecordMin))
        return false;
    for (ProjectProgramEntry &p : out.programs) {
        s >> p.networkDelta >> p.canvasValue >> boundedText(p.windowCaption) >> p.kind;
        if (!ok(s) || p.kind < 0 || p.kind > int(PLCPRG_PID) || p.networks() < 1
            || p.networks() > kMaxNetworks)
            return false;
    }
    return true;
}

bool readDisplayAndVars(QDataStream &s, ProjectStreamData &out)
{
    QColor colour;
    QFont font;
    s >> colour >> colour >> colour >> font >> font;
    if (!ok(s))
        return false;
    if (out.version > 3) {
        qint32 rows = 0;
        s >> rows;
        if (!ok(s) || !streamCanHold(s, rows, kVarRowMin))
            return false;
        out.varTable.resize(rows);
        for (VarTableEntry &row : out.varTable)
            readVarTableEntry(s, row);
    }
    return ok(s);
}

// Proves each body whole, the way the program reader reads it; notes where it starts.
bool readBodies(QDataStream &s, ProjectStreamData &out)
{
    for (ProjectProgramEntry &p : out.programs) {
        // A network's body takes at least its row count and one row of ten cells.
        if (!streamCanHold(s, p.networks(), 4 + 10 * kMinCellRecordBytes))
            return false;
        p.bodyOffset = s.device()->pos();
        if (!skipProgramBody(s, p.networks()))
            return false;
    }
    return true;
}

bool readComments(QDataStream &s, ProjectStreamData &out)
{
    for (ProjectProgramEntry &p : out.programs) {
        s >> boundedText(p.comments.comment);
        if (!ok(s) || !streamCanHold(s, p.networks(), 4 + kStringMin))
            return false;
        p.comments.networkComments.resize(p.networks());
        for (QString &text : p.comments.networkComments) {
            qint32 index = 0;
            s >> index >> boundedText(text);
        }
        if (!ok(s))
            return false;
    }
    return readCommentTable(s, [&out](quint16 kind, quint16 address, const QString &comment,
                                      quint16 useCount) {
        out.commentRows.append({kind, address, comment, useCount});
    }) && ok(s);
}

bool readSettings(QDataStream &s, ProjectStreamData &out)
{
    readElemInitData(s, out.elemInit);
    s >> out.commentEditing;
    if (!ok(s) || !streamCanHold(s, out.programs.size(), 1 + kStringMin))
        return false;
    for (ProjectProgramEntry &p : out.programs)
        s >> p.passwordSet >> boundedText(p.password);
    if (!ok(s))
        return false;
    out.plcSettings = g_plcSettings;
    readPlcSettings(s, &out.plcSettings);
    s >> out.modelCode;
    if (!ok(s))
        return false;
    readModbusTableList(s, out.modbusTables);
    return ok(s);
}

bool readBlocksAndTables(QDataStream &s, ProjectStreamData &out)
{
    qint32 blocks = 0;
    s >> blocks;
    if (!ok(s) || !streamCanHold(s, blocks, kFunctionBlockMin))
        return false;
    out.functionBlocks.resize(blocks);
    for (FunctionBlockRecord &block : out.functionBlocks)
        readFunctionBlock(s, block);
    s >> out.macroCounter;
    if (!ok(s))
        return false;
    out.hasMonitorTables = out.version >= kMonitorSectionFirstVersion;
    if (out.hasMonitorTables) {
        readMonitorTables(s, out.monitorTables);
        if (!ok(s))
            return false;
    }
    out.hasAutoSave = out.version > 6;
    if (out.hasAutoSave)
        s >> out.autoSaveEnabled >> out.autoSaveMinutes;
    return ok(s);
}

// From version 10 on every record carries its length, so the section is walked without making
// tables (a plane system's reader changes the open project's planes). A version-9 section is
// the last one of its stream and is proved when it is applied.
bool walkMotionTables(QDataStream &s, ProjectStreamData &out)
{
    out.hasMotionTables = out.version > 8;
    if (!out.hasMotionTables)
        return true;
    out.motionOffset = s.device()->pos();
    if (out.version == 9)
        return true;
    qint32 count = 0;
    s >> count;
    if (!ok(s) || !streamCanHold(s, count, kMotionRecordMin))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        qint32 length = 0;
        qint16 typeCode = 0;
        s >> length >> typeCode;
        if (!ok(s) || length < kMotionRecordMin)
            return false;
        // A plane system states a fixed length whatever its layout holds (88 for the 95 bytes
        // of the full one): it is stepped over by its layout.
        qint64 bytes = length;
        if (typeCode == PULSE_TABLE_PLANE) {
            bytes = planeFullLayoutOnRead() ? ZelPulseTableDataOfPlaneSYS::kFullBytes
                                            : ZelPulseTableDataOfPlaneSYS::kShortBytes;
        }
        if (bytes - kMotionRecordMin > streamBytesLeft(s))
            return false;
        s.skipRawData(int(bytes - kMotionRecordMin));
    }
    return ok(s);
}

} // namespace

bool resizeProgramNetworks(ZelPLCLadder *program, int networks)
{
    while (program->networkCount < networks && program->appendNetwork()) {
    }
    while (program->networkCount > networks) {
        LadNetworkNode *last = program->networks().last();
        if (!program->removeNetwork(last))
            break;
        delete last;
    }
    return program->networkCount == networks;
}

QVector<QPair<qint32, qint32>> defaultSectionTable()
{
    QVector<QPair<qint32, qint32>> table;
    for (qint32 i = 0; i < 6; ++i)
        table.append({i, 0});
    return table;
}

void writeProjectStream(QDataStream &s, const ProjectWriteView &view)
{
    s << kProjectMagic;
    for (const auto &pair : defaultSectionTable())
        s << pair.first << pair.second;
    s << qint32(g_fileVersion) << view.caption << qint32(view.programs.size());
    for (const ProjectWriteProgram &p : view.programs)
        s << p.caption;
    for (const ProjectWriteProgram &p : view.programs) {
        s << qint32(p.program ? p.program->networkCount - 16 : -15) << p.canvasValue
          << p.windowCaption << qint32(p.program ? p.program->info.kind : 0);
    }
    s << g_qclrElemVarClr << g_qclrElemCommentClr << g_qclrMonitorDataClr << g_qfontCommentFont
      << g_qfontVariableFont;
    s << qint32(g_varTable.size());
    for (const VarTableEntry &row : std::as_const(g_varTable))
        writeVarTableEntry(s, row);
    for (const ProjectWriteProgram &p : view.programs) {
        if (p.program)
            s << p.program;
        else
            s << qint32(1); // never reached: every window has its program
    }
    for (const ProjectWriteProgram &p : view.programs) {
        const ProgramComments c = p.program ? programCommentsOf(*p.program) : ProgramComments();
        s << c.comment;
        for (int i = 0; i < c.networkComments.size(); ++i)
            s << qint32(i) << c.networkComments.at(i);
    }
    writeCommentTable(s, g_elemCommentTable);
    writeElemInitData(s, view.elemInit);
    s << view.commentEditing;
    for (const ProjectWriteProgram &p : view.programs) {
        s << bool(p.program && p.program->info.passwordSet)
          << (p.program ? p.program->info.password : QString());
    }
    writePlcSettings(s, &g_plcSettings);
    s << qint32(g_plcModelCode);
    writeModbusTableList(s, modbusTables);
    s << qint32(view.macroNames.size());
    for (int i = 0; i < view.macroNames.size(); ++i) {
        FunctionBlockRecord record = i < g_functionBlocks.size() ? g_functionBlocks.at(i)
                                                                 : FunctionBlockRecord();
        record.reserved = 0;
        record.name = view.macroNames.at(i);
        writeFunctionBlock(s, record);
    }
    s << view.macroCounter;
    writeMonitorTables(s, g_monitorTables);
    s << g_autoSaveEnabled << qint32(g_autoSaveMinutes);
    writeProjectPulseTables(s);
    writeGraphicList(s, importedGraphics);
}

QByteArray projectStreamBytes(const ProjectWriteView &view)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream s(&buffer);
    setupStream(s);
    writeProjectStream(s, view);
    return ok(s) ? bytes : QByteArray();
}

bool parseProgramCaption(const QString &caption, quint32 *kind, quint16 *number, QString *name)
{
    static const QRegularExpression form(
        QStringLiteral("^(.*)\\((OB|SBR|INTR|PID)([0-9]{1,3})\\)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(caption);
    if (!m.hasMatch())
        return false;
    const QString tag = m.captured(2);
    const PLCPRG_TYPE_E k = tag == QLatin1String("OB")    ? PLCPRG_MAIN
                            : tag == QLatin1String("SBR") ? PLCPRG_SUBROUTINE
                            : tag == QLatin1String("INTR") ? PLCPRG_INTERRUPT
                                                           : PLCPRG_PID;
    const int index = m.captured(3).toInt();
    if (index > programIndexLimit(k))
        return false;
    *kind = k;
    *number = quint16(programNumberBase(k) + index);
    *name = m.captured(1);
    return true;
}

ProjectStreamData::~ProjectStreamData()
{
    qDeleteAll(graphics);
}

QList<CADGraphPlaneSYS *> ProjectStreamData::takeGraphics()
{
    return std::exchange(graphics, {});
}

ProjectReadResult readProjectStream(const QByteArray &bytes, ProjectStreamData &out)
{
    out.bytes = bytes;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QDataStream s(&buffer);
    setupStream(s);
    if (!readHead(s, out))
        return ProjectReadResult::NotProject;
    VersionGuard version;
    g_readProjectVersion = out.version;
    bool sound = readPrograms(s, out) && readDisplayAndVars(s, out) && readBodies(s, out)
        && readComments(s, out) && readSettings(s, out) && readBlocksAndTables(s, out)
        && walkMotionTables(s, out);
    if (sound && out.version > 16)
        sound = readGraphicList(s, out.graphics) && ok(s);
    return sound ? ProjectReadResult::Ok : ProjectReadResult::Damaged;
}

bool readProgramBody(const ProjectStreamData &data, const ProjectProgramEntry &entry,
                     ZelPLCLadder *program)
{
    QBuffer buffer;
    buffer.setData(data.bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!program || program->networkCount != entry.networks() || !buffer.seek(entry.bodyOffset))
        return false;
    QDataStream s(&buffer);
    setupStream(s);
    s >> program;
    return ok(s);
}

bool readStagedMotionTables(const ProjectStreamData &data, QWidget *parent)
{
    if (!data.hasMotionTables)
        return true;
    QBuffer buffer;
    buffer.setData(data.bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!buffer.seek(data.motionOffset))
        return false;
    QDataStream s(&buffer);
    setupStream(s);
    const qint32 saved = g_readProjectVersion;
    g_readProjectVersion = data.version;
    const bool sound = readProjectPulseTables(s, parent);
    g_readProjectVersion = saved;
    return sound;
}
