#pragma once
// "地址输入": the address keypad. The user picks the register kind in a list and types the
// number on on-screen keys; the keys offered follow the kind (octal for X and Y, hexadecimal
// for H constants, decimal and a point for K constants, decimal for the other kinds). OK
// writes the kind and the number into the caller's operand record and leaves the composed text
// ("D100") in resultText; Cancel leaves the record alone.

#include <QDialog>
#include <QString>

#include "common/GraphIOElemVar.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class QkeyDialog : public QDialog
{
    Q_OBJECT
public:
    // operand: the caller's record (not owned), read now and written by OK.
    explicit QkeyDialog(stGraphIOElemVar *operand, QWidget *parent = nullptr);
    ~QkeyDialog() override;

    QString resultText; // register text followed by the typed number; empty until OK

    // Inserts a key text into the number the way the old key handler did: a lone "0" is
    // replaced, without a selection the key is appended, with one it replaces the selection.
    // No key uses it.
    void insertKeyText(const QString &key);

    // The form's parts, as the tests reach them.
    QComboBox *registerList() const { return m_nRegIndex; }
    QLineEdit *numberField() const { return m_nAddr; }

private slots:
    void on_Btn0_clicked();
    void on_Btn1_clicked();
    void on_Btn2_clicked();
    void on_Btn3_clicked();
    void on_Btn4_clicked();
    void on_Btn5_clicked();
    void on_Btn6_clicked();
    void on_Btn7_clicked();
    void on_Btn8_clicked();
    void on_Btn9_clicked();
    void on_BtnA_clicked();
    void on_BtnB_clicked();
    void on_BtnC_clicked();
    void on_BtnD_clicked();
    void on_BtnE_clicked();
    void on_BtnF_clicked();
    void on_Btndot_clicked();
    void on_Backspace_clicked();
    void on_Clear_clicked();
    void on_OK_clicked();
    void on_Cancel_clicked();
    // Qt 6 has no currentIndexChanged(QString); the text signal carries the same text.
    void on_nRegIndex_currentTextChanged(const QString &text);

private:
    void buildForm();
    // Register list filled, the operand's kind selected and its number written.
    void initFromOperand();
    // Keys enabled by the first character of the register text.
    void enableKeys(const QString &registerText);
    // A key's character typed at the cursor (replacing a selection).
    void typeKey(const QString &key);
    QPushButton *key(const char *name, const QString &text, int x, int y, int w = 26);

    QComboBox *m_nRegIndex = nullptr;
    QLineEdit *m_nAddr = nullptr;
    stGraphIOElemVar *operand = nullptr;
    int m_selectionStart = -1;
    int m_cursorPosition = -1;
};
