#pragma once
// The project stream: one byte sequence holding a whole project (host message "ZELC", ".tvp"
// files and start-up files). QDataStream version 12, little-endian, 25 sections in a fixed
// order; older versions lack some trailing sections.
//
// The writer takes the programs and function-block names from a view the main window builds;
// everything else it takes from the project's global tables.
//
// The reader is outside input: it stages the whole stream into a ProjectStreamData before the
// open project changes at all. Every count is bounded by the data model and by the bytes left,
// and each section's status is checked. The programs are built once, into program objects of
// their own outside the registry, read straight from the bytes; the motion tables and the
// imported graphics are made as objects nobody else knows yet. A damaged stream is refused
// with the open project intact; a sound one is handed over whole, and the main window swaps
// its parts in.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "funcblocks/FunctionBlockRecord.h"
#include "funcblocks/VarTableEntry.h"
#include "online/MonitorTables.h"
#include "settings/ModbusTable.h"
#include "settings/PlcSettings.h"
#include "tools/ElemInitData.h"

class CADGraphPlaneSYS;
class QDataStream;
class ZelPLCLadder;
class ZelPulseTableData;

inline constexpr qint32 kProjectMagic = 0x12345678;
inline constexpr int kMaxProjectPrograms = 59;

// ---- writing ----
struct ProjectWriteProgram
{
    QString caption;       // text of the program's tree item
    QString windowCaption; // the window's caption (normally the same)
    qint32 canvasValue = 0;
    ZelPLCLadder *program = nullptr;
};

struct ProjectWriteView
{
    QString caption; // project caption (the tree's top item)
    QVector<ProjectWriteProgram> programs;
    QStringList macroNames; // function-block item texts, in tree order
    qint32 macroCounter = 0;
    ElemInitData elemInit;
    bool commentEditing = true;
};

// The six section-table pairs the writer writes: {0,0} ... {5,0}.
QVector<QPair<qint32, qint32>> defaultSectionTable();
// Writes sections 1 to 25 (version g_fileVersion). Version and byte order are the caller's.
void writeProjectStream(QDataStream &s, const ProjectWriteView &view);
// The whole stream in memory (version 12, little-endian); empty when the writer failed (a
// record the form cannot carry).
QByteArray projectStreamBytes(const ProjectWriteView &view);

// ---- reading ----
// Parses a program caption "Name(OB0)", "Name(SBRn)", "Name(INTRn)", "Name(PIDn)": the kind,
// the program number (0, 10+n, 100+n, 200+n) and the name before the last "(". False for any
// other form, an index outside its kind's range, or a caption the project tree cannot file
// (it files a program by the two letters after the first "(").
bool parseProgramCaption(const QString &caption, quint32 *kind, quint16 *number, QString *name);

struct ProjectProgramEntry
{
    QString caption;
    qint32 networkDelta = 0; // networks - 16
    qint32 canvasValue = 0;
    QString windowCaption;
    qint32 kind = 0;
    QString name;       // from the caption
    quint16 number = 0; // the number the program takes (from the caption)
    // Counted in 64 bits: any stored delta gives a count the bounds can be held against.
    qint64 networks() const { return 16 + qint64(networkDelta); }
};

struct ProjectCommentRow
{
    quint16 kind = 0;
    quint16 address = 0;
    QString comment;
    quint16 useCount = 0;
};

class ProjectStreamData
{
public:
    ProjectStreamData() = default;
    ProjectStreamData(const ProjectStreamData &) = delete;
    ProjectStreamData &operator=(const ProjectStreamData &) = delete;
    ~ProjectStreamData(); // deletes the programs, tables and graphics not taken

    // Where each section of the stream begins: section n (1 to 25) at index n - 1, -1 for one
    // the stream's version lacks or the reading did not reach. A damaged stream's report and
    // the tests that damage streams on purpose read it.
    QVector<qint64> sectionOffsets = QVector<qint64>(25, -1);
    QVector<QPair<qint32, qint32>> sectionTable;
    qint32 version = 0;
    QString caption;
    QVector<ProjectProgramEntry> programs;
    QVector<VarTableEntry> varTable;
    QVector<ProjectCommentRow> commentRows;
    ElemInitData elemInit;
    bool commentEditing = true;
    PlcSettings plcSettings;
    qint32 modelCode = 0;
    QVector<ModbusTable> modbusTables;
    QVector<FunctionBlockRecord> functionBlocks;
    qint32 macroCounter = 0;
    bool hasMonitorTables = false;
    QList<MonitorTable> monitorTables;
    bool hasAutoSave = false;
    bool autoSaveEnabled = false;
    qint32 autoSaveMinutes = 0;

    // Made from the stream and owned here until taken:
    // - one program per entry, with its body, comments, protection and identity, outside the
    //   registry and without a canvas;
    QVector<ZelPLCLadder *> ladders;
    // - the motion tables in stream order, registered nowhere (a plane system holds no plane);
    QVector<ZelPulseTableData *> motionTables;
    // - the imported graphics.
    QList<CADGraphPlaneSYS *> graphics;

    // Hand the parts over; the caller owns them from then on.
    ZelPLCLadder *takeProgram(int i);
    QVector<ZelPulseTableData *> takeMotionTables();
    QList<CADGraphPlaneSYS *> takeGraphics();
};

enum class ProjectReadResult { Ok, NotProject, Damaged };

// Stages the stream in `bytes` whole. While it runs, the readers see the stream's version in
// g_readProjectVersion, its variables in g_varTable and the ladder state a new project starts
// from; all three are as before afterwards, and nothing else global changes (the program
// registry included). The PLC-settings layout follows g_fileDialogRunning as it stands.
ProjectReadResult readProjectStream(const QByteArray &bytes, ProjectStreamData &out);
// Appends empty networks or removes (and deletes) the last ones until the program has that many;
// false when it could not (the 1000-network limit).
bool resizeProgramNetworks(ZelPLCLadder *program, int networks);
