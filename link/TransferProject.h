#pragma once
// The open project as the transfer parts see it, beyond the program-wide records they read and
// write themselves (code image, PLC parameters, comment table, Modbus tables, motion tables,
// imported graphics): its name, the comments of its program windows, its element initial
// values, and the project operations an upload triggers. The main window implements it and
// installs itself; every call comes in the GUI thread.

#include "tools/ElemInitData.h"

#include <QString>
#include <QVector>

class QWidget;
class ZelPLCLadder;

// The comments of one program: its own and one per network, in network order.
struct ProgramComments
{
    QString comment;
    QVector<QString> networkComments;

    bool operator==(const ProgramComments &o) const
    {
        return comment == o.comment && networkComments == o.networkComments;
    }
};

class TransferProject
{
public:
    virtual ~TransferProject();

    virtual QString projectName() const = 0;
    // One entry per program window, in project order (main program first); an entry has as
    // many network comments as its program has networks.
    virtual QVector<ProgramComments> programComments() const = 0;
    virtual ElemInitData elemInitData() const = 0;

    // ---- what an upload does to the project ----
    // Replaces every program and its window by those of g_codeImage (main program first, then
    // the subprograms in image order).
    virtual void rebuildFromUpload() = 0;
    // Sets the comment of program window `window` and of its first networks, one per entry of
    // networkComments (never more than the program has), then fits its canvas height.
    virtual void setProgramComments(int window, const ProgramComments &comments) = 0;
    virtual void setElemInitData(const ElemInitData &data) = 0;
    // Rebuilds the comment tables from the operands used in all programs.
    virtual void rebuildCommentTables() = 0;
    // Adds a project-tree item per Modbus table (removes none).
    virtual void addModbusTableItems() = 0;
    // Over which a motion table's editor opens.
    virtual QWidget *tableParentWidget() const = 0;

    // The installed project; an empty one (no name, no programs, nothing kept) when none is.
    static TransferProject *current();
    static void install(TransferProject *project); // not owned; null removes it
};

// The comments of a program as the comment part carries them: its comment as stored, then each
// network's comment in network order.
ProgramComments programCommentsOf(const ZelPLCLadder &program);
// Gives a program the comments of an uploaded comment part: its own comment, then one per
// network in order, never more than the program has networks.
void applyProgramComments(ZelPLCLadder &program, const ProgramComments &comments);
