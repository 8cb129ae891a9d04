#pragma once
// Editor of a polyline table: the plane system, the segments (the segment-list machinery with
// its context menu shown) and the mapping of the segment data into D registers with its start
// address and the range of registers it takes. OK writes plane, mapping, start address and
// segments into the table; any other way out leaves the table as it was.

#include "common/GraphIOElemVar.h"
#include "motion/PolylineListMachinery.h"

#include <QDialog>

class Ui_ZelDlgOfPulsePolyline;
class ZelPulseTableDataOfPolyLine;

class ZelDlgOfPulsePolyline : public QDialog, public PolylineListMachinery
{
    Q_OBJECT
public:
    ZelDlgOfPulsePolyline(ZelPulseTableDataOfPolyLine* table, QWidget* parent);
    ~ZelDlgOfPulsePolyline() override;

private slots:
    void on_btn_Help_clicked();
    void on_edit_startAddr_editingFinished();
    void on_check_OnlyUseAddr_currentIndexChanged(int index);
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
    void on_CircleTypeChange(int pending);

private:
    void fillFromTable();
    void updateRangeLabel(int pending);
    bool parseStartAddr();
    void refreshRegisterAddresses(bool preferLine);
    void warnAddress();

    void afterEditorShown(bool lineShown) override;
    bool addNeedsStoredEditor() const override { return true; }
    void afterListChanged() override { updateRangeLabel(0); }

    Ui_ZelDlgOfPulsePolyline* ui;
    ZelPulseTableDataOfPolyLine* table;
    stGraphIOElemVar startAddr;
    bool m_filled = false;
};
