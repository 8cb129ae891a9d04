/*
 * Implements the line and arc panels that edit one segment. Each panel shows a record through
 * fillCommon and labels its units, and it can caption every field with the D registers that field
 * occupies. It reads the typed text back through collectField, which parses each operand, accepts
 * only a D register or a K constant, and stops with one warning at the first refused field. When
 * its arc type changes, the arc panel switches between the radius group and the middle-point
 * group. It then emits CircleTypeChange with the change in D-register words measured against the
 * record it last loaded.
 */
#include "motion/PolylineSegmentEditors.h"

#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/MotionTableForms.h"
#include "motion/OperandParse.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// For example, number 3 gives the text "3. " followed by the word.
QString numberedTitle(int number, const QString& word)
{
    return QString::number(number) + QStringLiteral(". ") + word;
}

// The first fields of both panels, in the order they are checked: end X, end Y, the two
// times, the speed. f: coordinates and speed as floats.
bool collectFirstFields(QWidget* host, Ui_SegmentEditorCommon& ui,
                        stPolylineSegment& segment, bool f)
{
    using segment_editor::collectField;
    // && stops at the first refused field, so only one warning appears. The two times are parsed
    // as integers, and the coordinates and speed are parsed as floats only when f is set.
    return collectField(host, ui.Edit_endX, segment.endX, f,
                        Ui_SegmentEditorCommon::tr("X轴终点坐标设置错误(D,K)"))
           && collectField(host, ui.Edit_endY, segment.endY, f,
                           Ui_SegmentEditorCommon::tr("Y轴终点坐标设置错误(D,K)"))
           && collectField(host, ui.Edit_acTime, segment.acTime, false,
                           Ui_SegmentEditorCommon::tr("加速时间设置错误(D,K)"))
           && collectField(host, ui.Edit_deTime, segment.deTime, false,
                           Ui_SegmentEditorCommon::tr("减速时间设置错误(D,K)"))
           && collectField(host, ui.Edit_speed, segment.speed, f,
                           Ui_SegmentEditorCommon::tr("速度设置错误(D,K)"));
}

} // namespace

namespace segment_editor {

// Only texts and the point-type index are set; the float flags of the record play no part here.
void fillCommon(Ui_SegmentEditorCommon& ui, const stPolylineSegment& segment)
{
    ui.Edit_endX->setText(operandText(segment.endX));
    ui.Edit_endY->setText(operandText(segment.endY));
    ui.cmb_pointType->setCurrentIndex(segment.pointType);
    ui.Edit_acTime->setText(operandText(segment.acTime));
    ui.Edit_deTime->setText(operandText(segment.deTime));
    ui.Edit_speed->setText(operandText(segment.speed));
}

void setUnitLabels(Ui_SegmentEditorCommon& ui, const QString& unit)
{
    ui.unit_endX->setText(unit);
    ui.unit_endY->setText(unit);
    // The speed unit is the length unit per second, for example "mm/s".
    ui.unit_speed->setText(unit + QStringLiteral("/s"));
}

// A text that parses but names any register kind other than D or K is refused as well.
bool collectField(QWidget* host, QLineEdit* edit, stGraphIOElemVar& op, bool isFloat,
                  const QString& failure)
{
    if (parseMotionOperand(edit->text(), isFloat, op)
        && (op.eRegType == REG_D || op.eRegType == REG_K))
        return true;
    edit->selectAll();
    showMessage(host, QMessageBox::Warning, Ui_SegmentEditorCommon::tr("警告"),
                failure);
    return false;
}

// The compact operand is widened, parsed and narrowed back. op is written back whether or not the
// field was accepted.
bool collectField(QWidget* host, QLineEdit* edit, stCompactOperand& op, bool isFloat,
                  const QString& failure)
{
    stGraphIOElemVar full = op;
    const bool ok = collectField(host, edit, full, isFloat, failure);
    op = full;
    return ok;
}

// Each register number is start + wordOffset + w. For example, a D100 start with offset 9 and word
// 5 gives D114. The "D" prefix is added only for a D start, and qint64 keeps the sum from
// overflowing.
void setAddressCaption(QLabel* label, const QString& base, const stGraphIOElemVar& start,
                       int wordOffset, std::initializer_list<int> words, bool show)
{
    QString text = base;
    if (show) {
        const QString prefix = start.eRegType == REG_D ? QStringLiteral("D") : QString();
        QString registers;
        for (int w : words)
            registers += prefix + QString::number(qint64(start.nAddr) + wordOffset + w);
        text += QStringLiteral("\n") + Ui_SegmentEditorCommon::tr("(%1)").arg(registers);
    }
    label->setText(text);
}

} // namespace segment_editor

