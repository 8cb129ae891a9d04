#pragma once
// "CALLM指令": the dialog of a CALLM box. The user chooses the function block the box calls and
// types (or picks on the address keypad) its two parameters: W, the first of the words the
// block reaches, and B, the first of its bits. OK checks both and stores the three operands
// (block number K1 for the first block, W, B) into the caller's list.

#include <QDialog>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_QMacroEditDlg
{
    QLabel *label = nullptr;
    QComboBox *sMacroName = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *sIN1 = nullptr;
    QLineEdit *sIN2 = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *btnIn1 = nullptr;
    QPushButton *btnIN2 = nullptr;

    void setupUi(QDialog *dialog);
};

class QMacroEditDlg : public QDialog
{
    Q_OBJECT
public:
    // functionName receives the chosen block's name on OK; operands (three: block, W, B) fill
    // the fields and are replaced on OK. Neither is owned.
    QMacroEditDlg(QString *functionName, QVector<stGraphIOElemVar> *operands,
                  QWidget *parent = nullptr);
    ~QMacroEditDlg() override;

    void loadFromOperands(const QString &name);

    QString *functionName;
    QVector<stGraphIOElemVar> *operands;
    Ui_QMacroEditDlg *ui = nullptr;

private slots:
    void on_btnIN2_clicked();
    void on_btnIn1_clicked();
    void on_Cancel_clicked();
    void on_OK_clicked();

private:
    void pickAddress(int position, QLineEdit *field);
    void refuse(QLineEdit *field, const QString &text);
};
