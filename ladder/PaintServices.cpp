#include "ladder/PaintServices.h"

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/PaintLabels.h"

namespace LadderPaint {

QString instructionNameOf(int code)
{
    if (!g_mainWindow)
        return QString();
    // QMap iterates in ascending key order, so the first hit is the first key.
    const OrderMap &map = g_mainWindow->orderMap;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == code)
            return it.key();
    }
    return QString();
}

QString programNameOf(int number, bool interruptsOnly, bool *found)
{
    *found = false;
    if (!g_mainWindow)
        return QString();
    for (QLadderMain *window : std::as_const(g_mainWindow->programWindows)) {
        if (!window || !window->canvas())
            continue;
        const QPaintrArea *canvas = window->canvas();
        const quint32 kind = quint32(canvas->programKind());
        const bool accepted = interruptsOnly ? kind == PLCPRG_INTERRUPT
                                             : kind >= PLCPRG_SUBROUTINE && kind <= PLCPRG_PID;
        if (accepted && canvas->programNumber() == number) {
            *found = true;
            return programNameOfCaption(window->caption());
        }
    }
    return QString();
}

} // namespace LadderPaint
