#pragma once
// The segment view of a polyline table, opened without blocking from a double-click on the
// instruction in monitor mode: the plane, the unit, the start address and the segments, which
// the user steps through in the segment editors. A browser: nothing it holds is written back.
// Its context menu is built and kept up to date on a right-click but not shown.

#include "motion/PolylineListMachinery.h"

#include <QWidget>

class Ui_ZelPulseTableOfPolyline;
class ZelPulseTableDataOfPolyLine;

class ZelPulseTableOfPolyline : public QWidget, public PolylineListMachinery
{
    Q_OBJECT
public:
    ZelPulseTableOfPolyline(ZelPulseTableDataOfPolyLine* table, QWidget* parent);
    ~ZelPulseTableOfPolyline() override;

private slots:
    void on_btn_OK_clicked();
    void on_listWidget_currentRowChanged(int row);
    void on_listWidget_customContextMenuRequested(const QPoint& pos);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_polylineAddLine_triggered();
    void on_polylineAddArc_triggered();
    void on_polylineInsertLine_triggered();
    void on_polylineInsertArc_triggered();
    void on_polylineDeleteItem_triggered();
    void on_polylineMoveUp_triggered();
    void on_polylineMoveDown_triggered();
    void on_polylineSetListRow();

private:
    void fillFromTable();

    Ui_ZelPulseTableOfPolyline* ui;
    ZelPulseTableDataOfPolyLine* table;
};
