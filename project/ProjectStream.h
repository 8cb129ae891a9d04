#pragma once
// The project stream: one byte sequence holding a whole project (host message "ZELC", ".tvp"
// files and start-up files). QDataStream version 12, little-endian, 25 sections in a fixed
// order; older versions lack some trailing sections.
//
// The writer takes the programs and function-block names from a view the main window builds;
// everything else it takes from the project's global tables.
//
// The reader is outside input: it reads every section into a ProjectStreamData first, with every
// count bounded by the data model and by the bytes left, and checks each section's status.
// Program bodies are walked record by record to prove them whole, without building cells, and
// are read into the real programs when the project is applied. Nothing of the open project
// changes while staging, so a damaged stream can be refused with the old project intact.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "funcblocks/FunctionBlockRecord.h"
#include "funcblocks/VarTableEntry.h"
#include "link/TransferProject.h"
#include "online/MonitorTables.h"
#include "settings/ModbusTable.h"
#include "settings/PlcSettings.h"
#include "tools/ElemInitData.h"

class CADGraphPlaneSYS;
class QDataStream;
class QWidget;
class ZelPLCLadder;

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
// other form or an index outside its kind's range.
bool parseProgramCaption(const QString &caption, quint32 *kind, quint16 *number, QString *name);

struct ProjectProgramEntry
{
    QString caption;
    qint32 networkDelta = 0; // networks - 16
    qint32 canvasValue = 0;
    QString windowCaption;
    qint32 kind = 0;
    QString name;       // from the caption
    quint16 number = 0; // from the caption
    qint64 bodyOffset = 0;
    ProgramComments comments;
    bool passwordSet = false;
    QString password;
    int networks() const { return 16 + networkDelta; }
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
    ~ProjectStreamData(); // deletes the graphics not taken

    QByteArray bytes; // the whole stream the offsets point into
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
    bool hasMotionTables = false;
    qint64 motionOffset = 0; // the motion-table section, read when the project is applied
    QList<CADGraphPlaneSYS *> graphics; // owned until taken

    // Hands the graphics over (the caller owns them from then on).
    QList<CADGraphPlaneSYS *> takeGraphics();
};

enum class ProjectReadResult { Ok, NotProject, Damaged };

// Stages the stream in `bytes`. g_readProjectVersion is the stream's version during the read
// and is restored afterwards; nothing else global changes. The PLC-settings layout follows
// g_fileDialogRunning as it stands.
ProjectReadResult readProjectStream(const QByteArray &bytes, ProjectStreamData &out);
// Appends empty networks or removes (and deletes) the last ones until the program has that many;
// false when it could not (the 1000-network limit).
bool resizeProgramNetworks(ZelPLCLadder *program, int networks);
// Reads the body of a staged program into `program`, which has entry.networks() networks.
bool readProgramBody(const ProjectStreamData &data, const ProjectProgramEntry &entry,
                     ZelPLCLadder *program);
// Reads the motion-table section into pulseTableIdMap (the registry emptied before by the
// caller); every table gets `parent` for its editor. False when the section is damaged.
bool readStagedMotionTables(const ProjectStreamData &data, QWidget *parent);
