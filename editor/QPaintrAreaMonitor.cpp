// Monitor mode on the canvas: the list of operands of the visible rows handed to the running
// link (serial first), the cells that get the values back, and the value dialogs.

#include "editor/QPaintrArea.h"

#include <QMoveEvent>

#include "common/PromptService.h"
#include "funcblocks/QPidMonitorDlg.h"
#include "funcblocks/QPuloutMonitorDlg.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/MonitoredList.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "motion/PulseTableData.h"
#include "online/QMonitorChangeValue.h"

namespace {

// The canvas whose cells g_monitoredCells holds.
const QPaintrArea *monitoredCanvas = nullptr;

// These values are matched against the low 16 bits of a cell's code in openValueDialog. kTblCode
// and kPolylineCode lie inside the pulse range.
constexpr int kPidCode = 10450;
constexpr int kPulseFirst = 10500;
constexpr int kPulseLast = 10549;
constexpr int kTblCode = 10527;
constexpr int kPolylineCode = 10528;

} // namespace

// The whole list is rebuilt on each call. The serial link is used when it is busy, otherwise USB
// when it is busy, otherwise neither. The chosen link's old list is cleared before the rows are
// collected, and the new list is handed over after.
void QPaintrArea::watchMode(int height)
{
    QVector<stGraphIOElemVar> list = monitorListHead();
    g_monitoredCells.clear();
    setEditMode(EDITMODE_MONITOR, false);
    const bool serial = QSerialPortThread::linkBusy();
    const bool usb = !serial && QUSBThread::linkBusy();
    if (serial)
        QSerialPortThread::clearMonitorList();
    else if (usb)
        QUSBThread::clearMonitorList();

    watchHeight = height;
    visibleTop = scrollOffset();
    // Only rows between the scroll offset and that offset plus the given height are collected.
    visibleBottom = visibleTop + height;
    collectMonitoredRows(m_ladder, visibleTop, visibleBottom, list, g_monitoredCells);
    // Marks this canvas as the owner of g_monitoredCells, so forgetMonitoredCells on another
    // canvas leaves the list alone.
    monitoredCanvas = this;

    if (serial)
        QSerialPortThread::setMonitorList(list);
    else if (usb)
        QUSBThread::setMonitorList(list);
}

void QPaintrArea::onMyScrollMoved(int)
{
    // Each scroll collects the visible rows again with the height given to the last watchMode
    // call.
    if (isMonitorMode())
        watchMode(watchHeight);
}

QVector<GraphIOElemBase *> QPaintrArea::monitoredRows() const
{
    return g_monitoredCells;
}

void QPaintrArea::forgetMonitoredCells()
{
    if (monitoredCanvas != this)
        return;
    g_monitoredCells.clear();
    monitoredCanvas = nullptr;
}

void QPaintrArea::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // In monitor mode, sendscoll is emitted on every move of the canvas widget.
    if (isMonitorMode())
        emit sendscoll();
}

void QPaintrArea::openValueDialog(GraphIOElemBase *cell, bool doubleClick)
{
    if (!cell || cell->elemVars.isEmpty())
        return;
    const QVector<stGraphIOElemVar> ops = cell->operands();
    // Only the low 16 bits of the code decide which dialog opens.
    const int code = cell->code() & 0xFFFF;
    if (code == kPidCode) {
        QPidMonitorDlg dialog(ops, this);
        runDialog(&dialog);
        return;
    }
    if (code >= kPulseFirst && code <= kPulseLast) {
        // A double click on a table or polyline cell opens its table view, looked up by the last
        // operand's address. If no table is found, nothing opens.
        if (doubleClick && (code == kTblCode || code == kPolylineCode)) {
            if (ZelPulseTableData *table = pulseTableIdMap.value(ops.last().nAddr))
                table->showView();
            return;
        }
        QPuloutMonitorDlg dialog(code, ops, this);
        runDialog(&dialog);
        return;
    }
    QMonitorChangeValue dialog(ops, this);
    // When the dialog finds no operands, it is never shown.
    if (dialog.hasOperands)
        runDialog(&dialog);
}
