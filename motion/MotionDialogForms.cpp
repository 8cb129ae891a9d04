/*
 * Builds the widget trees of four dialog forms by hand: plane-system settings, the frame shared by
 * the line and arc interpolation dialogs, the cam table and the return-to-origin settings. Each
 * setupUi keeps the same order. It names the owner only if the caller left it unnamed, sizes it
 * and creates every child at fixed coordinates. It then sets untranslated placeholder texts, runs
 * retranslateUi for the translatable texts and combo entries, and only then connects slots by
 * name. Two local helpers stamp out the repeated axis rows and signal groups.
 */
#include "motion/MotionDialogForms.h"

#include "motion/FormBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace motion_forms;

namespace {

// Each of these three names is only the owner's fallback object name, spelled the same as the tr
// context the matching form class declares in the header.
const char* const kPlaneContext = "ZelDlgOfPulsePlaneSYS";
const char* const kCamContext = "ZelDlgOfCam";
const char* const kZrnrContext = "ZelDlgOfPulseZrnr";

// One row of an axis group: label, operand field and (where given) a unit label.
void axisRow(QGroupBox* box, int row, QLabel*& label, const char* labelName, QLineEdit*& edit,
             const char* editName, QLabel** unit = nullptr, const char* unitName = nullptr)
{
    // Rows are 32 px apart from y 25, so row 0 sits at 25 and row 5 at 185. With a 22 px height
    // the last row ends at 207, inside the 221-high axis groups that call this.
    const int y = 25 + row * 32;
    label = placed<QLabel>(box, labelName, 10, y, 106, 22);
    edit = placed<QLineEdit>(box, editName, 118, y, 100, 22);
    // The plane form passes a unit label only for rows 2 to 5. Rows 0 and 1 leave unit null, so
    // nothing is created in the third column there.
    if (unit)
        *unit = placed<QLabel>(box, unitName, 222, y, 51, 22);
}

// One signal group of the return-to-origin form: input field and polarity.
QGroupBox* signalGroup(QDialog* owner, const char* name, int y, QLabel*& inputLabel,
                       const char* inputLabelName, QLineEdit*& edit, const char* editName,
                       QLabel*& polarLabel, const char* polarLabelName, QComboBox*& polar,
                       const char* polarName)
{
    // Every group is 41 px high, and the return-to-origin form calls this at y 90, 140, 190 and
    // 240, 50 px apart, which leaves 9 px between groups.
    auto* box = placed<QGroupBox>(owner, name, 10, y, 461, 41);
    inputLabel = placed<QLabel>(box, inputLabelName, 10, 15, 101, 16);
    edit = placed<QLineEdit>(box, editName, 115, 15, 101, 20);
    polarLabel = placed<QLabel>(box, polarLabelName, 240, 15, 71, 16);
    polar = placed<QComboBox>(box, polarName, 320, 10, 131, 22);
    return box;
}

} // namespace

// ---- plane systems ----