// ---- line ----

ZelPulseLineOfPolyline::ZelPulseLineOfPolyline(QWidget* parent)
    : QWidget(parent), ui(new Ui_ZelPulseLineOfPolyline)
{
    // ui is owned through a raw pointer and deleted in the destructor.
    ui->setupUi(this);
}

ZelPulseLineOfPolyline::~ZelPulseLineOfPolyline()
{
    delete ui;
}

void ZelPulseLineOfPolyline::fillFromSegment(const stPolylineSegment& segment, int number)
{
    if (number != 0)
        ui->groupBox_line->setTitle(numberedTitle(number, tr("直线")));
    segment_editor::fillCommon(*ui, segment);
}

void ZelPulseLineOfPolyline::setUnit(const QString& unit)
{
    segment_editor::setUnitLabels(*ui, unit);
    // Only the exact text "mm" counts as a length unit. Any other unit sets unitIsPulse to 1, and
    // constants are then collected as integers.
    unitIsPulse = unit == QLatin1String("mm") ? 0 : 1;
}

void ZelPulseLineOfPolyline::showAddressLabels(const stGraphIOElemVar& start, int wordOffset,
                                               bool show)
{
    using segment_editor::setAddressCaption;
    // Word layout of a line: X 0–1, Y 2–3, point type 4, speed 5–6, acceleration time 7 and
    // deceleration time 8, which are the 9 words of registerWords.
    setAddressCaption(ui->label_6, tr("X轴终点坐标:"), start, wordOffset, {0, 1}, show);
    setAddressCaption(ui->label_7, tr("Y轴终点坐标:"), start, wordOffset, {2, 3}, show);
    setAddressCaption(ui->label_8, tr("坐标类型:"), start, wordOffset, {4}, show);
    setAddressCaption(ui->label_9, tr("速度:"), start, wordOffset, {5, 6}, show);
    setAddressCaption(ui->label_10, tr("加速时间:"), start, wordOffset, {7}, show);
    setAddressCaption(ui->label_11, tr("减速时间:"), start, wordOffset, {8}, show);
}

bool ZelPulseLineOfPolyline::collectSegment(stPolylineSegment& segment)
{
    // Kind and point type are written before the checks, so the record may already be partly
    // changed when this returns false.
    segment.segmentKind = stPolylineSegment::Line;
    segment.pointType = quint8(ui->cmb_pointType->currentIndex());
    const bool f = unitIsPulse == 0;
    if (!collectFirstFields(this, *ui, segment, f))
        return false;
    // Float flags are set only after every field was accepted; the two times keep their own flag.
    segment.setFloatFlags(f);
    return true;
}

// ---- arc ----

ZelPulseArcOfPolyline::ZelPulseArcOfPolyline(QWidget* parent)
    : QWidget(parent), ui(new Ui_ZelPulseArcOfPolyline)
{
    ui->setupUi(this);
    // Sets the initial group and label visibility for the radius type. With loadedArcType still 0,
    // it emits a delta of 0.
    on_comboBox_3_currentIndexChanged(0);
}

ZelPulseArcOfPolyline::~ZelPulseArcOfPolyline()
{
    delete ui;
}

void ZelPulseArcOfPolyline::fillFromSegment(const stPolylineSegment& segment, int number)
{
    if (number != 0)
        ui->groupBox_Arc->setTitle(numberedTitle(number, tr("圆弧")));
    segment_editor::fillCommon(*ui, segment);
    // A change of index runs the slot at once, still against the arc filled in before.
    ui->comboBox_3->setCurrentIndex(segment.arcType);
    loadedArcType = segment.arcType;
    // The explicit call runs against the new loadedArcType, so it emits 0. It also sets the groups
    // when the index did not change and no slot ran.
    on_comboBox_3_currentIndexChanged(segment.arcType);
    ui->Edit_midX->setText(operandText(segment.midX));
    ui->Edit_midY->setText(operandText(segment.midY));
    ui->Edit_arcradius->setText(operandText(segment.arcRadius));
    ui->comboBox->setCurrentIndex(segment.clockwise);
    ui->comboBox_2->setCurrentIndex(segment.majorArc);
}

void ZelPulseArcOfPolyline::setUnit(const QString& unit)
{
    segment_editor::setUnitLabels(*ui, unit);
    ui->unit_midX->setText(unit);
    ui->unit_midY->setText(unit);
    ui->unit_radius->setText(unit);
    unitIsPulse = unit == QLatin1String("mm") ? 0 : 1;
}

