/*
 * Builds the forms of the pulse table (TBL) editor, the line and arc segment editors and the two
 * polyline windows. The TBL editor alone is sized by nested layouts; every other form places its
 * widgets at fixed coordinates. The segment editors share their captions through
 * retranslateCommon. The polyline windows take a plane combo, a unit combo and an empty frame from
 * setupCommon, and their plane, unit and OK/Help texts from their own retranslateCommon, so each
 * subclass must create btn_OK and btn_Help before retranslating. Each setupUi ends with
 * retranslateUi and then connectSlotsByName.
 */
#include "motion/MotionTableForms.h"

#include "motion/FormBuilding.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

using namespace motion_forms;

// Fallback object name for an unnamed TBL owner, spelled like its translation context.
const char* const kTblContext = "ZelDlgOfPulseTBL";

} // namespace

// ---- TBL editor ----

void Ui_ZelDlgOfPulseTBL::setupUi(QDialog* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QString::fromLatin1(kTblContext));
    owner->resize(691, 393);
    // gridLayout_2 is installed on the owner, gridLayout_TBL nests inside it, and gridLayout sits
    // inside that at row 1, column 0. Every widget below gets its size and place from these
    // layouts, not from coordinates.
    gridLayout_2 = new QGridLayout(owner);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_TBL = new QGridLayout();
    gridLayout_TBL->setObjectName(QStringLiteral("gridLayout_TBL"));
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    label = named<QLabel>(owner, "label");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label_3 = named<QLabel>(owner, "label_3");
    label_3->setLineWidth(5);
    label_3->setAlignment(Qt::AlignCenter);
    TBL_ADDR = named<QSpinBox>(owner, "TBL_ADDR");
    // The data start address is a number from 0 to 8000, shown after a fixed "D" prefix label.
    TBL_ADDR->setRange(0, 8000);
    TBL_ADDR->setMaximumWidth(100);
    // A 2:9 stretch gives the prefix about 2/11 of the cell and the spin box the rest, up to its
    // 100 px maximum width.
    horizontalLayout->addWidget(label_3, 2);
    horizontalLayout->addWidget(TBL_ADDR, 9);
    gridLayout->addLayout(horizontalLayout, 0, 1);
    label_4 = named<QLabel>(owner, "label_4");
    label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label_4, 0, 2);
    TBL_OUTPUT = named<QLineEdit>(owner, "TBL_OUTPUT");
    gridLayout->addWidget(TBL_OUTPUT, 0, 3);
    label_2 = named<QLabel>(owner, "label_2");
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_2->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(label_2, 1, 0);
    TBL_MODEL = named<QComboBox>(owner, "TBL_MODEL");
    // A fixed 90 px width keeps the mode combo from widening with column 1.
    TBL_MODEL->setFixedWidth(90);
    gridLayout->addWidget(TBL_MODEL, 1, 1);
    label_5 = named<QLabel>(owner, "label_5");
    label_5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label_5, 1, 2);
    TBL_DIRECTION = named<QLineEdit>(owner, "TBL_DIRECTION");
    gridLayout->addWidget(TBL_DIRECTION, 1, 3);
    TBL_table = named<QTableWidget>(owner, "TBL_table");
    // The six columns match the six headers in retranslateUi: pulse frequency, pulse count, wait
    // event, execution condition, jump target and end flag.
    TBL_table->setColumnCount(6);
    TBL_table->setRowCount(0);
    // Right-clicks emit customContextMenuRequested, so the table's menu comes from the owner's
    // slot for that signal.
    TBL_table->setContextMenuPolicy(Qt::CustomContextMenu);
    TBL_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Together with single selection, at most one cell is selected at a time.
    TBL_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The table spans all seven columns of row 2, while the rows above use only columns 0 to 3.
    gridLayout->addWidget(TBL_table, 2, 0, 1, 7);
    btn_OK = named<QPushButton>(owner, "btn_OK");
    // OK goes in column 4 and cancel in column 6, leaving column 5 empty between them.
    gridLayout->addWidget(btn_OK, 3, 4);
    btn_cancel = named<QPushButton>(owner, "btn_cancel");
    gridLayout->addWidget(btn_cancel, 3, 6);
    // Row 0 is the only row given a nonzero stretch factor.
    gridLayout->setRowStretch(0, 1);
    // The stretches total 11, so spare width splits 2/11 to each of columns 0 to 3 and 1/11 to
    // each of 4 to 6. For example, 110 px spare gives 20 px each to columns 0 to 3 and 10 px each
    // to 4 to 6.
    const int columnStretch[7] = {2, 2, 2, 2, 1, 1, 1};
    for (int c = 0; c < 7; ++c)
        gridLayout->setColumnStretch(c, columnStretch[c]);

    // Row 0 of gridLayout_TBL stays empty; the whole form sits in its row 1.
    gridLayout_TBL->addLayout(gridLayout, 1, 0);
    gridLayout_2->addLayout(gridLayout_TBL, 0, 0);

    owner->setWindowTitle(QStringLiteral("Dialog"));
    label_3->setText(QStringLiteral("D"));
    // The "Y0" default output is set here rather than in retranslateUi, so a language switch does
    // not overwrite a user's entry.
    TBL_OUTPUT->setText(QStringLiteral("Y0"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelDlgOfPulseTBL::retranslateUi(QDialog*)
{
    label->setText(tr("数据起始地址："));
    label_4->setText(tr("脉冲输出："));
    label_2->setText(tr("模式："));
    // Index 0 is relative mode, index 1 absolute.
    refill(TBL_MODEL, {tr("相对"), tr("绝对")});
    label_5->setText(tr("输出方向："));
    const QString headers[6] = {tr("脉冲频率"), tr("脉冲个数"), tr("等待事件"),
                                tr("执行条件"), tr("跳转至"), tr("结束标识位")};
    for (int c = 0; c < 6; ++c)
        TBL_table->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
    btn_OK->setText(tr("确定"));
    btn_cancel->setText(tr("取消"));
}

// ---- segment editors ----

void Ui_SegmentEditorCommon::retranslateCommon()
{
    // These captions serve both segment editors: X end point, Y end point, coordinate type,
    // acceleration time, deceleration time and speed.
    label_6->setText(tr("X轴终点坐标:"));
    label_7->setText(tr("Y轴终点坐标:"));
    label_8->setText(tr("坐标类型:"));
    // Index 0 is relative coordinates, index 1 absolute, the same order as TBL_MODEL.
    refill(cmb_pointType, {tr("相对坐标"), tr("绝对坐标")});
    label_10->setText(tr("加速时间:"));
    label_11->setText(tr("减速时间:"));
    label_9->setText(tr("速度:"));
}

void Ui_ZelPulseLineOfPolyline::setupUi(QWidget* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QStringLiteral("ZelPulseLineOfPolyline"));
    owner->resize(501, 340);
    // The line editor lays out two columns of three groups: end X, end Y and coordinate type at x
    // 10; acceleration, deceleration and speed at x 250; rows at y 20, 120 and 220.
    groupBox_line = placed<QGroupBox>(owner, "groupBox_line", 0, 10, 501, 311);
    groupBox_3 = placed<QGroupBox>(groupBox_line, "groupBox_3", 10, 20, 231, 41);
    label_6 = placed<QLabel>(groupBox_3, "label_6", 10, 5, 91, 31);
    Edit_endX = placed<QLineEdit>(groupBox_3, "Edit_endX", 100, 10, 91, 20);
    unit_endX = placed<QLabel>(groupBox_3, "unit_endX", 195, 10, 31, 16);
    groupBox_4 = placed<QGroupBox>(groupBox_line, "groupBox_4", 10, 120, 231, 41);
    Edit_endY = placed<QLineEdit>(groupBox_4, "Edit_endY", 100, 10, 91, 20);
    label_7 = placed<QLabel>(groupBox_4, "label_7", 10, 5, 91, 31);
    unit_endY = placed<QLabel>(groupBox_4, "unit_endY", 195, 10, 31, 16);
    groupBox_5 = placed<QGroupBox>(groupBox_line, "groupBox_5", 10, 220, 231, 41);
    label_8 = placed<QLabel>(groupBox_5, "label_8", 10, 5, 91, 31);
    cmb_pointType = placed<QComboBox>(groupBox_5, "cmb_pointType", 99, 10, 101, 20);
    groupBox_6 = placed<QGroupBox>(groupBox_line, "groupBox_6", 250, 20, 241, 41);
    label_10 = placed<QLabel>(groupBox_6, "label_10", 5, 5, 85, 31);
    Edit_acTime = placed<QLineEdit>(groupBox_6, "Edit_acTime", 90, 10, 113, 20);
    label_12 = placed<QLabel>(groupBox_6, "label_12", 210, 10, 21, 20);
    groupBox_7 = placed<QGroupBox>(groupBox_line, "groupBox_7", 250, 120, 241, 41);
    label_11 = placed<QLabel>(groupBox_7, "label_11", 5, 5, 81, 31);
    Edit_deTime = placed<QLineEdit>(groupBox_7, "Edit_deTime", 90, 10, 113, 20);
    label_13 = placed<QLabel>(groupBox_7, "label_13", 210, 10, 21, 16);
    groupBox_8 = placed<QGroupBox>(groupBox_line, "groupBox_8", 250, 220, 241, 41);
    label_9 = placed<QLabel>(groupBox_8, "label_9", 5, 5, 81, 31);
    Edit_speed = placed<QLineEdit>(groupBox_8, "Edit_speed", 70, 10, 113, 20);
    unit_speed = placed<QLabel>(groupBox_8, "unit_speed", 190, 10, 41, 20);
    owner->setWindowTitle(QStringLiteral("Form"));
    // Unit texts are placeholders set only here, so a language switch leaves untouched any unit
    // the owner writes into them.
    unit_endX->setText(QStringLiteral("TextLabel"));
    unit_endY->setText(QStringLiteral("TextLabel"));
    label_12->setText(QStringLiteral("ms"));
    label_13->setText(QStringLiteral("ms"));
    unit_speed->setText(QStringLiteral("AA"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelPulseLineOfPolyline::retranslateUi(QWidget*)
{
    groupBox_line->setTitle(tr("直线"));
    retranslateCommon();
}

void Ui_ZelPulseArcOfPolyline::setupUi(QWidget* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QStringLiteral("ZelPulseArcOfPolyline"));
    owner->resize(501, 340);
    // The arc editor stacks six groups in the left column, 50 px apart from y 20 to 270.
    // groupBox_9 on the right holds the arc-type combo and two alternative input frames.
    groupBox_Arc = placed<QGroupBox>(owner, "groupBox_Arc", 0, 0, 501, 331);
    groupBox_3 = placed<QGroupBox>(groupBox_Arc, "groupBox_3", 10, 20, 241, 41);
    label_6 = placed<QLabel>(groupBox_3, "label_6", 10, 0, 101, 41);
    label_6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Edit_endX = placed<QLineEdit>(groupBox_3, "Edit_endX", 110, 10, 91, 20);
    unit_endX = placed<QLabel>(groupBox_3, "unit_endX", 205, 10, 31, 16);
    groupBox_4 = placed<QGroupBox>(groupBox_Arc, "groupBox_4", 10, 70, 241, 41);
    Edit_endY = placed<QLineEdit>(groupBox_4, "Edit_endY", 110, 10, 91, 20);
    label_7 = placed<QLabel>(groupBox_4, "label_7", 10, 0, 91, 41);
    unit_endY = placed<QLabel>(groupBox_4, "unit_endY", 205, 10, 31, 16);
    groupBox_5 = placed<QGroupBox>(groupBox_Arc, "groupBox_5", 10, 120, 241, 41);
    label_8 = placed<QLabel>(groupBox_5, "label_8", 10, -1, 91, 41);
    cmb_pointType = placed<QComboBox>(groupBox_5, "cmb_pointType", 110, 10, 91, 20);
    groupBox_6 = placed<QGroupBox>(groupBox_Arc, "groupBox_6", 10, 170, 241, 41);
    label_10 = placed<QLabel>(groupBox_6, "label_10", 10, 5, 91, 31);
    Edit_acTime = placed<QLineEdit>(groupBox_6, "Edit_acTime", 110, 10, 91, 20);
    label_12 = placed<QLabel>(groupBox_6, "label_12", 205, 10, 31, 20);
    label_20 = placed<QLabel>(groupBox_6, "label_20", 10, 5, 54, 31);
    groupBox_7 = placed<QGroupBox>(groupBox_Arc, "groupBox_7", 10, 220, 241, 41);
    label_11 = placed<QLabel>(groupBox_7, "label_11", 10, 5, 91, 31);
    Edit_deTime = placed<QLineEdit>(groupBox_7, "Edit_deTime", 110, 10, 91, 20);
    label_13 = placed<QLabel>(groupBox_7, "label_13", 205, 10, 31, 16);
    label_21 = placed<QLabel>(groupBox_7, "label_21", 10, 5, 54, 31);
    groupBox_8 = placed<QGroupBox>(groupBox_Arc, "groupBox_8", 10, 270, 241, 41);
    label_9 = placed<QLabel>(groupBox_8, "label_9", 10, 5, 91, 31);
    Edit_speed = placed<QLineEdit>(groupBox_8, "Edit_speed", 100, 10, 91, 20);
    unit_speed = placed<QLabel>(groupBox_8, "unit_speed", 200, 10, 41, 16);
    label_19 = placed<QLabel>(groupBox_8, "label_19", 10, 5, 54, 31);
    groupBox_9 = placed<QGroupBox>(groupBox_Arc, "groupBox_9", 260, 20, 231, 171);
    // groupBox_three holds the middle point for the three-point arc. It sits at 0, 50 in
    // groupBox_9, exactly where groupBox_two is placed later, and groupBox_two is stacked above it
    // because siblings stack in creation order.
    groupBox_three = placed<QGroupBox>(groupBox_9, "groupBox_three", 0, 50, 231, 91);
    // The frame only: a bare "border:none" would strip the fields inside of theirs too.
    groupBox_three->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    label = placed<QLabel>(groupBox_three, "label", 10, 10, 91, 41);
    label_2 = placed<QLabel>(groupBox_three, "label_2", 10, 55, 81, 41);
    Edit_midX = placed<QLineEdit>(groupBox_three, "Edit_midX", 100, 20, 91, 20);
    Edit_midY = placed<QLineEdit>(groupBox_three, "Edit_midY", 100, 70, 91, 20);
    unit_midX = placed<QLabel>(groupBox_three, "unit_midX", 195, 20, 31, 16);
    unit_midY = placed<QLabel>(groupBox_three, "unit_midY", 195, 70, 31, 16);
    // Index 0 is a two-point arc and index 1 a three-point arc, matching groupBox_two and
    // groupBox_three.
    comboBox_3 = placed<QComboBox>(groupBox_9, "comboBox_3", 90, 10, 101, 22);
    label_14 = placed<QLabel>(groupBox_9, "label_14", 10, 8, 54, 31);
    groupBox_two = placed<QGroupBox>(groupBox_9, "groupBox_two", 0, 50, 231, 111);
    groupBox_two->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    label_3 = placed<QLabel>(groupBox_two, "label_3", 10, 5, 71, 31);
    label_4 = placed<QLabel>(groupBox_two, "label_4", 10, 35, 74, 31);
    label_5 = placed<QLabel>(groupBox_two, "label_5", 13, 70, 61, 31);
    // The two-point frame asks for radius, turning direction and major or minor arc in place of a
    // middle point.
    Edit_arcradius = placed<QLineEdit>(groupBox_two, "Edit_arcradius", 90, 10, 101, 20);
    comboBox = placed<QComboBox>(groupBox_two, "comboBox", 86, 40, 143, 20);
    comboBox_2 = placed<QComboBox>(groupBox_two, "comboBox_2", 90, 80, 126, 20);
    unit_radius = placed<QLabel>(groupBox_two, "unit_radius", 195, 10, 31, 16);
    owner->setWindowTitle(QStringLiteral("Form"));
    unit_midX->setText(QStringLiteral("TextLabel"));
    unit_midY->setText(QStringLiteral("TextLabel"));
    unit_radius->setText(QStringLiteral("TextLabel"));
    unit_endX->setText(QStringLiteral("TextLabel"));
    unit_endY->setText(QStringLiteral("TextLabel"));
    label_12->setText(QStringLiteral("ms"));
    label_13->setText(QStringLiteral("ms"));
    unit_speed->setText(QStringLiteral("AA"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelPulseArcOfPolyline::retranslateUi(QWidget*)
{
    groupBox_Arc->setTitle(tr("圆弧"));
    retranslateCommon();
    // label_20, label_21 and label_19 get the same captions that retranslateCommon gives label_10,
    // label_11 and label_9.
    label_20->setText(tr("加速时间:"));
    label_21->setText(tr("减速时间:"));
    label_19->setText(tr("速度:"));
    label->setText(tr("X轴中间点坐标:"));
    label_2->setText(tr("Y轴中间点坐标:"));
    label_14->setText(tr("圆弧类型:"));
    refill(comboBox_3, {tr("两点"), tr("三点")});
    label_3->setText(tr("圆弧半径:"));
    label_4->setText(tr("顺/逆时针:"));
    label_5->setText(tr("优/劣弧:"));
    // In comboBox, index 0 is counterclockwise and 1 clockwise; in comboBox_2, index 0 is the
    // minor arc and 1 the major.
    refill(comboBox, {tr("逆时针"), tr("顺时针")});
    refill(comboBox_2, {tr("劣"), tr("优")});
}

// ---- polyline windows ----

void Ui_PolylineWindowCommon::setupCommon(QWidget* owner)
{
    // setupCommon sets no object name; each subclass names the owner before calling it.
    owner->resize(659, 395);
    groupBox = placed<QGroupBox>(owner, "groupBox", 130, 10, 525, 345);
    comboBox = placed<QComboBox>(owner, "comboBox", 10, 10, 111, 22);
    groupBox_2 = placed<QGroupBox>(owner, "groupBox_2", 10, 35, 111, 31);
    label = placed<QLabel>(groupBox_2, "label", 5, 5, 54, 20);
    comboBox_2 = placed<QComboBox>(groupBox_2, "comboBox_2", 58, 5, 51, 22);
}

void Ui_PolylineWindowCommon::retranslateCommon()
{
    refill(comboBox, {tr("平面系统_1"), tr("平面系统_2"), tr("平面系统_3"), tr("平面系统_4"), tr("平面系统_5")});
    label->setText(tr("系统单位:"));
    refill(comboBox_2, {QStringLiteral("mm"), QStringLiteral("pls")});
    // btn_OK and btn_Help are not created in setupCommon. Each subclass must assign them before
    // retranslateUi reaches this, or these calls dereference null.
    btn_OK->setText(tr("确定"));
    btn_Help->setText(tr("帮助"));
}

void Ui_ZelDlgOfPulsePolyline::setupUi(QDialog* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QStringLiteral("ZelDlgOfPulsePolyline"));
    setupCommon(owner);
    btn_Help = placed<QPushButton>(owner, "btn_Help", 580, 360, 75, 23);
    // Only this dialog disables the unit combo; the table window leaves it enabled.
    comboBox_2->setEnabled(false);
    listWidget = placed<QListWidget>(owner, "listWidget", 10, 70, 111, 281);
    listWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    btn_OK = placed<QPushButton>(owner, "btn_OK", 500, 360, 75, 23);
    groupBox_3 = placed<QGroupBox>(owner, "groupBox_3", 10, 360, 491, 31);
    // This combo has three entries, one more than the interpolation dialogs' version.
    check_OnlyUseAddr = placed<QComboBox>(groupBox_3, "check_OnlyUseAddr", 8, 5, 201, 22);
    groupBox_4 = placed<QGroupBox>(groupBox_3, "groupBox_4", 220, 0, 271, 30);
    label_2 = placed<QLabel>(groupBox_4, "label_2", 10, 5, 91, 16);
    edit_startAddr = placed<QLineEdit>(groupBox_4, "edit_startAddr", 110, 5, 50, 20);
    lab_AddrRange = placed<QLabel>(groupBox_4, "lab_AddrRange", 160, 0, 111, 30);
    // lab_prompt lies inside the list's area (x 10 to 121, y 70 to 351). Created after the list,
    // it is drawn above it, greyed by setEnabled(false) and wrapped to 103 px.
    lab_prompt = placed<QLabel>(owner, "lab_prompt", 14, 170, 103, 50);
    lab_prompt->setEnabled(false);
    lab_prompt->setAlignment(Qt::AlignCenter);
    lab_prompt->setWordWrap(true);
    owner->setWindowTitle(QStringLiteral("Dialog"));
    lab_AddrRange->setText(QStringLiteral("TextLabel"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelDlgOfPulsePolyline::retranslateUi(QDialog*)
{
    retranslateCommon();
    // Index 0 does not map data to D registers, index 1 maps it, and index 2 uses D registers only
    // for control.
    refill(check_OnlyUseAddr, {tr("不将数据映射到D寄存器"), tr("将数据映射到D寄存器"), tr("仅用D寄存器控制")});
    label_2->setText(tr("映射地址:"));
    lab_prompt->setText(tr("右键添加线段"));
}

void Ui_ZelPulseTableOfPolyline::setupUi(QWidget* owner)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(QStringLiteral("ZelPulseTableOfPolyline"));
    setupCommon(owner);
    btn_OK = placed<QPushButton>(owner, "btn_OK", 480, 361, 75, 23);
    btn_Help = placed<QPushButton>(owner, "btn_Help", 570, 360, 75, 23);
    // The start-address group sits between the unit group and the list, so this list starts at y
    // 105 and is 251 high instead of 281.
    groupBox_3 = placed<QGroupBox>(owner, "groupBox_3", 10, 70, 111, 31);
    label_2 = placed<QLabel>(groupBox_3, "label_2", 5, 8, 54, 16);
    edit_startAddr = placed<QLineEdit>(groupBox_3, "edit_startAddr", 60, 6, 50, 20);
    listWidget = placed<QListWidget>(owner, "listWidget", 10, 105, 111, 251);
    listWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    owner->setWindowTitle(QStringLiteral("Form"));
    retranslateUi(owner);
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelPulseTableOfPolyline::retranslateUi(QWidget*)
{
    // Besides the shared texts, this window captions only its start address; it has no mapping
    // combo or address-range label.
    retranslateCommon();
    label_2->setText(tr("起始地址:"));
}
