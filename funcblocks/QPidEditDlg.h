#pragma once
// "PID指令编辑": the dialog of a PID box. The user sets the loop (0 to 9), the mode, the first
// register of the 18-register PID parameter block, the input, the output and the target value.
// The table lists the registers of the parameter block for the base typed. OK checks the
// fields in a fixed order, stores the six operands into the caller's copy and, in a PID
// program, gives the program the number, name and captions of the chosen loop.

#include <QDialog>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

struct Ui_QPidEditDlg
{
    QGroupBox *groupBox = nullptr;
    QSpinBox *nLoop = nullptr;
    QLabel *label = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QComboBox *nModel = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QLineEdit *nPass = nullptr;
    QPushButton *btnPass = nullptr;
    QTableWidget *tableWidget = nullptr;
    QGroupBox *groupBox_6 = nullptr;
    QGroupBox *groupBox_7 = nullptr;
    QLineEdit *nIn = nullptr;
    QPushButton *btnIn = nullptr;
    QLabel *label_5 = nullptr;
    QGroupBox *groupBox_5 = nullptr;
    QLineEdit *nOut = nullptr;
    QPushButton *btnOut = nullptr;
    QLabel *label_4 = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    QLineEdit *nPVSV = nullptr;
    QPushButton *btnPVSV = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *CANCEL = nullptr;
    QPushButton *HELP = nullptr;

    void setupUi(QDialog *dialog);
};

// "PID_" followed by n: the name of the PID program of loop n.
QString pidProgramName(const QString &n);

// A modal warning titled with the product name over parent; when it closes, field takes the
// keyboard focus with its whole text selected.
void showFieldWarning(QWidget *parent, QLineEdit *field, const QString &text);

class QPidEditDlg : public QDialog
{
    Q_OBJECT
public:
    // The registers of the parameter block: 18 from the base, listed in 11 rows.
    static constexpr int kBlockRows = 11;
    static constexpr int kBlockRegisters = 18;

    // operands: the caller's copy of the box's six operands (not owned), written by OK only.
    explicit QPidEditDlg(QVector<stGraphIOElemVar> *operands, QWidget *parent = nullptr);
    ~QPidEditDlg() override;

    Ui_QPidEditDlg *ui = nullptr;

    void fillFields();

private slots:
    void on_OK_clicked();
    void on_CANCEL_clicked();
    void on_HELP_clicked();
    void on_btnPass_clicked();
    void on_btnIn_clicked();
    void on_btnOut_clicked();
    void on_btnPVSV_clicked();
    void on_nPass_textChanged(const QString &text);

private:
    // The keypad on working copy k; a confirmed choice becomes the field's text.
    void pickAddress(int k, QLineEdit *field);
    // The field's text read as an address (float flag off); false when it does not read.
    static bool parseField(const QLineEdit *field, stGraphIOElemVar *operand);
    // The plain warning of OK's checks, focus left where it is.
    void warn(const QString &text);
    bool loopTaken(int loop) const;
    // The program being edited takes the loop's number, name and captions.
    void renumberProgram(int newLoop);

    QVector<stGraphIOElemVar> *m_operands = nullptr;
    int m_oldLoop = 0;
    QVector<stGraphIOElemVar> m_keypadVars;
};