void ZelPulseArcOfPolyline::showAddressLabels(const stGraphIOElemVar& start, int wordOffset,
                                              bool show)
{
    using segment_editor::setAddressCaption;
    // Arc by radius: X 0–1, Y 2–3, and word 4 shared by point type, arc type, direction and
    // major/minor. Then radius 5–6, speed 7–8 and times 9 and 10, 11 words in all. Through a
    // middle point: mid X 5–6, mid Y 7–8, speed 9–10 and times 11 and 12, 13 words in all.
    setAddressCaption(ui->label_6, tr("X轴终点坐标:"), start, wordOffset, {0, 1}, show);
    setAddressCaption(ui->label_7, tr("Y轴终点坐标:"), start, wordOffset, {2, 3}, show);
    setAddressCaption(ui->label_8, tr("坐标类型:"), start, wordOffset, {4}, show);
    setAddressCaption(ui->label_14, tr("圆弧类型:"), start, wordOffset, {4}, show);
    setAddressCaption(ui->label_3, tr("圆弧半径:"), start, wordOffset, {5, 6}, show);
    setAddressCaption(ui->label_4, tr("顺/逆时针:"), start, wordOffset, {4}, show);
    setAddressCaption(ui->label_5, tr("优/劣弧:"), start, wordOffset, {4}, show);
    setAddressCaption(ui->label_9, tr("速度:"), start, wordOffset, {7, 8}, show);
    setAddressCaption(ui->label_10, tr("加速时间:"), start, wordOffset, {9}, show);
    setAddressCaption(ui->label_11, tr("减速时间:"), start, wordOffset, {10}, show);
    setAddressCaption(ui->label, tr("X轴中间点坐标:"), start, wordOffset, {5, 6}, show);
    setAddressCaption(ui->label_2, tr("Y轴中间点坐标:"), start, wordOffset, {7, 8}, show);
    setAddressCaption(ui->label_19, tr("速度:"), start, wordOffset, {9, 10}, show);
    setAddressCaption(ui->label_20, tr("加速时间:"), start, wordOffset, {11}, show);
    setAddressCaption(ui->label_21, tr("减速时间:"), start, wordOffset, {12}, show);
}

bool ZelPulseArcOfPolyline::collectSegment(stPolylineSegment& segment)
{
    using segment_editor::collectField;
    segment.segmentKind = stPolylineSegment::Arc;
    segment.pointType = quint8(ui->cmb_pointType->currentIndex());
    const bool f = unitIsPulse == 0;
    if (!collectFirstFields(this, *ui, segment, f))
        return false;
    // For an arc type other than 0 or 1, neither the radius nor the middle point is collected.
    segment.arcType = quint8(ui->comboBox_3->currentIndex());
    if (segment.arcType == 0) {
        if (!collectField(this, ui->Edit_arcradius, segment.arcRadius, f,
                          tr("圆弧半径设置错误(D,K)")))
            return false;
        segment.clockwise = quint8(ui->comboBox->currentIndex());
        segment.majorArc = quint8(ui->comboBox_2->currentIndex());
    } else if (segment.arcType == 1) {
        if (!collectField(this, ui->Edit_midX, segment.midX, f,
                          tr("X轴中间点设置错误(D,K)"))
            || !collectField(this, ui->Edit_midY, segment.midY, f,
                             tr("Y轴中间点设置错误(D,K)")))
            return false;
    }
    segment.setFloatFlags(f);
    return true;
}

void ZelPulseArcOfPolyline::on_comboBox_3_currentIndexChanged(int index)
{
    // With the record loaded as type 1, choosing type 0 emits −2 (13 words down to 11). With it
    // loaded as type 0, choosing type 1 emits +2. Choosing the loaded type again emits 0.
    const bool twoPoints = index == 0;
    if (twoPoints)
        emit CircleTypeChange(loadedArcType != 0 ? -2 : 0);
    else
        emit CircleTypeChange(loadedArcType == index ? 0 : 2);
    ui->groupBox_two->setVisible(twoPoints);
    ui->groupBox_three->setVisible(!twoPoints);
    useTwoPointLabels(twoPoints);
}

void ZelPulseArcOfPolyline::useTwoPointLabels(bool on)
{
    // Labels 9–11 caption speed and times at the radius layout's words, and labels 19–21 at the
    // middle-point layout's words; only one set is shown.
    ui->label_9->setVisible(on);
    ui->label_10->setVisible(on);
    ui->label_11->setVisible(on);
    ui->label_19->setVisible(!on);
    ui->label_20->setVisible(!on);
    ui->label_21->setVisible(!on);
}
