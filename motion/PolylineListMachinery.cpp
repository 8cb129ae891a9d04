/*
 * Runs the segment list of a polyline window. fillList copies the table's segments into
 * workSegments and lists them, and each row change first collects the visible editor into the
 * segment being edited, then loads the newly chosen one. Add, insert, delete and move change
 * workSegments and the list rows together, then renumber the rows from the first one that changed.
 * skipRowChange swallows the next row notification, both around list edits the code drives itself
 * and after a refused change, when rowTimer puts the selection back.
 */
#include "motion/PolylineListMachinery.h"

#include "motion/PolylineSegmentEditors.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

PolylineListMachinery::~PolylineListMachinery() = default;

void PolylineListMachinery::setUpMachinery(QWidget* window, QListWidget* list,
                                           QWidget* editorFrame)
{
    m_window = window;
    listWidget = list;
    arcEditor = new ZelPulseArcOfPolyline(editorFrame);
    // Both editors share one spot in the frame, and rowChanged shows only one of them at a time.
    arcEditor->move(10, 5);
    lineEditor = new ZelPulseLineOfPolyline(editorFrame);
    lineEditor->move(10, 5);
    arcEditor->hide();
    lineEditor->hide();
    skipRowChange = false;
    rowTimer = new QTimer(window);
    // The slot is found by name on the window, so that window must declare on_polylineSetListRow.
    // The timer repeats until setListRow stops it.
    QObject::connect(rowTimer, SIGNAL(timeout()), window, SLOT(on_polylineSetListRow()));
}

void PolylineListMachinery::fillList(const QVector<stPolylineSegment>& tableSegments)
{
    // A segment neither line nor arc (a damaged table) is left out; the rest are listed.
    workSegments.fill(tableSegments);
    listWidget->clear();
    QStringList rows;
    rows.reserve(workSegments.size());
    for (int i = 0; i < workSegments.size(); ++i)
        rows.append(workSegments.rowText(i));
    listWidget->addItems(rows);
    if (listWidget->count() > 0)
        listWidget->setCurrentRow(0);
}

void PolylineListMachinery::rowChanged(int row)
{
    // The flag is consumed here by the notification it was set for.
    if (skipRowChange) {
        skipRowChange = false;
        return;
    }
    if (row < 0 || row >= workSegments.size())
        return;
    const int editRow = workSegments.editRow();
    if (editRow >= 0 && editRow < workSegments.size()) {
        // Starts from the stored segment, so fields the editor does not show keep their values.
        stPolylineSegment collected = workSegments.segments().at(editRow);
        if (!collectFromEditor(collected)) {
            // When the input is refused, the list has already moved. The timer then moves it back
            // to editRow on the next pass of the event loop, and this flag swallows the
            // notification that move produces.
            skipRowChange = true;
            rowTimer->start(1);
            return;
        }
        workSegments.storeSegment(editRow, collected);
    }
    const stPolylineSegment& segment = workSegments.segments().at(row);
    const bool line = segment.segmentKind == stPolylineSegment::Line;
    showEditorFor(line);
    afterEditorShown(line);
    loadIntoEditor(segment, row + 1);
    workSegments.setEditRow(row);
}

void PolylineListMachinery::setListRow()
{
    rowTimer->stop();
    if (listWidget->currentRow() == workSegments.editRow())
        skipRowChange = false; // no notification will come to clear it
    else
        listWidget->setCurrentRow(workSegments.editRow());
}

void PolylineListMachinery::prepareMenu()
{
    if (!contextMenu) {
        contextMenu = new QMenu(listWidget);
        const struct {
            const char* text;
            const char* name;
            const char* slot;
        } entries[7] = {
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "增加圆弧"), "polylineAddArc", SLOT(on_polylineAddArc_triggered())},
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "增加直线"), "polylineAddLine", SLOT(on_polylineAddLine_triggered())},
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "插入圆弧"), "polylineInsertArc", SLOT(on_polylineInsertArc_triggered())},
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "插入直线"), "polylineInsertLine", SLOT(on_polylineInsertLine_triggered())},
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "删除"), "polylineDeleteItem", SLOT(on_polylineDeleteItem_triggered())},
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "上移"), "polylineMoveUp", SLOT(on_polylineMoveUp_triggered())},
            {QT_TRANSLATE_NOOP("ZelPulseTableOfPolyline", "下移"), "polylineMoveDown", SLOT(on_polylineMoveDown_triggered())},
        };
        for (int i = 0; i < 7; ++i) {
            actions[i] = contextMenu->addAction(
                QCoreApplication::translate("ZelPulseTableOfPolyline", entries[i].text));
            actions[i]->setObjectName(QString::fromLatin1(entries[i].name));
            // The connection is made by slot name on the window, which must provide all seven
            // on_polyline…_triggered slots.
            QObject::connect(actions[i], SIGNAL(triggered()), m_window, entries[i].slot);
        }
    }
    const bool current = listWidget->currentRow() >= 0;
    // Entries 0 and 1 (add arc, add line) stay enabled; insert, delete and the two moves need a
    // current row.
    for (int i = 2; i < 7; ++i)
        actions[i]->setEnabled(current);
}

