#include "project/ProjectStream.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QRegularExpression>

#include "common/ByteReader.h"
#include "common/CellMetrics.h"
#include "common/PlcModels.h"
#include "common/PlcSettingsStream.h"
#include "common/ProjectTableStreams.h"
#include "common/StreamChecks.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/CellOperandParser.h"
#include "ladder/CellStream.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderStream.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "link/TransferProject.h"
#include "motion/ImportedGraphics.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PulseTableForms.h"
#include "motion/PulseTableData.h"
#include "online/MonitorTableSection.h"
#include "project/CommentTable.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectPulseTables.h"
#include "settings/ModbusTableList.h"
#include "tools/ElemCommentTable.h"

namespace {

constexpr qint64 kStringMin = 4;                         // a QString's byte count
constexpr qint64 kVarRowMin = 3 * kStringMin + 2 + 4 + kStringMin;
constexpr qint64 kWindowRecordMin = 4 + 4 + kStringMin + 4;
constexpr qint64 kFunctionBlockMin = 4 + 4 + 2 * kStringMin + 4;
// A network's body takes at least its row count and one row of ten cells.
constexpr qint64 kNetworkBodyMin = 4 + kRowCells * kMinCellRecordBytes;
constexpr qint64 kNetworkCommentMin = 4 + kStringMin; // its index and its comment
constexpr qint64 kMotionRecordMin = 4 + 2;             // its length and its type code

bool ok(const QDataStream &s)
{
    return s.status() == QDataStream::Ok;
}

bool ok(const ByteReader &in)
{
    return in.status() == QDataStream::Ok;
}

void setupStream(QDataStream &s)
{
    s.setVersion(12);
    s.setByteOrder(QDataStream::LittleEndian);
}

// While a stream is staged, its readers see what they would see once the open project is
// gone: the stream's version, its variables (operand texts may name them) and the ladder
// state a new project starts from (normal display and row height, write mode). Each is given
// back when the staging ends.
class StagingScope
{
public:
    StagingScope()
        : m_version(g_readProjectVersion), m_display(g_displayMode), m_edit(g_editMode),
          m_cellHeight(g_cellHeight)
    {
        g_displayMode = DISPLAY_NORMAL;
        g_editMode = EDITMODE_WRITE;
        g_cellHeight = g_rowHeight;
    }
    ~StagingScope()
    {
        g_readProjectVersion = m_version;
        g_displayMode = m_display;
        g_editMode = m_edit;
        g_cellHeight = m_cellHeight;
        if (m_variables)
            g_varTable.swap(*m_variables);
    }
    StagingScope(const StagingScope &) = delete;
    StagingScope &operator=(const StagingScope &) = delete;

