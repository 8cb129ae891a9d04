/*
 * Keeps the numbering of ladder programs. It holds each kind's base and index limit, the default
 * names built from a number's index within its kind, the next-number counters handed out to new
 * programs, and a search of the registry for the lowest free number. The registry and the counters
 * are plain globals shared by every program.
 */
#include "ladder/ProgramRegistry.h"

#include <QObject>

#include <algorithm>

#include "ladder/ZelPLCLadder.h"

QVector<PRG_INFO> g_programRegistry;
quint16 g_nextSubroutineNumber = 10;
quint16 g_nextInterruptNumber = 100;
quint16 g_nextPidNumber = 200;

quint16 *nextProgramNumberOf(quint32 kind)
{
    switch (kind) {
    case PLCPRG_SUBROUTINE: return &g_nextSubroutineNumber;
    case PLCPRG_INTERRUPT: return &g_nextInterruptNumber;
    case PLCPRG_PID: return &g_nextPidNumber;
    default: return nullptr;
    }
}

quint16 programNumberBase(quint32 kind)
{
    switch (kind) {
    case PLCPRG_SUBROUTINE: return 10;
    case PLCPRG_INTERRUPT: return 100;
    case PLCPRG_PID: return 200;
    default: return 0;
    }
}

quint16 programIndexLimit(quint32 kind)
{
    switch (kind) {
    case PLCPRG_SUBROUTINE: return 31;
    case PLCPRG_INTERRUPT: return 15;
    case PLCPRG_PID: return 9;
    default: return 0;
    }
}

QString defaultProgramName(quint32 kind, quint16 number)
{
    // The index is the number less the kind's base, so subroutine number 12 is named SBR_2.
    const int index = int(number) - int(programNumberBase(kind));
    switch (kind) {
    case PLCPRG_MAIN: return QObject::tr("Main");
    case PLCPRG_SUBROUTINE: return QStringLiteral("SBR_%1").arg(index);
    case PLCPRG_INTERRUPT: return QStringLiteral("INTR_%1").arg(index);
    case PLCPRG_PID: return QStringLiteral("PID_%1").arg(index);
    default: return QString();
    }
}

bool findFreeProgramNumber(PLCPRG_TYPE_E kind, quint16 *number)
{
    if (kind != PLCPRG_SUBROUTINE && kind != PLCPRG_INTERRUPT && kind != PLCPRG_PID)
        return false;
    // last is inclusive. Subroutines try 10 to 41, which is 32 numbers.
    const quint32 last = quint32(programNumberBase(kind)) + programIndexLimit(kind);
    // The lowest number no entry of any kind uses (the kinds' ranges do not overlap).
    for (quint32 candidate = programNumberBase(kind); candidate <= last; ++candidate) {
        // Every candidate scans the whole registry and matches numbers of any kind.
        const bool used = std::any_of(g_programRegistry.cbegin(), g_programRegistry.cend(),
                                      [&](const PRG_INFO &e) { return e.number == candidate; });
        if (!used) {
            if (number)
                *number = quint16(candidate);
            return true;
        }
    }
    return false;
}

void sortProgramsByNumber(QVector<ZelPLCLadder *> &programs)
{
    // Programs with equal numbers keep their input order.
    std::stable_sort(programs.begin(), programs.end(),
                     [](const ZelPLCLadder *a, const ZelPLCLadder *b) {
                         return a->info.number < b->info.number;
                     });
}
