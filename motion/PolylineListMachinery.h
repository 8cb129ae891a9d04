#pragma once
// What the polyline dialog and the polyline segment view share: the working copy of the
// segments and its list rows, the pair of segment editors of which the current segment's one is
// visible, the values travelling between the visible editor and the working copy, the context
// menu with its seven entries, the row operations and the 1 ms timer that puts the selection
// back on the edited segment after a refused row change. The window owns the widgets; its
// slots call the steps below, and the hooks give the dialog its differences.

#include "motion/PolylineSegmentList.h"

class QAction;
class QListWidget;
class QMenu;
class QPoint;
class QTimer;
class QWidget;
class ZelPulseArcOfPolyline;
class ZelPulseLineOfPolyline;

class PolylineListMachinery
{
public:
    virtual ~PolylineListMachinery();

    const PolylineSegmentList& workList() const { return workSegments; }
    ZelPulseArcOfPolyline* arcEditorWidget() const { return arcEditor; }
    ZelPulseLineOfPolyline* lineEditorWidget() const { return lineEditor; }
    QMenu* menu() const { return contextMenu; }

protected:
    // window: the dialog or the view, which has the on_polyline…_triggered() and
    // on_polylineSetListRow() slots; editorFrame: the form's groupBox.
    void setUpMachinery(QWidget* window, QListWidget* list, QWidget* editorFrame);

    // The list rows of the table's segments; row 0 becomes current when there is one.
    void fillList(const QVector<stPolylineSegment>& tableSegments);
    void rowChanged(int row);
    void setListRow();
    // Builds the menu on the first call and enables its last five entries by the current row.
    void prepareMenu();
    void addSegment(qint8 kind);
    void insertSegment(qint8 kind);
    void deleteSegment();
    void moveSegment(bool down);
    void passUnitToEditors(const QString& unit);

    bool collectFromEditor(stPolylineSegment& segment);
    void loadIntoEditor(const stPolylineSegment& segment, int number);
    void showEditorFor(bool line);
    // Collects the visible editor into the segment being edited; false when refused.
    bool storeCurrentSegment();
    void renumberRows(int from);

    // Hooks: the dialog refreshes the register captions after choosing the editor, refuses an
    // add while the editor holds refused input and updates its range label after a change.
    virtual void afterEditorShown(bool lineShown) { Q_UNUSED(lineShown); }
    virtual bool addNeedsStoredEditor() const { return false; }
    virtual void afterListChanged() {}

    QListWidget* listWidget = nullptr;
    ZelPulseArcOfPolyline* arcEditor = nullptr;
    ZelPulseLineOfPolyline* lineEditor = nullptr;
    PolylineSegmentList workSegments;
    QMenu* contextMenu = nullptr;
    QAction* actions[7] = {};
    bool skipRowChange = false;
    QTimer* rowTimer = nullptr;

private:
    QWidget* m_window = nullptr;
};