    // The stream's variables stand in the project's table until the staging ends.
    void lendVariables(QVector<VarTableEntry> *variables)
    {
        m_variables = variables;
        g_varTable.swap(*m_variables);
    }

private:
    qint32 m_version;
    quint8 m_display;
    quint8 m_edit;
    quint16 m_cellHeight;
    QVector<VarTableEntry> *m_variables = nullptr;
};

// Notes where section n begins.
void markSection(ProjectStreamData &out, int n, qint64 offset)
{
    out.sectionOffsets[n - 1] = offset;
}

void markSection(ProjectStreamData &out, int n, const QDataStream &s)
{
    markSection(out, n, s.device()->pos());
}

bool readHead(QDataStream &s, ProjectStreamData &out)
{
    markSection(out, 1, s);
    qint32 magic = 0;
    s >> magic;
    if (!ok(s) || magic != kProjectMagic)
        return false;
    markSection(out, 2, s);
    out.sectionTable.clear();
    for (int i = 0; i < 6; ++i) {
        qint32 index = 0, value = 0;
        s >> index >> value;
        out.sectionTable.append({index, value});
    }
    markSection(out, 3, s);
    s >> out.version;
    return ok(s);
}

// The number the open gives a program: its caption's, unless that lies outside the range of
// the kind its window record names; then the one a new program of that kind takes (the kind's
// first number plus the programs of the kind before it). The main program is number 0.
void assignProgramNumbers(QVector<ProjectProgramEntry> &programs)
{
    int made[PLCPRG_PID + 1] = {};
    for (ProjectProgramEntry &p : programs) {
        const quint32 kind = quint32(p.kind);
        if (kind == PLCPRG_MAIN) {
            p.number = 0;
            continue;
        }
        const quint16 base = programNumberBase(kind);
        const quint16 fresh = quint16(base + made[kind]++);
        const quint16 index = quint16(p.number - base);
        if (index > programIndexLimit(kind))
            p.number = fresh;
    }
}

bool readPrograms(QDataStream &s, ProjectStreamData &out)
{
    qint32 n = 0;
    markSection(out, 4, s);
    s >> boundedText(out.caption);
    markSection(out, 5, s);
    s >> n;
    if (!ok(s) || n < 1 || n > kMaxProjectPrograms || !streamCanHold(s, n, kStringMin))
        return false;
    out.programs.resize(n);
    markSection(out, 6, s);
    for (ProjectProgramEntry &p : out.programs) {
        quint32 captionKind = 0;
        s >> boundedText(p.caption);
        if (!ok(s) || !parseProgramCaption(p.caption, &captionKind, &p.number, &p.name))
            return false;
    }
    if (!streamCanHold(s, n, kWindowRecordMin))
        return false;
    markSection(out, 7, s);
    for (ProjectProgramEntry &p : out.programs) {
        s >> p.networkDelta >> p.canvasValue >> boundedText(p.windowCaption) >> p.kind;
        if (!ok(s) || p.kind < 0 || p.kind > int(PLCPRG_PID) || p.networks() < 1
            || p.networks() > kMaxNetworks)
            return false;
    }
    assignProgramNumbers(out.programs);
    return true;
}

bool readDisplayAndVars(QDataStream &s, ProjectStreamData &out)
{
    QColor colour;
    QFont font;
    markSection(out, 8, s);
    s >> colour >> colour >> colour;
    markSection(out, 9, s);
    s >> font >> font;
    if (!ok(s))
        return false;
    if (out.version > 3) {
        markSection(out, 10, s);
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

// Section 12 for one program: its comment, then per network its index (not used) and its
// comment, set on the program built from section 11.
bool stageProgramComments(ByteReader &in, ZelPLCLadder *program)
{
    ProgramComments comments;
    in >> comments.comment;
    if (!ok(in) || !streamCanHold(in, program->networkCount, kNetworkCommentMin))
        return false;
    comments.networkComments.resize(program->networkCount);
    for (QString &text : comments.networkComments) {
        qint32 index = 0;
        in >> index >> text;
    }
    if (!ok(in))
        return false;
    applyProgramComments(*program, comments);
    return true;
}

// Sections 11 and 12, the bulk of a big project, read straight from the bytes: each program
// is built once, into a program of its own with the stored number of networks; then each gets
// its comments. The data stream goes on after them.
bool stagePrograms(QDataStream &s, const QByteArray &bytes, ProjectStreamData &out)
{
    QIODevice *device = s.device();
    ByteReader in(bytes.constData(), bytes.size(), device->pos());
    const CellOperandParseCache parsed; // the programs repeat their operands
    markSection(out, 11, in.position());
    for (const ProjectProgramEntry &p : std::as_const(out.programs)) {
        if (!streamCanHold(in, p.networks(), kNetworkBodyMin))
            return false;
        ZelPLCLadder *program =
            ZelPLCLadder::makeUnregistered(PLCPRG_TYPE_E(p.kind), p.number, p.name);
        out.ladders.append(program);
        if (!resizeProgramNetworks(program, int(p.networks())))
            return false;
        in >> program;
        if (!ok(in))
            return false;
    }
    markSection(out, 12, in.position());
    for (ZelPLCLadder *program : std::as_const(out.ladders)) {
        if (!stageProgramComments(in, program))
            return false;
    }
    return device->seek(in.position());
}

bool readCommentRows(QDataStream &s, ProjectStreamData &out)
{
    markSection(out, 13, s);
    return readCommentTable(s, [&out](quint16 kind, quint16 address, const QString &comment,
                                      quint16 useCount) {
        out.commentRows.append({kind, address, comment, useCount});
    }) && ok(s);
}

bool readSettings(QDataStream &s, ProjectStreamData &out)
{
    markSection(out, 14, s);
    readElemInitData(s, out.elemInit);
    markSection(out, 15, s);
    s >> out.commentEditing;
    if (!ok(s) || !streamCanHold(s, out.ladders.size(), 1 + kStringMin))
        return false;
    markSection(out, 16, s);
    for (ZelPLCLadder *program : std::as_const(out.ladders)) {
        bool protectedProgram = false;
        s >> protectedProgram >> boundedText(program->info.password);
        program->info.passwordSet = protectedProgram ? 1 : 0;
    }
    if (!ok(s))
        return false;
    out.plcSettings = g_plcSettings;
    markSection(out, 17, s);
    readPlcSettings(s, &out.plcSettings);
    markSection(out, 18, s);
    s >> out.modelCode;
    if (!ok(s))
        return false;
    markSection(out, 19, s);
    readModbusTableList(s, out.modbusTables);
    return ok(s);
}

bool readBlocksAndTables(QDataStream &s, ProjectStreamData &out)
{
    qint32 blocks = 0;
    markSection(out, 20, s);
    s >> blocks;
    if (!ok(s) || !streamCanHold(s, blocks, kFunctionBlockMin))
        return false;
    out.functionBlocks.resize(blocks);
    for (FunctionBlockRecord &block : out.functionBlocks)
        readFunctionBlock(s, block);
    markSection(out, 21, s);
    s >> out.macroCounter;
    if (!ok(s))
        return false;
    out.hasMonitorTables = out.version >= kMonitorSectionFirstVersion;
    if (out.hasMonitorTables) {
        markSection(out, 22, s);
        readMonitorTables(s, out.monitorTables);
        if (!ok(s))
            return false;
    }
    out.hasAutoSave = out.version > 6;
    if (out.hasAutoSave) {
        markSection(out, 23, s);
        s >> out.autoSaveEnabled >> out.autoSaveMinutes;
    }
    return ok(s);
}

// From version 10 on every motion-table record carries its length: the section must be walked
// whole by those lengths, or the stream is damaged even where the tables read by their contents.
// A plane system states a fixed length whatever its layout holds (88 for the 95 bytes of the
// full one): it is stepped over by its layout. Gives where the walk ends.
bool walkMotionRecords(QDataStream &s, qint64 *end)
{
    const qint64 start = s.device()->pos();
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
        qint64 bytes = length;
        if (typeCode == PULSE_TABLE_PLANE) {
            bytes = planeFullLayoutOnRead() ? ZelPulseTableDataOfPlaneSYS::kFullBytes
                                            : ZelPulseTableDataOfPlaneSYS::kShortBytes;
        }
        if (bytes - kMotionRecordMin > streamBytesLeft(s))
            return false;
        s.skipRawData(int(bytes - kMotionRecordMin));
    }
    *end = s.device()->pos();
    return ok(s) && s.device()->seek(start);
}

// Sections 24 and 25: every motion table and every graphic made whole, registered nowhere.
bool readMotionAndGraphics(QDataStream &s, ProjectStreamData &out)
{
    if (out.version > 8) {
        markSection(out, 24, s);
        qint64 walked = -1;
        if (out.version > 9 && !walkMotionRecords(s, &walked))
            return false;
        if (!readProjectPulseTables(s, out.motionTables))
            return false;
        // The graphics follow where the records' lengths end; tables whose contents end
        // elsewhere leave no sound place to read them from.
        if (out.version > 16 && s.device()->pos() != walked)
            return false;
    }
    if (out.version > 16) {
        markSection(out, 25, s);
        return readGraphicList(s, out.graphics) && ok(s);
    }
    return true;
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
    // The project tree files a program by the two letters after the caption's first "(".
    const QString letters = caption.mid(caption.indexOf(QLatin1Char('(')) + 1, 2);
    if (letters != QLatin1String("OB") && letters != QLatin1String("SB")
        && letters != QLatin1String("IN") && letters != QLatin1String("PI"))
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
    qDeleteAll(ladders);
    qDeleteAll(motionTables);
    qDeleteAll(graphics);
}

ZelPLCLadder *ProjectStreamData::takeProgram(int i)
{
    return i >= 0 && i < ladders.size() ? std::exchange(ladders[i], nullptr) : nullptr;
}

QVector<ZelPulseTableData *> ProjectStreamData::takeMotionTables()
{
    return std::exchange(motionTables, {});
}

QList<CADGraphPlaneSYS *> ProjectStreamData::takeGraphics()
{
    return std::exchange(graphics, {});
}

ProjectReadResult readProjectStream(const QByteArray &bytes, ProjectStreamData &out)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QDataStream s(&buffer);
    setupStream(s);
    if (!readHead(s, out))
        return ProjectReadResult::NotProject;
    StagingScope scope;
    g_readProjectVersion = out.version;
    bool sound = readPrograms(s, out) && readDisplayAndVars(s, out);
    if (sound) {
        scope.lendVariables(&out.varTable);
        sound = stagePrograms(s, bytes, out) && readCommentRows(s, out) && readSettings(s, out)
            && readBlocksAndTables(s, out) && readMotionAndGraphics(s, out);
    }
    return sound ? ProjectReadResult::Ok : ProjectReadResult::Damaged;
}
