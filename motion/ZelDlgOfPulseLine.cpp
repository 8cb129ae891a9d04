/*
 * Line and arc interpolation dialogs share InterpolationDialog, which owns the plane, unit,
 * start-address and mapping widgets and the single segment being edited. Each subclass sets up its
 * own form, passes it to setUpForm, creates its segment editor and only then calls loadFromTable.
 * The shared code reaches that editor only through the hooks editorLoad, editorSetUnit,
 * editorShowAddresses and editorCollect. OK collects the segment and checks the start address when
 * mapping is on. It then writes the plane, segments and mapping mode back to the table.
 */
#include "motion/ZelDlgOfPulseLine.h"

#include "app/HelpTopic.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/LineCircleTables.h"
#include "motion/MotionDialogForms.h"
#include "motion/OperandParse.h"
#include "motion/PolylineSegmentEditors.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Registers after the start address a line instruction takes: 14; an arc 16 by a radius and
// 18 through a middle point.
constexpr int kLineRangeWords = 14;
// showAddrRange adds these counts for an arc: 16 for arc type 0, 18 for any other type.
constexpr int kArcRadiusRangeWords = 16;
constexpr int kArcMiddleRangeWords = 18;

} // namespace

// ---- shared ----

InterpolationDialog::InterpolationDialog(InterpolationTableData* t, QWidget* parent)
    : QDialog(parent), table(t)
{
}

InterpolationDialog::~InterpolationDialog() = default;

// table must not be null, since its caption is read here. Until form is set and an editor exists,
// the unit and mapping handlers do nothing.
void InterpolationDialog::setUpForm(Ui_InterpolationDialogCommon* f)
{
    form = f;
    setWindowTitle(table->caption);
    setFixedSize(size());
    form->groupBox_3->hide();
}

void InterpolationDialog::loadFromTable()
{
    // first() below requires the table to supply at least one segment.
    workSegments = table->segmentsToEdit();
    // The plane is 1-based, so plane 1 selects index 0.
    form->comboBox->setCurrentIndex(table->plane - 1);
    form->comboBox_2->setCurrentIndex(table->unit);
    editorSetUnit(form->comboBox_2->currentText());
    form->edit_startAddr->setText(operandText(table->startAddr));
    // Cleared so that editingFinished does not re-check the text that was just loaded.
    form->edit_startAddr->setModified(false);
    startAddr = table->startAddr;
    {
        // The signal is blocked while the index is set, and the handler is then called once below,
        // whether or not the index changed.
        const QSignalBlocker quiet(form->check_OnlyUseAddr);
        form->check_OnlyUseAddr->setCurrentIndex(table->mapMode);
    }
    on_check_OnlyUseAddr_currentIndexChanged(form->check_OnlyUseAddr->currentIndex());
    showSegment(workSegments.first(), 0);
}

void InterpolationDialog::refreshRegisterAddresses()
{
    // Address labels count from startAddr with no offset and show the mapped form when the mode
    // index is 1.
    editorShowAddresses(startAddr, 0, form->check_OnlyUseAddr->currentIndex() == 1);
}

void InterpolationDialog::showSegment(const stPolylineSegment& segment, int number)
{
    editorLoad(segment, number);
    refreshRegisterAddresses();
}

void InterpolationDialog::warnAddress()
{
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("地址设置错误"), QMessageBox::Ok);
}

void InterpolationDialog::on_comboBox_2_currentIndexChanged(int)
{
    if (form && hasEditor())
        editorSetUnit(form->comboBox_2->currentText());
}

void InterpolationDialog::on_check_OnlyUseAddr_currentIndexChanged(int index)
{
    if (!form || !hasEditor())
        return;
    // Any mode other than 0 enables groupBox_4.
    form->groupBox_4->setEnabled(index != 0);
    refreshRegisterAddresses();
}

void InterpolationDialog::on_edit_startAddr_editingFinished()
{
    QLineEdit* edit = form->edit_startAddr;
    // Only text the user has changed is checked; an untouched field keeps startAddr as it is.
    if (!edit->isModified())
        return;
    stGraphIOElemVar parsed;
    // A D register becomes the new start, and the range label and the editor's labels are redrawn;
    // for a line, D100 shows D100-D114.
    if (parseMotionOperand(edit->text(), false, parsed) && parsed.eRegType == REG_D) {
        startAddr = parsed;
        edit->setModified(false);
        showAddrRange(startAddr, 0);
        refreshRegisterAddresses();
        return;
    }
    // The modified flag is cleared before the warning, so a second editingFinished (for example
    // when the message box takes focus) stops at the check above. The text then returns to the
    // last accepted start.
    edit->selectAll();
    edit->setModified(false);
    warnAddress();
    edit->setText(operandText(startAddr));
}

