/*
 * Shows a polyline table's plane, unit, start address and segments in a window that does not
 * block, with its list and segment editors supplied by the shared list machinery. The constructor
 * sets up the form and hands the list and group box to setUpMachinery, then fills the fields from
 * the table. The list-selection, context-menu and action slots each forward to one machinery
 * operation. The unit text reaches the editors on load and on every unit change.
 */
#include "motion/ZelPulseTableOfPolyline.h"

#include "ladder/OperandText.h"
#include "motion/MotionTableForms.h"
#include "motion/PolylineTable.h"
#include "app/LanguageFollower.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

ZelPulseTableOfPolyline::ZelPulseTableOfPolyline(ZelPulseTableDataOfPolyLine* t, QWidget* parent)
    : QWidget(parent), ui(new Ui_ZelPulseTableOfPolyline), table(t)
{
    ui->setupUi(this);
    // The QWidget gets its own dialog-style window whose frame offers only a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // The view stays open beside the canvas: its texts follow a language switch. Its title is
    // the polyline table's caption.
    setWindowTitle(table->caption);
    // After a language switch the title is the fixed translated string rather than the table's
    // caption.
    onLanguageChange(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(ZelPulseTableData::tr("多段线插补"));
    });
    ui->btn_OK->setEnabled(false);
    // The fill comes after this call because the segment editors exist only from the set-up on.
    setUpMachinery(this, ui->listWidget, ui->groupBox);
    fillFromTable();
}

ZelPulseTableOfPolyline::~ZelPulseTableOfPolyline()
{
    delete ui;
}

void ZelPulseTableOfPolyline::fillFromTable()
{
    // Plane numbers count from 1, so plane 1 selects index 0.
    ui->comboBox->setCurrentIndex(table->planeNo - 1);
    ui->comboBox_2->setCurrentIndex(table->unit);
    // This call is made directly because setCurrentIndex emits currentIndexChanged only when the
    // index actually changes.
    passUnitToEditors(ui->comboBox_2->currentText());
    ui->edit_startAddr->setText(operandText(table->startAddr));
    fillList(table->segments());
}

void ZelPulseTableOfPolyline::on_btn_OK_clicked()
{
    close();
}

void ZelPulseTableOfPolyline::on_listWidget_currentRowChanged(int row)
{
    rowChanged(row);
}

void ZelPulseTableOfPolyline::on_listWidget_customContextMenuRequested(const QPoint&)
{
    prepareMenu();
}

void ZelPulseTableOfPolyline::on_comboBox_2_currentIndexChanged(int)
{
    // The editors exist from the set-up on; the form's own fill comes before them.
    if (lineEditor)
        passUnitToEditors(ui->comboBox_2->currentText());
}

void ZelPulseTableOfPolyline::on_polylineAddLine_triggered() { addSegment(stPolylineSegment::Line); }
void ZelPulseTableOfPolyline::on_polylineAddArc_triggered() { addSegment(stPolylineSegment::Arc); }
void ZelPulseTableOfPolyline::on_polylineInsertLine_triggered() { insertSegment(stPolylineSegment::Line); }
void ZelPulseTableOfPolyline::on_polylineInsertArc_triggered() { insertSegment(stPolylineSegment::Arc); }
void ZelPulseTableOfPolyline::on_polylineDeleteItem_triggered() { deleteSegment(); }
// The flag picks the direction: false moves the segment up, true moves it down.
void ZelPulseTableOfPolyline::on_polylineMoveUp_triggered() { moveSegment(false); }
void ZelPulseTableOfPolyline::on_polylineMoveDown_triggered() { moveSegment(true); }
void ZelPulseTableOfPolyline::on_polylineSetListRow() { setListRow(); }