void Ui_ZelDlgOfPulsePlaneSYS::setupUi(QDialog* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QString::fromLatin1(kPlaneContext));
    // The 761-wide owner holds three 221-high columns side by side: selection at x 10 to 171, X
    // axis at 180 to 461 and Y axis at 470 to 751. The display group and the buttons sit below
    // them at y 240 and 300.
    owner->resize(761, 339);

    groupBox_3 = placed<QGroupBox>(owner, "groupBox_3", 10, 10, 161, 221);
    comboBox_Plane = placed<QComboBox>(groupBox_3, "comboBox_Plane", 10, 20, 141, 30);
    comboBox_Plane->setMaximumHeight(30);
    Isuse = placed<QCheckBox>(groupBox_3, "Isuse", 10, 60, 141, 22);
    // Each choice under its caption, so both read in full in either language.
    label_2 = placed<QLabel>(groupBox_3, "label_2", 10, 90, 141, 20);
    comboBox_unit = placed<QComboBox>(groupBox_3, "comboBox_unit", 10, 110, 141, 22);
    label_5 = placed<QLabel>(groupBox_3, "label_5", 10, 145, 141, 20);
    comboBox_dealtype = placed<QComboBox>(groupBox_3, "comboBox_dealtype", 10, 165, 141, 22);

    groupBox = placed<QGroupBox>(owner, "groupBox", 180, 10, 281, 221);
    // Both axis groups get the same six rows in the same order, so a given row plays the same part
    // on X and Y. The unit labels are unit_1 to unit_4 on X but unit_12, unit_6, unit_7 and unit_8
    // on Y, so code must pair them by row, not by number.
    axisRow(groupBox, 0, label_3, "label_3", X_edit_out, "X_edit_out");
    axisRow(groupBox, 1, label_8, "label_8", X_edit_direction, "X_edit_direction");
    axisRow(groupBox, 2, label_9, "label_9", X_edit_equivalent, "X_edit_equivalent", &unit_1, "unit_1");
    axisRow(groupBox, 3, label_10, "label_10", X_edit_limitpositive, "X_edit_limitpositive", &unit_2, "unit_2");
    axisRow(groupBox, 4, label_15, "label_15", X_edit_limitreverse, "X_edit_limitreverse", &unit_3, "unit_3");
    axisRow(groupBox, 5, label_17, "label_17", X_edit_gap, "X_edit_gap", &unit_4, "unit_4");

    groupBox_2 = placed<QGroupBox>(owner, "groupBox_2", 470, 10, 281, 221);
    axisRow(groupBox_2, 0, label_16, "label_16", Y_edit_out, "Y_edit_out");
    axisRow(groupBox_2, 1, label_18, "label_18", Y_edit_direction, "Y_edit_direction");
    axisRow(groupBox_2, 2, label_20, "label_20", Y_edit_equivalent, "Y_edit_equivalent", &unit_12, "unit_12");
    axisRow(groupBox_2, 3, label_23, "label_23", Y_edit_limitpositive, "Y_edit_limitpositive", &unit_6, "unit_6");
    axisRow(groupBox_2, 4, label_22, "label_22", Y_edit_limitreverse, "Y_edit_limitreverse", &unit_7, "unit_7");
    axisRow(groupBox_2, 5, label_24, "label_24", Y_edit_gap, "Y_edit_gap", &unit_8, "unit_8");

    // Qt disables every child of a checkable group box while it is unchecked, so edit_ShowAddr
    // takes no input until the box is ticked.
    group_isHMIshow = placed<QGroupBox>(owner, "group_isHMIshow", 180, 240, 281, 61);
    group_isHMIshow->setCheckable(true);
    group_isHMIshow->setChecked(false);
    label = placed<QLabel>(group_isHMIshow, "label", 10, 25, 71, 22);
    edit_ShowAddr = placed<QLineEdit>(group_isHMIshow, "edit_ShowAddr", 80, 25, 71, 22);
    lab_addrPrompt = placed<QLabel>(group_isHMIshow, "lab_addrPrompt", 158, 25, 121, 22);

    btn_OK = placed<QPushButton>(owner, "btn_OK", 580, 300, 75, 23);
    btn_help = placed<QPushButton>(owner, "btn_help", 670, 300, 75, 23);

    // The title and the placeholder texts below are set here rather than in retranslateUi, so a
    // language switch that reruns retranslateUi leaves untouched whatever text the owner later
    // puts into these labels.
    owner->setWindowTitle(QStringLiteral("Dialog"));
    // Only the pulse-equivalent rows get a fixed mm/pls unit. The limit and gap units start as
    // placeholders.
    for (QLabel* l : {unit_1, unit_12})
        l->setText(QStringLiteral("mm/pls"));
    for (QLabel* l : {unit_2, unit_3, unit_4, unit_6, unit_7, unit_8})
        l->setText(QStringLiteral("TextLabel"));
    lab_addrPrompt->setText(QStringLiteral("123"));
    // Connecting after retranslateUi means signals emitted while the combo boxes are first filled
    // reach no by-name slot. connectSlotsByName also scans the owner's children only at call time,
    // so a child created after it gets no automatic connection.
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelDlgOfPulsePlaneSYS::retranslateUi(QDialog*)
{
    // Index 0 to 4 stands for plane 1 to 5, so a plane number is the current index plus 1.
    refill(comboBox_Plane, {tr("1号平面系统"), tr("2号平面系统"), tr("3号平面系统"), tr("4号平面系统"), tr("5号平面系统")});
    Isuse->setText(tr("启用"));
    label_2->setText(tr("系统单位:"));
    // The unit entries are untranslated literals: index 0 is mm, index 1 is pls.
    refill(comboBox_unit, {QStringLiteral("mm"), QStringLiteral("pls")});
    label_5->setText(tr("越界处理:"));
    // Index 0 leaves an out-of-range move unhandled; index 1 decelerates to a stop.
    refill(comboBox_dealtype, {tr("不处理"), tr("减速停")});
    groupBox->setTitle(tr("X轴"));
    groupBox_2->setTitle(tr("Y轴"));
    // Each loop captions the X and Y label of one row, in the order axisRow built the rows.
    for (QLabel* l : {label_3, label_16})
        l->setText(tr("脉冲输出口"));
    for (QLabel* l : {label_8, label_18})
        l->setText(tr("方向输出口"));
    for (QLabel* l : {label_9, label_20})
        l->setText(tr("脉冲当量"));
    for (QLabel* l : {label_10, label_23})
        l->setText(tr("正向极限位置"));
    for (QLabel* l : {label_15, label_22})
        l->setText(tr("反向极限位置"));
    for (QLabel* l : {label_17, label_24})
        l->setText(tr("传动间隙"));
    // The tooltip goes only on the pulse-equivalent fields: the millimetres the mechanism moves
    // per pulse the PLC sends, the quantity the mm/pls label beside them names.
    for (QLineEdit* e : {X_edit_equivalent, Y_edit_equivalent})
        e->setToolTip(tr("PLC发送一个脉冲，对应的执行机构移动的毫米数"));
    // On a checkable group box this title is also the text of its check box.
    group_isHMIshow->setTitle(tr("启用HMI实时显示"));
    label->setText(tr("数据地址:"));
    btn_OK->setText(tr("确定"));
    btn_help->setText(tr("帮助"));
}

