#pragma once
// "注释输入": the dialog in which the program comment or a network's comment is typed. OK
// hands the text to the current program's canvas (commentsInput) before the dialog closes;
// Cancel changes nothing.

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QTextEdit;

class QNoteIntputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QNoteIntputDlg(QWidget *parent = nullptr);
    ~QNoteIntputDlg() override;

    QTextEdit *textEdit() const { return m_text; }

signals:
    void enterComment(QString text);

private slots:
    void on_ptn_cancel_clicked();
    void on_ptn_ok_clicked();

private:
    QTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