void PolylineListMachinery::addSegment(qint8 kind)
{
    if (workSegments.isFull())
        return;
    // A refused editor blocks the add only when the hook asks for it; otherwise the add goes on
    // and the refused input is not stored.
    if (workSegments.size() > 0 && !storeCurrentSegment() && addNeedsStoredEditor())
        return;
    workSegments.append(kind);
    listWidget->addItem(PolylineSegmentList::kindWord(kind));
    // The new row first shows the bare kind word, and renumbering gives it its full numbered
    // caption.
    renumberRows(workSegments.size() - 1);
    afterListChanged();
}

void PolylineListMachinery::insertSegment(qint8 kind)
{
    if (workSegments.isFull())
        return;
    const int row = listWidget->currentRow();
    if (workSegments.insertBefore(row, kind) < 0)
        return;
    // The list's own notification must not move the editor: editRow was set by the insert.
    skipRowChange = true;
    listWidget->insertItem(row, PolylineSegmentList::kindWord(kind));
    skipRowChange = false;
    // Every row from the insert point onward has shifted by one, so each is renumbered.
    renumberRows(row);
    afterListChanged();
}

void PolylineListMachinery::deleteSegment()
{
    const int row = listWidget->currentRow();
    if (listWidget->count() == 0 || row < 0)
        return;
    workSegments.remove(row);
    skipRowChange = true;
    // The removal's own notification is swallowed, and rowChanged is called directly with the row
    // now current, so the editor shows it.
    delete listWidget->takeItem(row);
    skipRowChange = false;
    rowChanged(listWidget->currentRow());
    // When the list is empty, editRow is negative and renumberRows does nothing.
    renumberRows(workSegments.editRow());
    afterListChanged();
}

void PolylineListMachinery::moveSegment(bool down)
{
    const int row = listWidget->currentRow();
    const int other = down ? row + 1 : row - 1;
    if (row < 0 || other < 0 || other >= workSegments.size())
        return;
    QListWidgetItem* a = listWidget->item(row);
    QListWidgetItem* b = listWidget->item(other);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    const int moved = down ? workSegments.moveDown(row) : workSegments.moveUp(row);
    // The editor still holds the moved segment's values: the row change stores them at its
    // new place and loads it again.
    listWidget->setCurrentRow(moved);
    // Moving row 3 down, for example, swaps the captions of rows 3 and 4, and renumbering starts
    // at 3.
    renumberRows(qMin(row, other));
}

void PolylineListMachinery::passUnitToEditors(const QString& unit)
{
    lineEditor->setUnit(unit);
    arcEditor->setUnit(unit);
}

bool PolylineListMachinery::collectFromEditor(stPolylineSegment& segment)
{
    // Visibility is judged against the frame, so this works while the window itself is hidden.
    // When neither editor shows, the segment is left unchanged and accepted.
    if (lineEditor->isVisibleTo(lineEditor->parentWidget()))
        return lineEditor->collectSegment(segment);
    if (arcEditor->isVisibleTo(arcEditor->parentWidget()))
        return arcEditor->collectSegment(segment);
    return true;
}

void PolylineListMachinery::loadIntoEditor(const stPolylineSegment& segment, int number)
{
    if (segment.segmentKind == stPolylineSegment::Line)
        lineEditor->fillFromSegment(segment, number);
    else if (segment.segmentKind == stPolylineSegment::Arc)
        arcEditor->fillFromSegment(segment, number);
}

void PolylineListMachinery::showEditorFor(bool line)
{
    lineEditor->setVisible(line);
    arcEditor->setVisible(!line);
}

bool PolylineListMachinery::storeCurrentSegment()
{
    const int editRow = workSegments.editRow();
    stPolylineSegment collected = editRow >= 0 && editRow < workSegments.size()
                                      ? workSegments.segments().at(editRow)
                                      : stPolylineSegment(true);
    if (!collectFromEditor(collected))
        return false;
    workSegments.storeSegment(editRow, collected);
    return true;
}

void PolylineListMachinery::renumberRows(int from)
{
    if (from < 0)
        return;
    // Bounded by both sizes, so a list and a working copy of different lengths never index past
    // either one.
    for (int i = from; i < workSegments.size() && i < listWidget->count(); ++i)
        listWidget->item(i)->setText(workSegments.rowText(i));
}
