// The cell reader at the editor's current place: the current program window's canvas and its
// current cell. Kept apart so the record code itself stays free of widgets.

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"

QDataStream &operator>>(QDataStream &in, GraphIOElemBase *&cell)
{
    cell = nullptr;
    if (!g_mainWindow || !g_mainWindow->currentProgram)
        return in;
    QPaintrArea *canvas = g_mainWindow->currentProgram->canvas();
    if (!canvas || !canvas->currentElement())
        return in;
    cell = readCellRecord(in, canvas, canvas->currentElement()->positionId);
    return in;
}
