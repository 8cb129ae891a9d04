// What a closed project leaves behind goes back to the system: a host keeps the IDE open for a
// working day, opening its largest projects and small ones in turn.

#include <QTimer>

#include "app/MainWindow.h"
#include "common/HugePageHeap.h"
#include "ladder/CodeImage.h"
#include "ladder/NodePool.h"
#include "ladder/PaintFit.h"
#include "ladder/SyntaxCheck.h"

namespace {

// Long enough for the widgets the close deletes later to be gone, short enough that nobody
// works with a new large project yet.
constexpr int kHeapReturnDelayMs = 1000;

} // namespace

void MainWindow::releaseProjectMemory()
{
    trimNodePools();
    g_codeImage = stCodeImage();
    g_tableElems = {}; // cells of the closed project
    LadderPaint::dropFittings(); // texts of its cells
    if (!heapReturnTimer) {
        heapReturnTimer = new QTimer(this);
        heapReturnTimer->setSingleShot(true);
        heapReturnTimer->setInterval(kHeapReturnDelayMs);
        connect(heapReturnTimer, &QTimer::timeout, this, [] { returnFreeHeap(); });
    }
    heapReturnTimer->start();
}
