/*
 * Looks up, for the cell painters, names held by the main window. instructionNameOf scans the
 * workspace's instruction map for a code, and programNameOf scans the open program windows for a
 * program number of an accepted kind, then cuts that window's caption with programNameOfCaption.
 */
#include "ladder/PaintServices.h"

#include "ladder/LadderCanvas.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/LadderWorkspace.h"
#include "ladder/PaintLabels.h"

namespace LadderPaint {

QString instructionNameOf(int code)
{
    const OrderMap *map = ladderWorkspace() ? ladderWorkspace()->instructionNames() : nullptr;
    if (!map)
        return QString();
    // QMap iterates in ascending key order, so the first hit is the first key.
    for (auto it = map->cbegin(); it != map->cend(); ++it) {
        if (it.value() == code)
            return it.key();
    }
    return QString();
}

QString programNameOf(int number, bool interruptsOnly, bool *found)
{
    *found = false;
    for (const OpenProgram &window : openPrograms()) {
        const LadderCanvas *canvas = window.canvas;
        const quint32 kind = quint32(canvas->programKind());
        // With interruptsOnly false, kinds 1 through 3 are accepted (subroutine, interrupt and
        // PID), so the main program, kind 0, never matches.
        const bool accepted = interruptsOnly ? kind == PLCPRG_INTERRUPT
                                             : kind >= PLCPRG_SUBROUTINE && kind <= PLCPRG_PID;
        if (accepted && canvas->programNumber() == number) {
            *found = true;
            return programNameOfCaption(window.caption);
        }
    }
    return QString();
}

} // namespace LadderPaint
