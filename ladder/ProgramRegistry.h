#pragma once
// Identity of the ladder programs of a project: kinds, numbers, names and the process-wide
// registry that keeps the numbers and names of all live programs unique.
// GUI thread only; plain globals without locking.

#include <QString>
#include <QVector>
#include <QtGlobal>

class ZelPLCLadder;

// Program kind. Numbers: main 0; subroutines 10..41; interrupts 100..115; PID 200..209.
enum PLCPRG_TYPE_E : quint32 {
    PLCPRG_MAIN = 0,
    PLCPRG_SUBROUTINE = 1,
    PLCPRG_INTERRUPT = 2,
    PLCPRG_PID = 3
};

// Identity of one program; also the entry type of the registry. The password is kept in the
// form the PLC needs and is never logged or shown.
struct PRG_INFO
{
    quint32 kind = PLCPRG_MAIN;
    quint16 number = 0;
    quint8 passwordSet = 0; // 1: the program is protected by `password`
    QString name;
    QString password;
};

// Results of setProgramNumber and setProgramName.
enum PROGRAM_RESULT_E : quint32 {
    PROGRAM_DONE = 0,
    PROGRAM_NUMBER_USED = 1,  // another program of the kind has the number
    PROGRAM_INDEX_RANGE = 2,  // the index is outside the kind's range
    PROGRAM_NAME_USED = 3,    // a program has the name
    PROGRAM_IS_MAIN = 4       // the main program's number cannot change
};

// Asks the program constructor for the next free number of the kind.
constexpr quint16 PROGRAM_NUMBER_NEXT = 0xFFFF;

// One entry per live program, in creation order.
extern QVector<PRG_INFO> g_programRegistry;
// Next numbers handed out by the constructor; they only grow until resetLadderGlobals().
extern quint16 g_nextSubroutineNumber;  // 10 at start
extern quint16 g_nextInterruptNumber;   // 100 at start
extern quint16 g_nextPidNumber;         // 200 at start

// The next-number counter of a kind; null for the main program and unknown kinds.
quint16 *nextProgramNumberOf(quint32 kind);
// First number of a kind: 0, 10, 100 or 200 (0 for anything else).
quint16 programNumberBase(quint32 kind);
// Highest index of a kind: 0, 31, 15 or 9 (0 for anything else).
quint16 programIndexLimit(quint32 kind);
// Default name of a program: "Main" (translated), "SBR_%1", "INTR_%1" or "PID_%1" with the index.
QString defaultProgramName(quint32 kind, quint16 number);

// Lowest number of the kind no registered program uses (of any kind); false for the main
// program, another kind, or when the kind's numbers are all taken.
bool findFreeProgramNumber(PLCPRG_TYPE_E kind, quint16 *number);

// Orders programs by ascending number (main program first).
void sortProgramsByNumber(QVector<ZelPLCLadder *> &programs);
