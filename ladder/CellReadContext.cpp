// The cell reader at the editor's current place: the current program window's canvas and its
// current cell. Kept apart so the record code itself stays free of widgets.

#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderCanvas.h"
#include "ladder/LadderWorkspace.h"

QDataStream &operator>>(QDataStream &in, GraphIOElemBase *&cell)
{
    cell = nullptr;
    LadderCanvas *canvas = currentLadderCanvas();
    if (!canvas || !canvas->currentElement())
        return in;
    cell = readCellRecord(in, canvas, canvas->currentElement()->positionId);
    return in;
}