// ---- line and arc ----

void Ui_InterpolationDialogCommon::setupCommon(QDialog* owner, const char* name, bool wide)
{
    // The line and arc forms share this body. The name becomes the object name only for an unnamed
    // owner, and wide picks the arc's sizes. The owner is 681 wide instead of 675, groupBox 531
    // instead of 525, groupBox_3 511 instead of 491, groupBox_4 291 instead of 271 and
    // lab_AddrRange 115 instead of 101. Both buttons sit 10 px further right.
    if (owner->objectName().isEmpty())
        owner->setObjectName(QString::fromLatin1(name));
    owner->resize(wide ? 681 : 675, 395);
    comboBox = placed<QComboBox>(owner, "comboBox", 10, 10, 111, 22);
    groupBox_2 = placed<QGroupBox>(owner, "groupBox_2", 10, 50, wide ? 131 : 125, 31);
    label = placed<QLabel>(groupBox_2, "label", 5, 5, 61, 20);
    comboBox_2 = placed<QComboBox>(groupBox_2, "comboBox_2", 68, 5, 54, 22);
    // The unit combo shows mm or pls but cannot be changed in these dialogs.
    comboBox_2->setEnabled(false);
    // groupBox gets no children here; it stays an empty 345-high area right of the plane selector.
    groupBox = placed<QGroupBox>(owner, "groupBox", 140, 10, wide ? 531 : 525, 345);
    groupBox_3 = placed<QGroupBox>(owner, "groupBox_3", 10, 357, wide ? 511 : 491, 31);
    // check_OnlyUseAddr is a combo box with two entries: index 0 does not map the data to D
    // registers, index 1 maps it.
    check_OnlyUseAddr = placed<QComboBox>(groupBox_3, "check_OnlyUseAddr", 10, 5, 202, 22);
    groupBox_4 = placed<QGroupBox>(groupBox_3, "groupBox_4", 220, 0, wide ? 291 : 271, 30);
    label_2 = placed<QLabel>(groupBox_4, "label_2", 10, 5, 101, 16);
    edit_startAddr = placed<QLineEdit>(groupBox_4, "edit_startAddr", 110, 5, 50, 20);
    lab_AddrRange = placed<QLabel>(groupBox_4, "lab_AddrRange", 170, 0, wide ? 115 : 101, 30);
    btn_OK = placed<QPushButton>(owner, "btn_OK", wide ? 520 : 510, 360, 75, 23);
    btn_Help = placed<QPushButton>(owner, "btn_Help", wide ? 600 : 590, 360, 75, 23);
    owner->setWindowTitle(QStringLiteral("Dialog"));
    // The range label gets only a placeholder at setup; retranslateUi never touches it, so text
    // the owner writes there survives a language switch.
    lab_AddrRange->setText(QStringLiteral("TextLabel"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_InterpolationDialogCommon::retranslateUi(QDialog*)
{
    // These are the same five planes as the plane form, but under a different context and wording,
    // so each set is translated on its own. Index 0 to 4 again stands for plane 1 to 5.
    refill(comboBox, {tr("平面系统_1"), tr("平面系统_2"), tr("平面系统_3"), tr("平面系统_4"), tr("平面系统_5")});
    label->setText(tr("系统单位:"));
    refill(comboBox_2, {QStringLiteral("mm"), QStringLiteral("pls")});
    refill(check_OnlyUseAddr, {tr("不将数据映射到D寄存器"), tr("将数据映射到D寄存器")});
    label_2->setText(tr("映射地址:"));
    btn_OK->setText(tr("确定"));
    btn_Help->setText(tr("帮助"));
}

void Ui_ZelDlgOfPulseLine::setupUi(QDialog* owner)
{
    setupCommon(owner, "ZelDlgOfPulseLine", false);
}

// The line and arc forms differ only in their fallback object name and the wide flag.
void Ui_ZelDlgOfPulseCircle::setupUi(QDialog* owner)
{
    setupCommon(owner, "ZelDlgOfPulseCircle", true);
}

// ---- cam ----

void Ui_ZelDlgOfCam::setupUi(QDialog* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QString::fromLatin1(kCamContext));
    owner->resize(473, 382);
    groupBox = placed<QGroupBox>(owner, "groupBox", 10, 10, 451, 71);
    label = placed<QLabel>(groupBox, "label", 10, 10, 91, 21);
    // A read-only "CV" field sits before spin_counter as a fixed prefix, as lineEdit_2's "D" does
    // before spin_Amount.
    lineEdit = placed<QLineEdit>(groupBox, "lineEdit", 100, 10, 25, 22);
    lineEdit->setReadOnly(true);
    spin_counter = placed<QSpinBox>(groupBox, "spin_counter", 120, 10, 51, 22);
    // QSpinBox clamps entries into 235 to 255.
    spin_counter->setRange(235, 255);
    label_2 = placed<QLabel>(groupBox, "label_2", 280, 10, 81, 21);
    label_3 = placed<QLabel>(groupBox, "label_3", 10, 40, 111, 21);
    Edit_MaxAim = placed<QLineEdit>(groupBox, "Edit_MaxAim", 120, 40, 113, 20);
    // groupBox_2 is nested in groupBox, so its children's coordinates are relative to it. The
    // prefix at 0 and the spin box at 20 overlap by 1 px and read as one control.
    groupBox_2 = placed<QGroupBox>(groupBox, "groupBox_2", 360, 10, 81, 24);
    lineEdit_2 = placed<QLineEdit>(groupBox_2, "lineEdit_2", 0, 0, 21, 22);
    lineEdit_2->setReadOnly(true);
    spin_Amount = placed<QSpinBox>(groupBox_2, "spin_Amount", 20, 0, 61, 22);
    // spin_Amount accepts 0 to 8191.
    spin_Amount->setRange(0, 8191);
    tableWidget = placed<QTableWidget>(owner, "tableWidget", 10, 90, 451, 211);
    tableWidget->setColumnCount(3);
    // Right-clicks emit customContextMenuRequested instead of opening a default menu, so the
    // table's menu comes from whatever slot the owner has on that signal.
    tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    groupBox_3 = placed<QGroupBox>(owner, "groupBox_3", 10, 310, 451, 30);
    // Index 0 does not map the data to D registers; index 1 means control by D only.
    comboBox = placed<QComboBox>(groupBox_3, "comboBox", 10, 5, 241, 22);
    groupBox_5 = placed<QGroupBox>(groupBox_3, "groupBox_5", 260, 0, 191, 30);
    label_4 = placed<QLabel>(groupBox_5, "label_4", 10, 5, 81, 20);
    edit_MapAddr = placed<QLineEdit>(groupBox_5, "edit_MapAddr", 100, 5, 80, 20);
    // The three buttons are children of groupBox_4, so their x values of 10, 100 and 190 count
    // from its origin at 190, 350.
    groupBox_4 = placed<QGroupBox>(owner, "groupBox_4", 190, 350, 271, 25);
    btn_OK = placed<QPushButton>(groupBox_4, "btn_OK", 10, 0, 81, 23);
    btn_Cancel = placed<QPushButton>(groupBox_4, "btn_Cancel", 100, 0, 81, 23);
    btn_Help = placed<QPushButton>(groupBox_4, "btn_Help", 190, 0, 80, 23);
    owner->setWindowTitle(QStringLiteral("Dialog"));
    lineEdit->setText(QStringLiteral("CV"));
    lineEdit_2->setText(QStringLiteral("D"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelDlgOfCam::retranslateUi(QDialog*)
{
    label->setText(tr("计数器:"));
    label_2->setText(tr("圈数存放:"));
    label_3->setText(tr("最大目标值:"));
    tableWidget->setHorizontalHeaderLabels(
        {tr("目标值"), tr("操作地址"), tr("操作方式")});
    refill(comboBox, {tr("不将数据映射到D寄存器"), tr("仅D控制")});
    label_4->setText(tr("映射地址"));
    btn_OK->setText(tr("确定"));
    btn_Cancel->setText(tr("取消"));
    btn_Help->setText(tr("帮助"));
}

// ---- return to origin ----

void Ui_ZelDlgOfPulseZrnr::setupUi(QDialog* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QString::fromLatin1(kZrnrContext));
    owner->resize(478, 363);
    // The first four groups form a 2×2 grid: speeds at y 10, pulse output and direction at y 50.
    // The left boxes are at x 10 (width 225), the right ones at x 240 (width 231).
    groupBox = placed<QGroupBox>(owner, "groupBox", 10, 10, 225, 31);
    label = placed<QLabel>(groupBox, "label", 10, 5, 101, 20);
    edit_runspeed = placed<QLineEdit>(groupBox, "edit_runspeed", 115, 5, 101, 20);
    groupBox_2 = placed<QGroupBox>(owner, "groupBox_2", 240, 10, 231, 31);
    label_2 = placed<QLabel>(groupBox_2, "label_2", 10, 5, 111, 21);
    edit_regressionSpeed = placed<QLineEdit>(groupBox_2, "edit_regressionSpeed", 120, 5, 101, 20);
    groupBox_3 = placed<QGroupBox>(owner, "groupBox_3", 10, 50, 225, 31);
    label_3 = placed<QLabel>(groupBox_3, "label_3", 10, 5, 101, 21);
    edit_pulseOutput = placed<QLineEdit>(groupBox_3, "edit_pulseOutput", 115, 5, 101, 20);
    groupBox_4 = placed<QGroupBox>(owner, "groupBox_4", 240, 50, 231, 31);
    label_4 = placed<QLabel>(groupBox_4, "label_4", 10, 5, 111, 21);
    edit_pulseDirection = placed<QLineEdit>(groupBox_4, "edit_pulseDirection", 120, 5, 101, 20);
    groupBox_5 = signalGroup(owner, "groupBox_5", 90, label_5, "label_5", edit_originSignal,
                             "edit_originSignal", label_6, "label_6", cmb_originPolar, "cmb_originPolar");
    groupBox_6 = signalGroup(owner, "groupBox_6", 140, label_7, "label_7", edit_justSignal,
                             "edit_justSignal", label_8, "label_8", cmb_justPolar, "cmb_justPolar");
    groupBox_7 = signalGroup(owner, "groupBox_7", 190, label_9, "label_9", edit_loseSignal,
                             "edit_loseSignal", label_10, "label_10", cmb_losePolar, "cmb_losePolar");
    groupBox_8 = signalGroup(owner, "groupBox_8", 240, label_11, "label_11", edit_ZSignal,
                             "edit_ZSignal", label_12, "label_12", cmb_ZPolar, "cmb_ZPolar");
    groupBox_9 = placed<QGroupBox>(owner, "groupBox_9", 10, 290, 225, 31);
    label_13 = placed<QLabel>(groupBox_9, "label_13", 10, 5, 101, 20);
    cmb_regressionDirection = placed<QComboBox>(groupBox_9, "cmb_regressionDirection", 115, 5, 101, 22);
    // This form has OK and cancel buttons but no help button, unlike the other three.
    btn_Ok = placed<QPushButton>(owner, "btn_Ok", 300, 330, 75, 23);
    btn_cancel = placed<QPushButton>(owner, "btn_cancel", 390, 330, 75, 23);
    owner->setWindowTitle(QStringLiteral("Dialog"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelDlgOfPulseZrnr::retranslateUi(QDialog*)
{
    label->setText(tr("爬行速度:"));
    label_2->setText(tr("回归速度:"));
    label_3->setText(tr("脉冲输出口:"));
    label_4->setText(tr("脉冲输出方向:"));
    groupBox_5->setTitle(tr("原点信号"));
    groupBox_6->setTitle(tr("正极限信号"));
    groupBox_7->setTitle(tr("负极限信号"));
    groupBox_8->setTitle(tr("Z向信号"));
    // The four signal groups share one caption for their input fields and one for their polarity
    // labels. Only the group titles set above tell the groups apart.
    for (QLabel* l : {label_5, label_7, label_9, label_11})
        l->setText(tr("输入端:"));
    for (QLabel* l : {label_6, label_8, label_10, label_12})
        l->setText(tr("极性:"));
    for (QComboBox* box : {cmb_originPolar, cmb_justPolar, cmb_losePolar, cmb_ZPolar})
        refill(box, {tr("常开"), tr("常闭")});
    label_13->setText(tr("默认回零方向:"));
    // Index 0 returns in the positive direction, index 1 in the negative.
    refill(cmb_regressionDirection, {tr("正方向"), tr("负方向")});
    btn_Ok->setText(tr("确定"));
    btn_cancel->setText(tr("取消"));
}
