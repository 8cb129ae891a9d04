/*
 * Fills up to three label and edit rows from the operands given at construction, looks each
 * operand up in the global comment table, and on OK checks the lengths and emits the texts.
 * fillRows picks which rows show from the operand count, fillRow and findOperandComment fill one
 * row, and on_okButton_clicked reads the edits back by the same row index before sendNote and
 * accept.
 */
#include "tools/QElemNoteEditdlg.h"

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "tools/ElemCommentTable.h"
#include "ui_QElemNoteEditdlg.h"

QElemNoteEditdlg::QElemNoteEditdlg(QVector<stGraphIOElemVar> operands, QWidget *parent)
    : QDialog(parent), ui(new Ui_QElemNoteEditdlg), operands(std::move(operands))
{
    ui->setupUi(this);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("软元件注释输入"));
    });
    setDialogBackground(this);
    // labels and edits are indexed by row, so fillRow, hideRow and the OK handler all address the
    // three form rows as 0..2.
    labels[0] = ui->label;
    labels[1] = ui->label_2;
    labels[2] = ui->label_3;
    edits[0] = ui->lineEdit;
    edits[1] = ui->lineEdit_2;
    edits[2] = ui->lineEdit_3;
    fillRows();
}

QElemNoteEditdlg::~QElemNoteEditdlg()
{
    delete ui;
}

void QElemNoteEditdlg::findOperandComment(const stGraphIOElemVar &operand, QString &text)
{
    // Only the inner loop breaks on a match, so when several groups share the operand's kind, a
    // match in a later group overwrites one from an earlier group.
    for (const ElemCommentGroup &group : g_elemCommentTable) {
        if (group.kind != operand.eRegType)
            continue;
        for (const ElemCommentEntry &row : group.rows) {
            if (qint32(row.address) == operand.nAddr) {
                text = row.comment;
                break;
            }
        }
    }
}

void QElemNoteEditdlg::fillRow(int row, const QString &text)
{
    labels[row]->setText(text);
    QString comment = text;
    findOperandComment(operands.at(row), comment);
    edits[row]->setText(comment);
}

void QElemNoteEditdlg::hideRow(int row)
{
    labels[row]->hide();
    edits[row]->hide();
}

void QElemNoteEditdlg::fillRows()
{
    const int count = operands.size();
    if (count == 1) {
        hideRow(1);
        hideRow(2);
        fillRow(0, operandText(operands.at(0)) + QStringLiteral(" :"));
        return;
    }
    // Any other count fills no row and leaves all three rows as the form built them.
    if (count != 2 && count != 3)
        return;
    if (count == 2)
        hideRow(2);
    // With more than one operand a constant (or any text starting like one) gets no row.
    for (int row = 0; row < count; ++row) {
        const QString text = operandText(operands.at(row)) + QStringLiteral(" :");
        if (text.startsWith(QLatin1Char('K')) || text.startsWith(QLatin1Char('H')))
            hideRow(row);
        else
            fillRow(row, text);
    }
}

void QElemNoteEditdlg::on_okButton_clicked()
{
    QString texts[3];
    const int count = operands.size();
    if (count >= 1 && count <= 3) {
        for (int row = 0; row < count; ++row)
            texts[row] = edits[row]->text();
    }
    // All three entries are checked, and entries beyond the operand count stay empty. One text
    // over kMaxCommentLength, for example 14 code units, keeps the dialog open and emits nothing.
    for (const QString &text : texts) {
        if (text.size() > kMaxCommentLength) {
            showMessage(this, QMessageBox::Warning, tr("警告"),
                        tr("注释字数超过范围，请重新输入！"));
            return;
        }
    }
    emit sendNote(texts[0], texts[1], texts[2]);
    accept();
}

void QElemNoteEditdlg::on_cancelButton_clicked()
{
    reject();
}
