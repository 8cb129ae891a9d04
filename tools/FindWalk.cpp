/*
 * Gives the find and replace walks their view of the main window's program list and of the kept
 * element find/replace dialog. Every lookup goes through the global main window and answers null,
 * zero or false when it is absent. firstWindow and neighbourWindow pass over null windows, windows
 * without a canvas and protected programs. Networks are fetched by index times 1000, which matches
 * the thousands part of a cell's positionId. Operand text is parsed and its number range checked
 * here.
 */
#include "tools/FindWalk.h"

#include <QTabWidget>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "editor/AddressRangeInArea.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/QElementReplace.h"

namespace findwalk {

QPaintrArea *currentCanvas()
{
    return g_mainWindow && g_mainWindow->currentProgram ? g_mainWindow->currentProgram->canvas()
                                                         : nullptr;
}

QLadderMain *shownWindow()
{
    if (!g_mainWindow)
        return nullptr;
    QTabWidget *tab = g_mainWindow->programTab;
    // A tab title that names no program window, or names a protected one, falls back to the
    // current program window.
    if (tab && tab->currentWidget()) {
        // A refused click leaves a protected program's tab current; it is never shown.
        const QString title = tab->currentWidget()->windowTitle();
        QLadderMain *w = windowOfCaption(title);
        if (w && !isProtected(w))
            return w;
    }
    return g_mainWindow->currentProgram;
}

QString shownCaption()
{
    QLadderMain *w = shownWindow();
    return w ? w->caption() : QString();
}

bool showWindow(QLadderMain *window)
{
    // The walks pass over protected programs and say so themselves: the gate is quiet here.
    return g_mainWindow && g_mainWindow->makeProgramCurrent(
        window, MainWindow::ProgramShowTab | MainWindow::ProgramQuiet);
}

QLadderMain *windowOfCaption(const QString &caption)
{
    if (!g_mainWindow)
        return nullptr;
    for (QLadderMain *w : std::as_const(g_mainWindow->programWindows)) {
        if (w && w->caption() == caption)
            return w;
    }
    return nullptr;
}

bool isProtected(const QLadderMain *window)
{
    return MainWindow::isProgramProtected(window);
}

QLadderMain *neighbourWindow(QLadderMain *window, int step, bool wrap)
{
    if (!g_mainWindow)
        return nullptr;
    const QVector<QLadderMain *> &list = g_mainWindow->programWindows;
    const int n = int(list.size());
    // indexOf gives -1 for a window not in the list, so a forward step then starts at index 0.
    // Each of the n steps visits one index. With wrap, the last step lands back on the starting
    // window, which is returned when it is the only eligible one. Example: four windows, start 3,
    // step 1 gives i = 4, which wraps to 0.
    int i = int(list.indexOf(window));
    for (int k = 0; k < n; ++k) {
        i += step;
        if (i < 0 || i >= n) {
            if (!wrap)
                return nullptr;
            i = (i + n) % n;
        }
        if (list.at(i) && list.at(i)->canvas() && !isProtected(list.at(i)))
            return list.at(i);
    }
    return nullptr;
}

QLadderMain *firstWindow()
{
    if (!g_mainWindow)
        return nullptr;
    for (QLadderMain *w : std::as_const(g_mainWindow->programWindows)) {
        if (w && w->canvas() && !isProtected(w))
            return w;
    }
    return nullptr;
}

int networkCount(const QLadderMain *window)
{
    const ZelPLCLadder *p = window && window->canvas() ? window->canvas()->ladder() : nullptr;
    return p ? int(p->networks().size()) : 0;
}

LadNetworkNode *networkOf(const QLadderMain *window, int index)
{
    const ZelPLCLadder *p = window && window->canvas() ? window->canvas()->ladder() : nullptr;
    // Networks are addressed by index times 1000, so index 2 asks for networkAt(2000). A negative
    // index gives null.
    return p && index >= 0 ? p->networkAt(index * 1000) : nullptr;
}

LineHeadNode *rowOfCell(const QLadderMain *window, const GraphIOElemBase *cell)
{
    // The cell's network is its positionId divided by 1000, so 2005 gives network 2. Rows are then
    // matched on y alone.
    const LadNetworkNode *net = cell ? networkOf(window, cell->positionId / 1000) : nullptr;
    for (LineHeadNode *row = net ? net->rowAt(0) : nullptr; row; row = row->nextRow) {
        if (row->rowY == cell->posY)
            return row;
    }
    return nullptr;
}

namespace {
const QElementReplace *dialog()
{
    return g_mainWindow ? g_mainWindow->elemReplaceDlg.data() : nullptr;
}
} // namespace

bool programOnly()
{
    return dialog() && dialog()->programOnly;
}

bool rangeInForce()
{
    // The network range counts only while the search is limited to one program.
    return dialog() && dialog()->programOnly && dialog()->useNetworkRange;
}

bool outputsOnly()
{
    return dialog() && dialog()->outputsOnly;
}

int firstNetwork()
{
    return dialog() ? dialog()->firstNetwork : 0;
}

int lastNetwork()
{
    return dialog() ? dialog()->lastNetwork : 0;
}

bool parseOperand(const QString &text, stGraphIOElemVar *op)
{
    *op = stGraphIOElemVar();
    if (!g_pStrToAddr)
        return false;
    // The parser gets the address of a local copy, so the caller's text is never handed to it.
    QString copy = text;
    if (g_pStrToAddr(op, &copy, false))
        return true;
    *op = stGraphIOElemVar();
    return false;
}

bool addressInRange(const stGraphIOElemVar &op)
{
    // A negative number is refused except for the constant kinds REG_K and REG_H.
    if (op.nAddr < 0 && op.eRegType != REG_K && op.eRegType != REG_H)
        return false;
    // 0177 is an octal literal, so the highest X or Y number accepted is 127.
    if (op.eRegType == REG_X || op.eRegType == REG_Y)
        return op.nAddr <= 0177;
    return isAddressRangeInArea(op, 1);
}

} // namespace findwalk