void InterpolationDialog::on_btn_OK_clicked()
{
    stPolylineSegment segment(true);
    // If the editor refuses the segment, nothing is stored and the dialog stays open.
    if (!editorCollect(segment))
        return;
    // Only the first segment is replaced; any others pass through unchanged.
    workSegments.first() = segment;
    const int mapping = form->check_OnlyUseAddr->currentIndex();
    // With mapping on, the start address is parsed again from the text and stored only if it is a
    // D register; with mapping off, the table keeps its earlier start address.
    if (mapping != 0) {
        stGraphIOElemVar parsed;
        if (!parseMotionOperand(form->edit_startAddr->text(), false, parsed)
            || parsed.eRegType != REG_D) {
            form->edit_startAddr->setFocus();
            return warnAddress();
        }
        table->startAddr = parsed;
    }
    table->plane = quint8(form->comboBox->currentIndex() + 1);
    table->setSegments(workSegments);
    table->mapMode = quint8(mapping);
    accept();
}

// ---- line ----

ZelDlgOfPulseLine::ZelDlgOfPulseLine(ZelPulseTableDataOfLine* t, QWidget* parent)
    : InterpolationDialog(t, parent), ui(new Ui_ZelDlgOfPulseLine)
{
    ui->setupUi(this);
    setUpForm(ui);
    // The editor must exist before loadFromTable, which calls every editor hook.
    lineEditor = new ZelPulseLineOfPolyline(ui->groupBox);
    lineEditor->move(10, 5);
    loadFromTable();
    ui->btn_OK->setFocus();
}

ZelDlgOfPulseLine::~ZelDlgOfPulseLine()
{
    delete ui;
}

void ZelDlgOfPulseLine::on_btn_Help_clicked()
{
    openHelpTopic(QStringLiteral("::/LINE.htm"), this);
}

void ZelDlgOfPulseLine::editorLoad(const stPolylineSegment& segment, int number)
{
    lineEditor->fillFromSegment(segment, number);
}

void ZelDlgOfPulseLine::editorSetUnit(const QString& unit)
{
    lineEditor->setUnit(unit);
}

void ZelDlgOfPulseLine::editorShowAddresses(const stGraphIOElemVar& start, int words, bool mapped)
{
    lineEditor->showAddressLabels(start, words, mapped);
}

bool ZelDlgOfPulseLine::editorCollect(stPolylineSegment& segment)
{
    return lineEditor->collectSegment(segment);
}

void ZelDlgOfPulseLine::showAddrRange(const stGraphIOElemVar& first, int)
{
    stGraphIOElemVar last = first;
    // For example, a start of D200 shows the range D200-D214.
    last.nAddr += kLineRangeWords;
    ui->lab_AddrRange->setText(tr("使用:") + operandText(first) + QStringLiteral("-")
                               + operandText(last));
}

// ---- arc ----

ZelDlgOfPulseCircle::ZelDlgOfPulseCircle(ZelPulseTableDataOfCircle* t, QWidget* parent)
    : InterpolationDialog(t, parent), ui(new Ui_ZelDlgOfPulseCircle)
{
    ui->setupUi(this);
    setUpForm(ui);
    arcEditor = new ZelPulseArcOfPolyline(ui->groupBox);
    // Connected before loading, so type changes from then on redraw the range.
    connect(arcEditor, &ZelPulseArcOfPolyline::CircleTypeChange, this,
            &ZelDlgOfPulseCircle::on_CircleTypeChange);
    arcEditor->move(10, 5);
    loadFromTable();
    showAddrRange(startAddr, 0);
    ui->btn_OK->setFocus();
}

ZelDlgOfPulseCircle::~ZelDlgOfPulseCircle()
{
    delete ui;
}

void ZelDlgOfPulseCircle::on_btn_Help_clicked()
{
    openHelpTopic(QStringLiteral("::/CIRCLE.htm"), this);
}

void ZelDlgOfPulseCircle::on_CircleTypeChange(int delta)
{
    // A signal that arrives while workSegments is still empty is ignored.
    if (!workSegments.isEmpty())
        showAddrRange(startAddr, delta);
}

void ZelDlgOfPulseCircle::editorLoad(const stPolylineSegment& segment, int number)
{
    arcEditor->fillFromSegment(segment, number);
}

void ZelDlgOfPulseCircle::editorSetUnit(const QString& unit)
{
    arcEditor->setUnit(unit);
}

void ZelDlgOfPulseCircle::editorShowAddresses(const stGraphIOElemVar& start, int words,
                                              bool mapped)
{
    arcEditor->showAddressLabels(start, words, mapped);
}

bool ZelDlgOfPulseCircle::editorCollect(stPolylineSegment& segment)
{
    return arcEditor->collectSegment(segment);
}

void ZelDlgOfPulseCircle::showAddrRange(const stGraphIOElemVar& first, int delta)
{
    // The word count follows the arc type of the stored first segment, and the editor's delta is
    // added to it. For example, D300 with type 0 and delta 2 shows D300-D318.
    const int words = workSegments.value(0).arcType == 0 ? kArcRadiusRangeWords
                                                         : kArcMiddleRangeWords;
    stGraphIOElemVar last = first;
    last.nAddr += words + delta;
    ui->lab_AddrRange->setText(tr("使用:") + operandText(first) + QStringLiteral("-")
                               + operandText(last));
}
