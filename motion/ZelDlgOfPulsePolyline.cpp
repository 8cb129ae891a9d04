/*
 * Drives the polyline dialog on top of PolylineListMachinery, which supplies the segment list, the
 * line and arc editors, the context menu and the working copy workSegments. fillFromTable copies
 * the table into the form and the working copy. The start address, segment kinds and list position
 * then feed the range label and the address labels of whichever editor is shown. The table is
 * written only in the OK handler, after the current segment is stored and, when mapping is on, the
 * start address parses as a D register.
 */
#include "motion/ZelDlgOfPulsePolyline.h"

#include "app/HelpTopic.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/MotionTableForms.h"
#include "motion/OperandParse.h"
#include "motion/PolylineSegmentEditors.h"
#include "motion/PolylineTable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QCursor>

namespace {

// Words of one segment in the range label: an arc of neither type takes none.
int rangeWords(const stPolylineSegment& segment)
{
    // An arc whose arcType is above 1 adds 0 words; every other segment adds its registerWords().
    if (segment.segmentKind == stPolylineSegment::Arc && segment.arcType > 1)
        return 0;
    return segment.registerWords();
}

} // namespace

ZelDlgOfPulsePolyline::ZelDlgOfPulsePolyline(ZelPulseTableDataOfPolyLine* t, QWidget* parent)
    : QDialog(parent), ui(new Ui_ZelDlgOfPulsePolyline), table(t)
{
    ui->setupUi(this);
    if (table)
        setWindowTitle(table->caption);
    setFixedSize(size());
    setUpMachinery(this, ui->listWidget, ui->groupBox);
    connect(arcEditor, &ZelPulseArcOfPolyline::CircleTypeChange, this,
            &ZelDlgOfPulsePolyline::on_CircleTypeChange);
    if (table)
        fillFromTable();
    ui->btn_OK->setFocus();
}

ZelDlgOfPulsePolyline::~ZelDlgOfPulsePolyline()
{
    delete ui;
}

void ZelDlgOfPulsePolyline::fillFromTable()
{
    const QVector<stPolylineSegment> segments = table->segments();
    // The table's segments are copied into the working list, and all editing goes through that
    // copy until OK.
    workSegments.fill(segments);
    ui->comboBox->setCurrentIndex(table->planeNo - 1);
    ui->comboBox_2->setCurrentIndex(table->unit);
    passUnitToEditors(ui->comboBox_2->currentText());
    startAddr = table->startAddr;
    ui->edit_startAddr->setText(operandText(startAddr));
    ui->edit_startAddr->setModified(false);
    // setCurrentIndex emits no change when the index is already equal, so the slot is called
    // directly to make sure the enabling and address labels follow the table.
    if (ui->check_OnlyUseAddr->currentIndex() == table->onlyUseAddr)
        on_check_OnlyUseAddr_currentIndexChanged(table->onlyUseAddr);
    else
        ui->check_OnlyUseAddr->setCurrentIndex(table->onlyUseAddr);
    fillList(segments);
    ui->lab_prompt->setVisible(workSegments.size() == 0);
    // m_filled opens on_CircleTypeChange, which until now ignored arc-type signals raised while
    // the form was being filled.
    m_filled = true;
    updateRangeLabel(0);
}

void ZelDlgOfPulsePolyline::updateRangeLabel(int pending)
{
    // End is start plus kTableWords, the pending words and every segment's words. For example,
    // start D100, pending 0 and segments of 4 and 6 words give an end of D(100 + kTableWords +
    // 10).
    int total = PolylineSegmentList::kTableWords + pending;
    for (const stPolylineSegment& segment : workSegments.segments())
        total += rangeWords(segment);
    stGraphIOElemVar end = startAddr;
    end.nAddr += total;
    ui->lab_AddrRange->setText(tr("使用:") + operandText(startAddr) + QStringLiteral("-")
                               + operandText(end));
}

void ZelDlgOfPulsePolyline::warnAddress()
{
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("地址设置错误"), QMessageBox::Ok);
}

bool ZelDlgOfPulsePolyline::parseStartAddr()
{
    // Parsing into a copy leaves startAddr unchanged when the text is refused.
    stGraphIOElemVar parsed = startAddr;
    if (!parseMotionOperand(ui->edit_startAddr->text(), false, parsed)
        || parsed.eRegType != REG_D)
        return false;
    startAddr = parsed;
    updateRangeLabel(0);
    return true;
}

