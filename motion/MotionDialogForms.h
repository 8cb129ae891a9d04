/*
 * Holds plain structs of widget pointers for the dialog forms. Every pointer is null until setupUi
 * assigns it, and retranslateUi dereferences them, so it may only run after setupUi. Each struct
 * gets tr() from Q_DECLARE_TR_FUNCTIONS, so its strings are looked up under the named context, not
 * under the struct's own name. The line and arc forms share one base that holds and builds their
 * common widgets under one shared context; the subclasses add only setupUi.
 */
#pragma once
// The forms of the plane-system dialog, the line and arc interpolation dialogs, the cam table
// dialog and the return-to-origin dialog. Each setupUi builds the widgets on its owner at fixed
// places (no layouts), sets their texts (retranslateUi, which also fills the combo boxes: at
// index 0 when built, keeping the choice when a language switch runs it again) and connects the
// owner's on_<object>_<signal> slots by name.

#include <QCoreApplication>

// Forward declarations suffice because the structs hold only pointers. QCoreApplication is
// included for Q_DECLARE_TR_FUNCTIONS.
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class Ui_ZelDlgOfPulsePlaneSYS
{
    // Translation files must carry the strings of this form's retranslateUi under the
    // ZelDlgOfPulsePlaneSYS context.
    Q_DECLARE_TR_FUNCTIONS(ZelDlgOfPulsePlaneSYS)

public:
    // Selection
    QGroupBox* groupBox_3 = nullptr;
    QComboBox* comboBox_Plane = nullptr;
    QCheckBox* Isuse = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* comboBox_unit = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* comboBox_dealtype = nullptr;
    // X axis
    QGroupBox* groupBox = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* X_edit_out = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* X_edit_direction = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* X_edit_equivalent = nullptr;
    QLabel* unit_1 = nullptr;
    QLabel* label_10 = nullptr;
    QLineEdit* X_edit_limitpositive = nullptr;
    QLabel* unit_2 = nullptr;
    QLabel* label_15 = nullptr;
    QLineEdit* X_edit_limitreverse = nullptr;
    QLabel* unit_3 = nullptr;
    QLabel* label_17 = nullptr;
    QLineEdit* X_edit_gap = nullptr;
    QLabel* unit_4 = nullptr;
    // Y axis
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_16 = nullptr;
    QLineEdit* Y_edit_out = nullptr;
    QLabel* label_18 = nullptr;
    QLineEdit* Y_edit_direction = nullptr;
    QLabel* label_20 = nullptr;
    QLineEdit* Y_edit_equivalent = nullptr;
    QLabel* unit_12 = nullptr;
    QLabel* label_23 = nullptr;
    QLineEdit* Y_edit_limitpositive = nullptr;
    QLabel* unit_6 = nullptr;
    QLabel* label_22 = nullptr;
    QLineEdit* Y_edit_limitreverse = nullptr;
    QLabel* unit_7 = nullptr;
    QLabel* label_24 = nullptr;
    QLineEdit* Y_edit_gap = nullptr;
    QLabel* unit_8 = nullptr;
    // Operator-panel display
    QGroupBox* group_isHMIshow = nullptr;
    // label is the caption of edit_ShowAddr inside the checkable display group.
    QLabel* label = nullptr;
    QLineEdit* edit_ShowAddr = nullptr;
    QLabel* lab_addrPrompt = nullptr;

    QPushButton* btn_OK = nullptr;
    QPushButton* btn_help = nullptr;

    void setupUi(QDialog* owner);
    void retranslateUi(QDialog* owner);
};

// The widgets the line and the arc dialog share (the arc form is a few pixels wider).
class Ui_InterpolationDialogCommon
{
    // The line and arc dialogs share this context, so one translation of each string serves both.
    Q_DECLARE_TR_FUNCTIONS(InterpolationDialog)

public:
    QComboBox* comboBox = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label = nullptr;
    // The unit combo is disabled in setupCommon and only displays the unit.
    QComboBox* comboBox_2 = nullptr;
    QGroupBox* groupBox = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    // check_OnlyUseAddr is a combo box with two entries, not a check box.
    QComboBox* check_OnlyUseAddr = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* edit_startAddr = nullptr;
    QLabel* lab_AddrRange = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Help = nullptr;

    void retranslateUi(QDialog* owner);

protected:
    // Only the subclasses call setupCommon, passing their fallback object name and whether to use
    // the arc's wider sizes. It already runs retranslateUi and connectSlotsByName, so their
    // setupUi needs nothing after it.
    void setupCommon(QDialog* owner, const char* name, bool wide);
};

// With no context of its own, this subclass's tr() resolves under InterpolationDialog.
class Ui_ZelDlgOfPulseLine : public Ui_InterpolationDialogCommon
{
public:
    void setupUi(QDialog* owner);
};

class Ui_ZelDlgOfPulseCircle : public Ui_InterpolationDialogCommon
{
public:
    void setupUi(QDialog* owner);
};

class Ui_ZelDlgOfCam
{
    Q_DECLARE_TR_FUNCTIONS(ZelDlgOfCam)

public:
    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    // lineEdit is a read-only "CV" prefix shown before the counter spin box.
    QLineEdit* lineEdit = nullptr;
    // spin_counter is limited to 235 to 255 in setupUi.
    QSpinBox* spin_counter = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* Edit_MaxAim = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLineEdit* lineEdit_2 = nullptr;
    // spin_Amount is limited to 0 to 8191, behind a read-only "D" prefix.
    QSpinBox* spin_Amount = nullptr;
    QTableWidget* tableWidget = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QComboBox* comboBox = nullptr;
    QGroupBox* groupBox_5 = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* edit_MapAddr = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QPushButton* btn_Help = nullptr;

    void setupUi(QDialog* owner);
    void retranslateUi(QDialog* owner);
};

class Ui_ZelDlgOfPulseZrnr
{
    // Strings of this form translate under ZelDlgOfPulseZrnr.
    Q_DECLARE_TR_FUNCTIONS(ZelDlgOfPulseZrnr)

public:
    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit_runspeed = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* edit_regressionSpeed = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* edit_pulseOutput = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* edit_pulseDirection = nullptr;
    // The four signal groups: origin, positive limit, negative limit, Z.
    QGroupBox* groupBox_5 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* edit_originSignal = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* cmb_originPolar = nullptr;
    QGroupBox* groupBox_6 = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* edit_justSignal = nullptr;
    QLabel* label_8 = nullptr;
    QComboBox* cmb_justPolar = nullptr;
    QGroupBox* groupBox_7 = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* edit_loseSignal = nullptr;
    QLabel* label_10 = nullptr;
    QComboBox* cmb_losePolar = nullptr;
    QGroupBox* groupBox_8 = nullptr;
    QLabel* label_11 = nullptr;
    QLineEdit* edit_ZSignal = nullptr;
    QLabel* label_12 = nullptr;
    QComboBox* cmb_ZPolar = nullptr;
    QGroupBox* groupBox_9 = nullptr;
    QLabel* label_13 = nullptr;
    // Index 0 is the positive default return direction, index 1 the negative one.
    QComboBox* cmb_regressionDirection = nullptr;
    QPushButton* btn_Ok = nullptr;
    QPushButton* btn_cancel = nullptr;

    void setupUi(QDialog* owner);
    void retranslateUi(QDialog* owner);
};
