#pragma once
// The forms of the TBL editor, the two polyline segment editors, the polyline dialog and the
// polyline segment view. Each setupUi builds the widgets on its owner, sets their texts
// (retranslateUi, which also fills the combo boxes: at index 0 when built, keeping the choice
// when a language switch runs it again) and connects the owner's on_<object>_<signal> slots by
// name.

#include <QCoreApplication>

class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

class Ui_ZelDlgOfPulseTBL
{
    Q_DECLARE_TR_FUNCTIONS(ZelDlgOfPulseTBL)

public:
    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout_TBL = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_3 = nullptr;
    QSpinBox* TBL_ADDR = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* TBL_OUTPUT = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* TBL_MODEL = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* TBL_DIRECTION = nullptr;
    QTableWidget* TBL_table = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_cancel = nullptr;

    void setupUi(QDialog* owner);
    void retranslateUi(QDialog* owner);
};

// Widgets both segment forms have, with the same names and texts.
class Ui_SegmentEditorCommon
{
    Q_DECLARE_TR_FUNCTIONS(SegmentEditorCommon)

public:
    QGroupBox* groupBox_3 = nullptr;
    QLabel* label_6 = nullptr;
    QLineEdit* Edit_endX = nullptr;
    QLabel* unit_endX = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLineEdit* Edit_endY = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* unit_endY = nullptr;
    QGroupBox* groupBox_5 = nullptr;
    QLabel* label_8 = nullptr;
    QComboBox* cmb_pointType = nullptr;
    QGroupBox* groupBox_6 = nullptr;
    QLabel* label_10 = nullptr;
    QLineEdit* Edit_acTime = nullptr;
    QLabel* label_12 = nullptr;
    QGroupBox* groupBox_7 = nullptr;
    QLabel* label_11 = nullptr;
    QLineEdit* Edit_deTime = nullptr;
    QLabel* label_13 = nullptr;
    QGroupBox* groupBox_8 = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* Edit_speed = nullptr;
    QLabel* unit_speed = nullptr;

protected:
    void retranslateCommon();
};

class Ui_ZelPulseLineOfPolyline : public Ui_SegmentEditorCommon
{
    Q_DECLARE_TR_FUNCTIONS(ZelPulseLineOfPolyline)

public:
    QGroupBox* groupBox_line = nullptr;

    void setupUi(QWidget* owner);
    void retranslateUi(QWidget* owner);
};

class Ui_ZelPulseArcOfPolyline : public Ui_SegmentEditorCommon
{
    Q_DECLARE_TR_FUNCTIONS(ZelPulseArcOfPolyline)

public:
    QGroupBox* groupBox_Arc = nullptr;
    QLabel* label_20 = nullptr;
    QLabel* label_21 = nullptr;
    QLabel* label_19 = nullptr;
    QGroupBox* groupBox_9 = nullptr;
    QGroupBox* groupBox_three = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* Edit_midX = nullptr;
    QLineEdit* Edit_midY = nullptr;
    QLabel* unit_midX = nullptr;
    QLabel* unit_midY = nullptr;
    QComboBox* comboBox_3 = nullptr;
    QLabel* label_14 = nullptr;
    QGroupBox* groupBox_two = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* Edit_arcradius = nullptr;
    QComboBox* comboBox = nullptr;
    QComboBox* comboBox_2 = nullptr;
    QLabel* unit_radius = nullptr;

    void setupUi(QWidget* owner);
    void retranslateUi(QWidget* owner);
};

// Widgets the polyline dialog and the segment view share: the plane, the unit, the editors'
// frame and the segment list.
class Ui_PolylineWindowCommon
{
    Q_DECLARE_TR_FUNCTIONS(PolylineWindowCommon)

public:
    QGroupBox* groupBox = nullptr;
    QComboBox* comboBox = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label = nullptr;
    QComboBox* comboBox_2 = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Help = nullptr;
    QLineEdit* edit_startAddr = nullptr;
    QListWidget* listWidget = nullptr;
    QLabel* label_2 = nullptr;

protected:
    void setupCommon(QWidget* owner);
    void retranslateCommon();
};

class Ui_ZelDlgOfPulsePolyline : public Ui_PolylineWindowCommon
{
    Q_DECLARE_TR_FUNCTIONS(ZelDlgOfPulsePolyline)

public:
    QGroupBox* groupBox_3 = nullptr;
    QComboBox* check_OnlyUseAddr = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLabel* lab_AddrRange = nullptr;
    QLabel* lab_prompt = nullptr;

    void setupUi(QDialog* owner);
    void retranslateUi(QDialog* owner);
};

class Ui_ZelPulseTableOfPolyline : public Ui_PolylineWindowCommon
{
    Q_DECLARE_TR_FUNCTIONS(ZelPulseTableOfPolyline)

public:
    QGroupBox* groupBox_3 = nullptr;

    void setupUi(QWidget* owner);
    void retranslateUi(QWidget* owner);
};