void ZelDlgOfPulsePolyline::refreshRegisterAddresses(bool preferLine)
{
    stGraphIOElemVar start;
    if (!parseMotionOperand(ui->edit_startAddr->text(), false, start) || start.eRegType != REG_D) {
        ui->edit_startAddr->setFocus();
        warnAddress();
        return;
    }
    int words = 0;
    const int current = ui->listWidget->currentRow();
    // Words are summed over the segments above the current row. A segment that is neither line nor
    // arc stops the method before any label changes.
    for (int i = 0; i < current && i < workSegments.size(); ++i) {
        const stPolylineSegment& segment = workSegments.segments().at(i);
        if (segment.segmentKind != stPolylineSegment::Line
            && segment.segmentKind != stPolylineSegment::Arc)
            return;
        words += segment.registerWords();
    }
    const bool mapped = ui->check_OnlyUseAddr->currentIndex() == 1;
    const bool lineVisible = lineEditor->isVisibleTo(ui->groupBox);
    const bool arcVisible = arcEditor->isVisibleTo(ui->groupBox);
    // The line editor gets the labels when it is visible, or when neither is visible and
    // preferLine is set; otherwise the arc editor gets them.
    if (lineVisible || (!arcVisible && preferLine))
        lineEditor->showAddressLabels(start, words, mapped);
    else
        arcEditor->showAddressLabels(start, words, mapped);
}

void ZelDlgOfPulsePolyline::afterEditorShown(bool lineShown)
{
    refreshRegisterAddresses(lineShown);
}

void ZelDlgOfPulsePolyline::on_btn_Help_clicked()
{
    openHelpTopic(QStringLiteral("::/POLYLINE.htm"), this);
}

void ZelDlgOfPulsePolyline::on_edit_startAddr_editingFinished()
{
    // Leaving the field without typing does not warn again. Clearing the modified flag after a
    // refusal keeps the next unchanged focus change quiet too.
    if (!ui->edit_startAddr->isModified())
        return;
    if (!parseStartAddr()) {
        ui->edit_startAddr->selectAll();
        ui->edit_startAddr->setModified(false);
        warnAddress();
    }
}

void ZelDlgOfPulsePolyline::on_check_OnlyUseAddr_currentIndexChanged(int index)
{
    // The editors exist only after setUpMachinery, so index changes made while the form is set up
    // are ignored.
    if (!lineEditor)
        return; // the form's own fill, before the editors exist
    ui->listWidget->setEnabled(index != 2);
    ui->groupBox_4->setEnabled(index != 0);
    refreshRegisterAddresses(true);
}

void ZelDlgOfPulsePolyline::on_btn_OK_clicked()
{
    const int mapping = ui->check_OnlyUseAddr->currentIndex();
    // The shown segment is stored into workSegments first, and a refusal there writes nothing to
    // the table. The start address is checked and written only when mapping is not 0.
    if (!storeCurrentSegment())
        return;
    if (mapping != 0) {
        if (!parseStartAddr())
            return warnAddress();
        table->startAddr = startAddr;
    }
    table->setSegments(workSegments.segments());
    table->planeNo = quint8(ui->comboBox->currentIndex() + 1);
    table->onlyUseAddr = quint8(mapping);
    accept();
}

void ZelDlgOfPulsePolyline::on_listWidget_currentRowChanged(int row)
{
    rowChanged(row);
}

void ZelDlgOfPulsePolyline::on_listWidget_customContextMenuRequested(const QPoint&)
{
    // The "empty list" prompt is hidden once the user opens the menu.
    ui->lab_prompt->hide();
    prepareMenu();
    contextMenu->popup(QCursor::pos());
}

void ZelDlgOfPulsePolyline::on_comboBox_2_currentIndexChanged(int)
{
    // A unit change before the editors exist has nowhere to go.
    if (lineEditor)
        passUnitToEditors(ui->comboBox_2->currentText());
}

void ZelDlgOfPulsePolyline::on_polylineAddLine_triggered() { addSegment(stPolylineSegment::Line); }
void ZelDlgOfPulsePolyline::on_polylineAddArc_triggered() { addSegment(stPolylineSegment::Arc); }
void ZelDlgOfPulsePolyline::on_polylineInsertLine_triggered() { insertSegment(stPolylineSegment::Line); }
void ZelDlgOfPulsePolyline::on_polylineInsertArc_triggered() { insertSegment(stPolylineSegment::Arc); }
void ZelDlgOfPulsePolyline::on_polylineDeleteItem_triggered() { deleteSegment(); }
void ZelDlgOfPulsePolyline::on_polylineMoveUp_triggered() { moveSegment(false); }
void ZelDlgOfPulsePolyline::on_polylineMoveDown_triggered() { moveSegment(true); }
void ZelDlgOfPulsePolyline::on_polylineSetListRow() { setListRow(); }

void ZelDlgOfPulsePolyline::on_CircleTypeChange(int pending)
{
    // pending holds the words the arc editor's new type will take; it is counted before the
    // segment itself is stored.
    if (m_filled)
        updateRangeLabel(pending);
}
