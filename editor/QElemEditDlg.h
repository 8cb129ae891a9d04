#pragma once
// "变量修改": the operand dialog of one instruction cell (a coil, a compare contact or a box).
// Up to five operand rows (IN1 to IN4 and OUT) with the operand texts, an address keypad per
// row and, with the comment option on, one comment field per operand; CALL shows a list of
// programs instead, ATCH a list of interrupt programs and the event operand. The dialog works
// on the caller's copy of the operands: OK (QElemEditDlgCheck.cpp) checks every field with the
// address library, replaces the copy and collects the comments; the caller applies them.

#include <QDialog>
#include <QMap>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QElemEditDlg : public QDialog
{
    Q_OBJECT
public:
    QElemEditDlg(quint32 code, QVector<stGraphIOElemVar> *operands, QWidget *parent = nullptr);
    ~QElemEditDlg() override;

    // The counter rule of OK: a 16-bit counter (C0 to C199) takes a set value up to 32767.
    // False (after its own warning, the set value selected) when the working list breaks it.
    bool checkCounterPreset();

    QVector<stGraphIOElemVar> *operandList = nullptr; // the caller's working copy, not owned
    quint32 instructionCode = 0;
    QMap<QString, int> programNumbers;  // caption -> program number (CALL and ATCH)
    QVector<QString> operandComments;   // collected by OK, in operand order
    QString errorText;                  // messages of the address library

    // The form's parts by row (0 IN1, 1 IN2, 2 IN3, 3 IN4, 4 OUT), as the tests reach them.
    QLineEdit *addressField(int row) const { return m_address[row]; }
    QLineEdit *commentField(int row) const { return m_comment[row]; }
    QLabel *rowLabel(int row) const { return m_label[row]; }
    QPushButton *keypadButton(int row) const { return m_keypad[row]; }
    QGroupBox *commentGroup() const { return m_noteGroup; }
    QGroupBox *programGroup() const { return m_callBox; }
    QComboBox *programList() const { return m_programs; }
    QLineEdit *eventField() const { return m_event; }

private slots:
    void on_OK_clicked();
    void on_Cancel_clicked();
    void on_In1PushBtn_clicked();
    void on_In2PushBtn_clicked();
    void on_In3PushBtn_clicked();
    void on_In4PushBtn_clicked();
    void on_OutPushBtn_clicked();
    void on_EVNTAddrBtn_clicked();
    void on_In1Addr_textChanged(const QString &text);
    void on_In2Addr_textChanged(const QString &text);
    void on_In3Addr_textChanged(const QString &text);
    void on_In4Addr_textChanged(const QString &text);
    void on_OUTAddr_textChanged(const QString &text);
    void on_lineEdit_textChanged(const QString &text);
    void on_lineEdit_2_textChanged(const QString &text);
    void on_lineEdit_3_textChanged(const QString &text);
    void on_lineEdit_5_textChanged(const QString &text);
    void on_lineEdit_4_textChanged(const QString &text);

private:
    enum Row { RowIn1, RowIn2, RowIn3, RowIn4, RowOut, RowCount };

    void buildForm();
    void setupOperandRows();
    void setupProgramChoice();
    void showRow(int row, bool shown);
    // The comment lookup after an address field changed.
    void addressChanged(int row, const QString &text);
    // The comment copied to the other rows holding the same address text.
    void commentChanged(int row, const QString &text);
    // The keypad on operand `index` of the working list; its text into the field.
    void runKeypad(int index, QLineEdit *field);
    // ---- OK (QElemEditDlgCheck.cpp) ----
    bool acceptCall();
    bool acceptAttach();
    bool acceptOperands();
    // A refusal: the box with the text, the field focused with its text selected.
    void refuse(const QString &text, QLineEdit *field);
    bool commentsShown() const;

    QLabel *m_label[RowCount] = {};
    QLineEdit *m_address[RowCount] = {};
    QPushButton *m_keypad[RowCount] = {};
    QLineEdit *m_comment[RowCount] = {};
    QGroupBox *m_operandGroup = nullptr;
    QGroupBox *m_noteGroup = nullptr;
    QGroupBox *m_callBox = nullptr;
    QComboBox *m_programs = nullptr;
    QLabel *m_programLabel = nullptr;
    QLabel *m_eventLabel = nullptr;
    QLineEdit *m_event = nullptr;
    QPushButton *m_eventKeypad = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
