#pragma once
// Three small entry windows of the ladder editor that no command opens: a one-line element
// chooser (QSelectElem, "梯形图输入"), a timer address and set-value dialog (QLadFunctionDlg,
// "功能对话框") and a one-line instruction-list entry (QOrderDialog, "指令列表").

#include <QDialog>
#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class QSelectElem : public QWidget
{
    Q_OBJECT
public:
    explicit QSelectElem(QWidget *parent = nullptr);
    // The combo box has no such signal: nothing reaches it.
    void on_selectElemBox_textChanged(const QString &text);

    QString chosenText; // the text last chosen in the combo box

signals:
    void sendElem(QString text);
    void closeWindow();

private slots:
    // Qt 6 has no currentIndexChanged(QString); the text signal carries the same text.
    void on_selectElemBox_currentTextChanged(const QString &text);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QComboBox *m_box = nullptr;
    QLineEdit *m_elem = nullptr;
};

class QLadFunctionDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QLadFunctionDlg(QWidget *parent = nullptr);
    // The form has no widgets of these names: nothing reaches them.
    void on_ok_linkActivated(const QString &link);
    void on_cancel_linkActivated(const QString &link);

signals:
    void drawFun(QString setValue, QString address);

private slots:
    void on_lineEdit_2_textChanged(const QString &text);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    QLineEdit *m_value = nullptr;
    QLineEdit *m_address = nullptr;
};

class QOrderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QOrderDialog(QWidget *parent = nullptr);

signals:
    void drawUnit(QString line);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void refuse();

    QLineEdit *m_line = nullptr;
};
