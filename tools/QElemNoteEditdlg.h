#pragma once
// Comment entry for the operands of one ladder element (one to three): each row shows an
// operand with its comment from the comment table; OK hands the texts on through sendNote.
// The dialog changes no data itself.

#include <QDialog>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class QLabel;
class QLineEdit;
class Ui_QElemNoteEditdlg;

class QElemNoteEditdlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxCommentLength = 13; // UTF-16 code units per comment

    QElemNoteEditdlg(QVector<stGraphIOElemVar> operands, QWidget *parent = nullptr);
    ~QElemNoteEditdlg() override;

    // The comment of the operand's row in the comment table goes into text; without a row the
    // text stays as it was.
    static void findOperandComment(const stGraphIOElemVar &operand, QString &text);

signals:
    void sendNote(QString first, QString second, QString third);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void fillRows();
    // One row: label <- the operand's text and " :", line edit <- its comment or that text.
    void fillRow(int row, const QString &text);
    void hideRow(int row);

    Ui_QElemNoteEditdlg *ui;
    QVector<stGraphIOElemVar> operands;
    QLabel *labels[3];
    QLineEdit *edits[3];
};
